// The overview's widgets alone on the offscreen platform: the heat map's squares (a pixel test of a
// known month, in the words' shades and in a theme's colour, crisp at a fractional scale), its hover
// text and clicks; the past-years list and the match list and their clicks; the statistics window's
// figures, formatted for each interface language, and what Copy writes.
#include "../model/ModelTestUtil.h"
#include "model/ThemeColours.h"
#include "overview/CMatchList.h"
#include "overview/CPastYearsList.h"
#include "overview/CStatisticsWindow.h"
#include "overview/CYearHeatMap.h"
#include "overview/OverviewText.h"
#include "text/ResourceString.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by the namespace of its argument, so the function has to stand in Qt's
// own, which these macros open when Qt was built with one. A failed comparison then prints a
// colour as "#rrggbb" instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name().toStdString(); }
QT_END_NAMESPACE

namespace veldrin::test {
namespace {

// Each word takes five characters with its space, so ten words make 50 characters. The paragraph
// end is on the theme too, but the figures expected below don't count it.
DiaryRow Words(int count, int theme = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    text += '\r';
    return Row(text, theme);
}

// March 2024: 50 words on the 1st, 2 on the 5th, a blank page on the 10th, 10 words (50 characters) marked
// with theme 2 on the 20th; other days of the year without a page.
std::unique_ptr<DiaryModel> KnownMonth() {
    // The page of 2023 gives the heat map and the statistics a second year. The blank page of 10
    // March holds a space, so the day has a page but no words.
    auto model = MakeModel();
    model->pages.push_back(Page(2023, 7, 14, {Words(7)}));
    model->pages.push_back(Page(2024, 3, 1, {Words(50)}));
    model->pages.push_back(Page(2024, 3, 5, {Words(2)}));
    model->pages.push_back(Page(2024, 3, 10, {Row(" \r")}));
    model->pages.push_back(Page(2024, 3, 20, {Words(10, 2)}));
    return model;
}

// Takes the colour of the theme apart into its channels, since Qt wants red, green and blue
// separately.
QColor ThemeQColor(int colourIndex) {
    const ColorRef c = ThemeColour(colourIndex);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Shows a heat map of the known month. Tests that switch the shading to a theme and then ask
// ExpectedLevel must set the flag as well, because the map and the expectation don't know of each
// other.
class HeatMap : public ::testing::Test {
protected:
    void SetUp() override {
        model = KnownMonth();
        // The statistics are computed as of 21 March, the day after the last entry.
        map.SetDays(ComputeStatistics(*model, MakeDayDate(2024, 3, 21)).days);
        map.show();
        // Lets the events of showing the widget run, so that the squares have their final places
        // before a test asks for them.
        QApplication::processEvents();
    }

    // The level each day of March 2024 must show.
    int ExpectedLevel(int day) const {
        // Only the text of the 20th is on theme 2, so by theme every other day stays at level 0,
        // even the 1st with its 50 words.
        if (theme) return day == 20 ? 1 : 0;
        // By words the levels grow with the count: 2 words give 1, 10 give 2 and 50 give 3. The
        // blank page of the 10th falls to 0 like a day without a page.
        switch (day) {
            case 1: return 3;
            case 5: return 1;
            case 20: return 2;
            default: return 0;
        }
    }

    std::unique_ptr<DiaryModel> model;
    CYearHeatMap map;
    // Which shading ExpectedLevel answers for: false for words, true for theme 2.
    bool theme = false;
};

TEST_F(HeatMap, ShowsEveryYearNewestFirstWithMondayOnTop) {
    EXPECT_EQ(map.Years(), (std::vector<int>{2024, 2023}));
    const QRect friday = map.SquareOf(MakeDayDate(2024, 3, 1));
    const QRect monday = map.SquareOf(MakeDayDate(2024, 3, 4));
    // The distance from one day to the next in a column, here from Friday to Saturday. It is
    // larger than a square because of the gap between them.
    const int pitch = map.SquareOf(MakeDayDate(2024, 3, 2)).top() - friday.top();
    EXPECT_GT(pitch, friday.height());
    // Monday is the top row and Friday the fifth, so the next Monday lies four steps higher and,
    // as a new week, one column to the right.
    EXPECT_EQ(monday.top(), friday.top() - 4 * pitch) << "1 March 2024 is a Friday";
    EXPECT_EQ(monday.left(), friday.left() + pitch);
    EXPECT_LT(map.SquareOf(MakeDayDate(2024, 1, 1)).top(), map.SquareOf(MakeDayDate(2023, 1, 1)).top());
    // The diary has no page in 2022, so the map has no block for that year and answers with an
    // empty rectangle.
    EXPECT_TRUE(map.SquareOf(MakeDayDate(2022, 1, 1)).isEmpty());
    EXPECT_TRUE(map.rect().contains(map.SquareOf(MakeDayDate(2023, 12, 31))));
}

TEST_F(HeatMap, TheSquaresOfAKnownMonthArePaintedInTheirDaysShades) {
    // Words come first and the theme second, so the map is still shaded by theme after the loop;
    // the check of the theme's colour below relies on that.
    for (const bool byTheme : {false, true}) {
        theme = byTheme;
        if (byTheme) map.ShadeByTheme(2, "Special", ThemeQColor(2));
        else map.ShadeByWords();
        const QImage picture = map.grab().toImage();
        for (int day = 1; day <= 31; ++day) {
            const DayDate date = MakeDayDate(2024, 3, day);
            const QRect square = map.SquareOf(date);
            const QColor expected = map.LevelColour(ExpectedLevel(day));
            EXPECT_EQ(map.ColourOf(date), expected) << "March " << day;
            // The centre shows the shade, and the two opposite corners show that the square fills
            // its whole rectangle without softened edges.
            for (const QPoint& p : {square.center(), square.topLeft(), square.bottomRight()})
                EXPECT_EQ(picture.pixelColor(p), expected) << "March " << day << (byTheme ? " by theme" : "");
        }
    }
    EXPECT_EQ(map.LevelColour(1), ThemeQColor(2)) << "a theme's first shade is its own colour";
    EXPECT_NE(map.LevelColour(0), map.LevelColour(1));
}

TEST_F(HeatMap, StaysCrispAtAFractionalScale) {
    // The image has one and a half times as many pixels as the widget has units. The pixel ratio
    // set next lets the widget draw in its own units while the test reads device pixels.
    QImage picture(map.size() * 1.5, QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.5);
    // A colour foreign to the map, so that a pixel left unpainted doesn't pass for a shade.
    picture.fill(Qt::magenta);
    map.render(&picture);
    const QRect square = map.SquareOf(MakeDayDate(2024, 3, 1));
    // Each value is rounded to whole device pixels on its own; a side of 11, say, would be 16.5
    // and become 17. The width also serves as the height, as the painted square must stay a
    // square.
    const QRect device(qRound(square.left() * 1.5), qRound(square.top() * 1.5), qRound(square.width() * 1.5),
                       qRound(square.width() * 1.5));
    // The 1st has 50 words, which is level 3.
    const QColor colour = map.LevelColour(3);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) ASSERT_EQ(picture.pixelColor(x, y), colour) << x << "," << y;
    // The pixels just outside are the gap's, not a blend of the two.
    EXPECT_NE(picture.pixelColor(device.right() + 1, device.center().y()), colour);
    EXPECT_NE(picture.pixelColor(device.center().x(), device.bottom() + 1), colour);
    // The gaps left and right of the square must have the same colour. An edge that falls between
    // two pixels would tint one of them.
    const QRgb gap = picture.pixel(device.right() + 1, device.center().y());
    EXPECT_EQ(gap, picture.pixel(device.left() - 1, device.center().y()));
}

TEST_F(HeatMap, HoveringShowsTheDateAndTheCount) {
    // The descriptions are written in the interface language, so it is set before any text is
    // compared.
    SetUiLanguage(Language::English);
    EXPECT_EQ(map.DescriptionOf(MakeDayDate(2024, 3, 5)).toStdString(), "Tuesday, March 5, 2024: 2 words");
    EXPECT_EQ(map.DescriptionOf(MakeDayDate(2024, 3, 6)).toStdString(), "Wednesday, March 6, 2024: no page");
    // The shading also decides what is counted: by words the text gives words, by theme the
    // characters marked with it.
    map.ShadeByTheme(2, "Special", ThemeQColor(2));
    EXPECT_EQ(map.DescriptionOf(MakeDayDate(2024, 3, 20)).toStdString(),
              "Wednesday, March 20, 2024: 50 characters marked \u201cSpecial\u201d");
    map.ShadeByWords();
    const QPoint at = map.SquareOf(MakeDayDate(2024, 3, 1)).center();
    // The event is sent straight to the widget, with the position in both widget and screen
    // coordinates, so the test needn't wait for the delay before a tooltip appears.
    QHelpEvent help(QEvent::ToolTip, at, map.mapToGlobal(at));
    QApplication::sendEvent(&map, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "Friday, March 1, 2024: 50 words");
}

TEST_F(HeatMap, AClickOnASquareChoosesItsDayAndAClickBetweenSquaresNothing) {
    std::vector<std::string> chosen;
    QObject::connect(&map, &CYearHeatMap::dayChosen, [&chosen](const DayDate& d) { chosen.push_back(FormatDayDate(d)); });
    QTest::mouseClick(&map, Qt::LeftButton, {}, map.SquareOf(MakeDayDate(2024, 3, 5)).center());
    // This day has no page, yet its square can be chosen like any other.
    QTest::mouseClick(&map, Qt::LeftButton, {}, map.SquareOf(MakeDayDate(2023, 2, 11)).center());
    const QRect square = map.SquareOf(MakeDayDate(2024, 3, 6));
    // QRect::right() is still the last column inside the square, so one further is the first pixel
    // of the gap.
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(square.right() + 1, square.center().y()));
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(chosen, (std::vector<std::string>{"2024-03-05", "2023-02-11"}));
}

TEST(PastYearsList, ShowsEachEntrysDateAndFirstLineAndAClickChoosesItsDay) {
    SetUiLanguage(Language::English);
    auto model = MakeModel();
    model->pages.push_back(Page(2019, 3, 14, {Row("Pi day\r")}));
    model->pages.push_back(Page(2022, 3, 14, {Row("Snow in March\r")}));
    CPastYearsList list;
    list.show();
    list.SetEntries(MakeDayDate(2024, 3, 14), DaysInPastYears(*model, MakeDayDate(2024, 3, 14)));
    // The items need their places before the click below can aim at one.
    QApplication::processEvents();
    ASSERT_EQ(list.List().count(), 2);
    // The pages went in with 2019 first, but the list shows the newest year on top; the second
    // item is therefore 2019.
    EXPECT_EQ(list.List().item(0)->text().toStdString(), "Monday, March 14, 2022\nSnow in March");
    EXPECT_TRUE(list.EmptyNote().isHidden());
    std::vector<std::string> chosen;
    QObject::connect(&list, &CPastYearsList::dayChosen, [&chosen](const DayDate& d) { chosen.push_back(FormatDayDate(d)); });
    // The rectangle of an item is in coordinates of the viewport, so the click has to go there and
    // not to the list itself.
    QTest::mouseClick(list.List().viewport(), Qt::LeftButton, {}, list.List().visualItemRect(list.List().item(1)).center());
    EXPECT_EQ(chosen.front(), "2019-03-14");
    // Without entries the list is emptied and the note takes over; entries of an earlier day must
    // not remain.
    list.SetEntries(MakeDayDate(2024, 3, 15), {});
    EXPECT_EQ(list.List().count(), 0);
    EXPECT_FALSE(list.EmptyNote().isHidden());
}

TEST(MatchList, ShowsDateAndContextOfEveryMatchAndAClickChoosesIt) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 3, 14, {Row("Rain at noon\r")}));
    model->pages.push_back(Page(2024, 3, 15, {Row("dry, then rain\r")}));
    // The list gets a function instead of the model and asks for the diary when it needs it, so it
    // sees pages removed later.
    CMatchList list([&model] { return model.get(); });
    list.resize(500, 200);
    list.show();
    // A match is a page index with the start and the exclusive end in its text: in "dry, then
    // rain" the word rain runs from 10 to 14.
    list.SetMatches({{0, 0, 4}, {1, 10, 14}});
    QApplication::processEvents();
    const QString date = FormatShortDate(MakeDayDate(2024, 3, 15));
    EXPECT_EQ(list.LineText(1), date + "\tdry, then rain");
    std::vector<DiaryMatch> chosen;
    QObject::connect(&list, &CMatchList::matchChosen, [&chosen](const DiaryMatch& m) { chosen.push_back(m); });
    QListView& view = list.List();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(1, 0)).center());
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), (DiaryMatch{1, 10, 14}));
    // The list still holds the match on page 1, but the diary now ends at page 0. The line must
    // come out empty rather than read past the pages.
    model->pages.pop_back();
    EXPECT_TRUE(list.LineText(1).isEmpty()) << "a day the diary no longer has shows nothing";
}

struct NumberCase {
    Language language;
    const char* count;
    const char* average;
};

// Names a case by the number of its language in the test output, where GoogleTest would otherwise
// print the bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << static_cast<int>(c.language); }

class Numbers : public ::testing::TestWithParam<NumberCase> {
protected:
    // The language outlives a single test, so it is set back for whatever runs next.
    void TearDown() override { SetUiLanguage(Language::English); }
};

TEST_P(Numbers, AreWrittenAsTheInterfaceLanguageWritesThem) {
    SetUiLanguage(GetParam().language);
    EXPECT_EQ(FormatCount(1234567).toStdString(), GetParam().count);
    // Averages keep one decimal: 238.56 is rounded to 238.6, with the decimal sign of the
    // language.
    EXPECT_EQ(FormatAverage(238.56).toStdString(), GetParam().average);
}

// Russian groups digits with a no-break space, U+00A0, so a plain space in the expected text would
// not match.
INSTANTIATE_TEST_SUITE_P(Languages, Numbers,
                         ::testing::Values(NumberCase{Language::English, "1,234,567", "238.6"},
                                           NumberCase{Language::German, "1.234.567", "238,6"},
                                           NumberCase{Language::Russian, "1\u00A0234\u00A0567", "238,6"}));

TEST(StatisticsWindow, ShowsTheTotalsYearsMonthsAndThemesAndCopiesThem) {
    SetUiLanguage(Language::English);
    auto model = KnownMonth();
    const DiaryStatistics stats = ComputeStatistics(*model, MakeDayDate(2024, 3, 21));
    CStatisticsWindow window;
    window.SetStatistics(stats, {{0, "Main text", Qt::white}, {1, "Urgent", ThemeQColor(1)}, {2, "Special", ThemeQColor(2)}});
    const auto totals = window.Totals();
    ASSERT_EQ(totals.size(), 6u);
    // Four days of five pages: the blank one isn't a day written. The words are 7 + 50 + 2 + 10 =
    // 69, and at five characters each that makes 345.
    EXPECT_EQ(totals[0].second.toStdString(), "4");
    EXPECT_EQ(totals[1].second.toStdString(), "69");
    EXPECT_EQ(totals[2].second.toStdString(), "345");
    // The averages are taken over the days written, not over the calendar: 69 / 4 = 17.25 and 345
    // / 4 = 86.25, each rounded up to one decimal.
    EXPECT_EQ(totals[3].second.toStdString(), "17.3 words, 86.3 characters");
    // No two written days follow each other, so a run of days is one day long. This total names
    // the earliest of them, the next one the latest, 20 March.
    EXPECT_EQ(totals[4].second.toStdString(), "1 days (" + FormatShortDate(MakeDayDate(2023, 7, 14)).toStdString() + " to " +
                                                   FormatShortDate(MakeDayDate(2023, 7, 14)).toStdString() + ")");
    EXPECT_EQ(totals[5].second.toStdString(), "1 days (" + FormatShortDate(MakeDayDate(2024, 3, 20)).toStdString() + " to " +
                                                   FormatShortDate(MakeDayDate(2024, 3, 20)).toStdString() + ")");
    QTreeWidget& years = window.YearTree();
    ASSERT_EQ(years.topLevelItemCount(), 2);
    EXPECT_EQ(years.topLevelItem(0)->text(0).toStdString(), "2024");
    // The words of 2024 alone, 50 + 2 + 10; the 7 of 2023 belong to the other year.
    EXPECT_EQ(years.topLevelItem(0)->text(2).toStdString(), "62");
    ASSERT_EQ(years.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(years.topLevelItem(0)->child(0)->text(0).toStdString(), "March");
    QTreeWidget& themes = window.ThemeTable();
    // Three themes were handed in, but nothing is written on Urgent, so it gets no line and
    // Special comes second.
    ASSERT_EQ(themes.topLevelItemCount(), 2);
    EXPECT_EQ(themes.topLevelItem(1)->text(0).toStdString(), "Special");
    EXPECT_EQ(themes.topLevelItem(1)->text(1).toStdString(), "50");
    EXPECT_EQ(themes.topLevelItem(1)->text(2).toStdString(), "1");

    // The click runs its handler before it returns, so the clipboard can be read at once.
    window.CopyButton().click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Days written\t4\nWords\t69\n")) << copied.toStdString();
    // The copy is tab-separated, one line per entry. March counts 3 days and 62 words; its blank
    // page is left out here too.
    EXPECT_TRUE(copied.contains("\n2024 March\t3\t62\t")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("\nSpecial\t50\t1\n")) << copied.toStdString();
}

}  // namespace
}  // namespace veldrin::test
