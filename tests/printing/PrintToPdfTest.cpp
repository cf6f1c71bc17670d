// Printing real diaries to PDF files and reading them back: what is printed for each range, the flow
// over sheets, the margins, the zoom, the theme colours and the document's name.
#include "LogRecorder.h"
#include "PrintFixture.h"
#include "printing/CDiaryPrintJob.h"
#include "printing/PrintFormatter.h"
#include "printing/PrinterState.h"
#include "view/QtSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <set>

namespace veldrin::test {
namespace {

using Lines = std::vector<std::string>;
using SheetsOfLines = std::vector<Lines>;

// The number is padded to two digits, so 7 gives "line07". Words from one prefix therefore have
// the same length, and none is the beginning of another.
std::string Numbered(const std::string& prefix, int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return prefix + text;
}

// Drops the boxes and sheet numbers, leaving the bare texts in the order they were read, so that a
// whole document can be compared with one list.
std::vector<std::string> WordsOf(const std::vector<PdfWord>& words) {
    std::vector<std::string> texts;
    for (const PdfWord& word : words) texts.push_back(word.text);
    return texts;
}

// Any ten-character word with full stops at indexes 2 and 5 counts, such as "01.06.2024". The size
// is tested first, which keeps both indexes in range for shorter words like "day1".
bool IsHeaderWord(const PdfWord& word) { return word.text.size() == 10 && word.text[2] == '.' && word.text[5] == '.'; }

// Gives the first word with exactly this text, or null if there is none. The pointer leads into
// the caller's list, so it must not be used after that list is gone.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

// ---------------------------------------------------------------- the flow over sheets

class PrintAll : public PrintFixture {};

// The diary and the expected words are built side by side, 45 lines for each of three days.
// Comparing the complete lists in order catches a line that is lost at a sheet break, printed
// twice or moved.
TEST_F(PrintAll, SeveralSheetsLoseAndRepeatNoLine) {
    std::vector<std::string> expected;
    for (int day = 1; day <= 3; ++day) {
        std::vector<std::string> lines;
        expected.push_back(JuneHeader(day));
        for (int n = 1; n <= 45; ++n) {
            // The space makes two words of each line when the PDF is read back: "day1 line07"
            // comes out as "day1" and "line07", hence the two entries below.
            lines.push_back("day" + std::to_string(day) + " " + Numbered("line", n));
            expected.push_back("day" + std::to_string(day));
            expected.push_back(Numbered("line", n));
        }
        if (day == 2) {  // a paragraph wrapped over several lines
            std::string paragraph;
            for (int n = 1; n <= 90; ++n) {
                // The blank after each word gives the formatter its places to wrap. The last one
                // leaves a trailing blank, which adds no word to the expected list.
                paragraph += Numbered("word", n) + " ";
                expected.push_back(Numbered("word", n));
            }
            lines.push_back(paragraph);
        }
        AddDay(day, lines);
    }
    ASSERT_TRUE(Print());
    const std::vector<PdfWord> words = PdfWords(Pdf());
    EXPECT_EQ(WordsOf(words), expected);
    EXPECT_GE(words.back().sheet, 2);  // three sheets at least
    // No line reaches into the bottom or right margin (half an inch of an A4 sheet, 842 x 595 pt).
    for (const PdfWord& word : words) {
        // The limit is 559 pt and holds for headers as well as text.
        EXPECT_LE(word.xMax, 595 - 36) << word.text;
        // Headers are left out of the bottom check only; lines of text must end at or above 806
        // pt.
        if (!IsHeaderWord(word)) {
            EXPECT_LE(word.yMax, 842 - 36) << word.text;
        }
    }
}

// The lines of the second day's text area: five lines and the second header fill the first sheet, and the
// bottom of its text area cuts the second day's first line in half.
TEST_F(PrintAll, AHeaderEndingASheetIsFollowedByItsFirstLine) {
    // The test measures line and header heights first, works out a bottom margin that puts the
    // sheet's end just below the second header, and then prints with that margin.
    AddDay(1, {"first1", "first2", "first3", "first4", "first5"});
    AddDay(2, {"second1", "second2", "second3"});

    // The formatter's measures on this printer.
    QPrinter probe(QPrinter::HighResolution);
    // The probe writes to a file of its own, so measuring leaves the PDF that is checked later
    // alone.
    ToPdf(probe, QString::fromStdString(dir.File("probe.pdf")));
    const PrinterGeometry geometry = GeometryOf(probe);
    int step = 0, headerHeight = 0, textTop = 0;
    {
        // Font measures need a painter that is active on the printer. The inner block ends it
        // again, after the surface and the formatter that use it, and before the real print
        // starts.
        QPainter painter(&probe);
        QtSurface surface(painter);
        // An empty diary is enough here, because only the formatter's measures are wanted and no
        // text is laid out.
        DiaryViewContext scratch;
        scratch.state = std::make_unique<EditorState>();
        scratch.model = MakeModel();
        PrintFormatter formatter(PageRectFor(kUsMargins, geometry), surface, scratch, true);
        // The line height is calculated before the step and the header height are read.
        formatter.CalcLineHeight();
        step = formatter.GetLineStep();
        headerHeight = formatter.GetHeaderHeight();
        textTop = formatter.CalculateTextRect().top;
    }
    // Down to the second header come the first header, five lines and one more step. With a text
    // top of 0, a header of 240 and a step of 200, that is 240 + 1000 + 200 = 1440.
    const int secondHeader = textTop + headerHeight + 5 * step + step;
    // Half a step below the second header: room for the header but not for a full line. In the
    // same example this is 1440 + 240 + 100 = 1780.
    const int textBottom = secondHeader + headerHeight + step / 2;
    // The formatter's coordinates begin at the printable area, so the offset is taken off too, to
    // get the distance to the paper's physical edge.
    const int bottomPixels = geometry.physicalHeight - geometry.offsetY - textBottom;
    Rect margins = kUsMargins;
    // Margins are in thousandths of an inch: 600 pixels at 1200 dpi become 500.
    margins.bottom = MulDiv(bottomPixels, 1000, geometry.dpiY);

    ASSERT_TRUE(Print({}, margins));
    // The second header stays at the foot of the first sheet, and its lines follow on the next
    // sheet without the header being repeated.
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{JuneHeader(1), "first1", "first2", "first3", "first4", "first5", JuneHeader(2)},
                                           {"second1", "second2", "second3"}}));
}

// A 100 x 60 mm sheet with a text area 21 pt high, printed at 400 %: neither a line nor a header fits.
TEST_F(PrintAll, ATinyPageAtAHugeZoomStillEndsAndLosesNoText) {
    // The sheet is 60 mm or about 170 pt high. The margins below take 28.8 pt at the top and 115.2
    // pt at the bottom, and the formatter's own 5 pt leave the 21 pt, against text of 40 pt and
    // headers of 48 pt.
    printer.setPageSize(QPageSize(QSizeF(100, 60), QPageSize::Millimeter));
    current.state->zoom = 400;
    AddDay(1, {"ab cd ef gh ij kl", "mn op"});
    AddDay(2, {"qr st uv"});
    ASSERT_TRUE(Print({}, Rect{500, 400, 300, 1600}));
    const std::vector<PdfWord> words = PdfWords(Pdf());
    // Something must be placed on each sheet even though it does not fit; otherwise the flow would
    // never move on. The words must still come out complete and in order.
    EXPECT_EQ(WordsOf(words), (std::vector<std::string>{JuneHeader(1), "ab", "cd", "ef", "gh", "ij", "kl", "mn", "op",
                                                         JuneHeader(2), "qr", "st", "uv"}));
    std::set<int> sheets;
    for (const PdfWord& word : words) sheets.insert(word.sheet);
    // The first paragraph is too wide for one line at this zoom and counts as two; the other two
    // paragraphs add one line each.
    EXPECT_GE(sheets.size(), 6u);  // two headers and at least four lines, one a sheet
}

// Printing works on a copy of the diary. If it used the open one, the formatted width, the rows or
// the top of the view would change under the editor, so all three are checked after the print.
TEST_F(PrintAll, TheDiaryBeingEditedIsNotLaidOutForPaper) {
    AddDay(1, {"unchanged"});
    ASSERT_TRUE(Print());
    EXPECT_EQ(current.model->GetPage(0).formattedWidth, 0);
    EXPECT_EQ(current.model->GetRow(0, 0).Text(), u"unchanged\r");
    EXPECT_EQ(current.state->viewTop, EditorPosition(0, -1, 0));
}

// ---------------------------------------------------------------- ranges

class PrintRanges : public PrintFixture {
protected:
    // The days become pages 0 to 3 in this order, so a position with page 1 lies in 2 June.
    PrintRanges() {
        AddDay(1, {"Morning walk", "Lunch"});
        AddDay(2, {"Evening read", "Late tea"});
        AddDay(3, {"Rain"});
        AddDay(4, {"Sun"});
    }
};

TEST_F(PrintRanges, CurrentPagePrintsTheCaretsDay) {
    // Page 1, row 1, character 2 lies inside "Late tea". The whole day is expected, not just the
    // row with the caret.
    current.state->caret = {1, 1, 2};
    ASSERT_TRUE(Print(Choose(PrintRange::CurrentPage)));
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{JuneHeader(2), "Evening read", "Late tea"}}));
}

TEST_F(PrintRanges, SelectionAcrossTwoDaysPrintsTheSelectedText) {
    current.state->selectionActive = true;
    // "Morning " is eight characters long, so the selection begins at "walk". Its end, after the
    // seven characters of "Evening", is exclusive. Both days get their header although neither is
    // selected in full.
    current.state->selectionStart = {0, 0, 8};
    current.state->selectionEnd = {1, 0, 7};
    ASSERT_TRUE(Print(Choose(PrintRange::Selection)));
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{JuneHeader(1), "walk", "Lunch", JuneHeader(2), "Evening"}}));
}

TEST_F(PrintRanges, PagesPrintsTheDaysFromTo) {
    // Both dates belong to the range: 2 and 3 June are printed, 1 and 4 June are not.
    ASSERT_TRUE(Print(Choose(PrintRange::Pages, MakeDayDate(2024, 6, 2), MakeDayDate(2024, 6, 3))));
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{JuneHeader(2), "Evening read", "Late tea", JuneHeader(3), "Rain"}}));
}

TEST_F(PrintRanges, AllPrintsEveryDay) {
    ASSERT_TRUE(Print(Choose(PrintRange::All)));
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{JuneHeader(1), "Morning walk", "Lunch", JuneHeader(2), "Evening read",
                                            "Late tea", JuneHeader(3), "Rain", JuneHeader(4), "Sun"}}));
}

// A choice that covers no text. PrintTo shows the case by its name in test output instead of as
// raw bytes.
struct EmptyRangeCase {
    const char* name;
    PrintChoices choices;
    bool selectionActive;
    friend void PrintTo(const EmptyRangeCase& c, std::ostream* out) { *out << c.name; }
};

class PrintEmptyRange : public PrintRanges, public ::testing::WithParamInterface<EmptyRangeCase> {};

// A range without text is not an error: the print succeeds and gives one sheet with today's
// header, whatever days the diary holds.
TEST_P(PrintEmptyRange, PrintsTodaysHeaderAlone) {
    current.state->selectionActive = GetParam().selectionActive;
    // Start and end are the same place, so with an active selection nothing is selected. In the
    // other cases the selection is inactive.
    current.state->selectionStart = current.state->selectionEnd = {1, 0, 3};
    ASSERT_TRUE(Print(GetParam().choices));
    EXPECT_EQ(SheetLines(), (SheetsOfLines{{HeaderOf(Today())}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintEmptyRange,
    ::testing::Values(
        EmptyRangeCase{"FromAfterTo", Choose(PrintRange::Pages, MakeDayDate(2024, 6, 4), MakeDayDate(2024, 6, 1)), false},
        EmptyRangeCase{"DatesWithoutDays", Choose(PrintRange::Pages, MakeDayDate(2024, 7, 1), MakeDayDate(2024, 7, 9)), false},
        EmptyRangeCase{"NothingSelected", Choose(PrintRange::Selection), false},
        EmptyRangeCase{"EmptySelection", Choose(PrintRange::Selection), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- how it looks

QRgb Rgb(ColorRef colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// Counts exact matches only, so pixels blended at the edge of a letter do not count. The area is
// cut to the sheet first, which keeps pixel() in range; an area wholly outside gives 0.
int CountColour(const QImage& sheet, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect inside = area.intersected(sheet.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) count += sheet.pixel(x, y) == colour;
    return count;
}

class PrintLook : public PrintFixture {
protected:
    PrintLook() {
        AddDay(1, {"plain MARKED plain"});
        // "plain " fills characters 0 to 5, so the marked word runs from 6 up to, but not
        // including, 12.
        current.model->SetTheme({0, 0, 6}, {0, 0, 12}, 2);  // "MARKED" on theme 2, colour 2
    }
};

TEST_F(PrintLook, WithThemeColoursAMarkedRunIsBackedWithItsColour) {
    ASSERT_TRUE(Print(Choose(PrintRange::All, {}, {}, true)));
    const std::vector<PdfWord> words = PdfWords(Pdf());
    const PdfWord* marked = FindWord(words, "MARKED");
    ASSERT_NE(marked, nullptr);
    // Keeps only the pixels lying wholly inside the word's box, with one pixel to a point. A box
    // from 100.3 to 140.8 gives columns 101 to 139; the 1 is taken off because QRect's second
    // corner is inclusive.
    const QRect box(QPoint(qCeil(marked->xMin), qCeil(marked->yMin)), QPoint(qFloor(marked->xMax) - 1, qFloor(marked->yMax) - 1));
    const std::vector<QImage> sheets = PdfSheets(Pdf());
    ASSERT_EQ(sheets.size(), 1u);
    // The letters cover part of the background, so a third of the box is asked for rather than all
    // of it.
    EXPECT_GT(CountColour(sheets[0], box, Rgb(kThemeColours[2])), box.width() * box.height() / 3);
    const PdfWord* plain = FindWord(words, "plain");
    ASSERT_NE(plain, nullptr);
    const QRect plainBox(QPoint(qCeil(plain->xMin), qCeil(plain->yMin)), QPoint(qFloor(plain->xMax) - 1, qFloor(plain->yMax) - 1));
    // The backing must stop at the run: the unmarked word before it shows none of the colour.
    EXPECT_EQ(CountColour(sheets[0], plainBox, Rgb(kThemeColours[2])), 0);
}

TEST_F(PrintLook, WithoutThemeColoursNoThemeColourIsAnywhere) {
    ASSERT_TRUE(Print(Choose(PrintRange::All, {}, {}, false)));
    const std::vector<QImage> sheets = PdfSheets(Pdf());
    ASSERT_EQ(sheets.size(), 1u);
    for (int colour = 1; colour < kThemeColourCount; ++colour)
        EXPECT_EQ(CountColour(sheets[0], sheets[0].rect(), Rgb(kThemeColours[static_cast<std::size_t>(colour)])), 0)
            << "colour " << colour;
    // Makes sure the marked word was printed at all, since a blank sheet would pass the colour
    // checks too. The pointer is only compared with null, as its list ends with this statement.
    EXPECT_NE(FindWord(PdfWords(Pdf()), "MARKED"), nullptr);
}

// The expected sizes are in points. At 100 % text is 10 pt and headers are 12 pt, and both grow in
// proportion, so 200 % gives 20 and 24.
struct ZoomCase {
    int zoom;
    double textPoints;
    double headerPoints;
    friend void PrintTo(const ZoomCase& c, std::ostream* out) { *out << "Zoom" << c.zoom; }
};

class PrintZoom : public PrintFixture, public ::testing::WithParamInterface<ZoomCase> {};

// A word's box is the font's ascent plus descent high.
double PointsOfBox(const PdfWord& word) {
    QFont font(QStringLiteral("Arial"));
    // The large size keeps rounding out of the ratio between the font's height and its size. If
    // ascent and descent come to 1117 here, a box 11.17 pt high means a 10 pt font.
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    return (word.yMax - word.yMin) * 1000 / (metrics.ascent() + metrics.descent());
}

TEST_P(PrintZoom, TextAndHeadersScaleWithTheZoom) {
    current.state->zoom = GetParam().zoom;
    AddDay(1, {"Hello"});
    ASSERT_TRUE(Print());
    const std::vector<PdfWord> words = PdfWords(Pdf());
    // One word for the header and one for the text, in that order; the indexes below rely on it.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NEAR(PointsOfBox(words[0]), GetParam().headerPoints, 0.15);
    EXPECT_NEAR(PointsOfBox(words[1]), GetParam().textPoints, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PrintZoom,
                         ::testing::Values(ZoomCase{100, 10, 12}, ZoomCase{200, 20, 24}, ZoomCase{50, 5, 6}),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param.zoom); });

struct LocaleCase {
    const char* locale;
    double leftPoints;  // margins as the page-setup defaults give them
    double topPoints;
    double rightPoints;
    friend void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.locale; }
};

class PrintMargins : public PrintFixture, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(PrintMargins, TheTextKeepsTheDefaultMarginsPlusTheFormattersOwn) {
    // The defaults depend on Qt's default locale, which is global to the process. It is changed
    // only around SetPrintDefaults and then put back, so that later tests do not inherit it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    PrinterState state;
    state.SetPrintDefaults();
    QLocale::setDefault(previous);
    ToPdf(state.Printer(), Pdf());
    // Sixty words are enough to wrap, so the right edge of the text can be checked as well as the
    // left.
    std::string paragraph;
    for (int n = 1; n <= 60; ++n) paragraph += Numbered("word", n) + " ";
    AddDay(1, {paragraph});

    ASSERT_TRUE(PrintDiary(state.Printer(), state.JobMargins(), current, {}, nullptr));
    const std::vector<PdfWord> words = PdfWords(Pdf());
    ASSERT_GT(words.size(), 1u);
    // The formatter adds 15 pt at the left and 5 pt at the top to the page margins: for en_US the
    // header starts at 72 + 15 = 87 pt across and 36 + 5 = 41 pt down.
    EXPECT_NEAR(words[0].xMin, GetParam().leftPoints + 15, 0.1);
    EXPECT_NEAR(words[0].yMin, GetParam().topPoints + 5, 0.3);
    EXPECT_NEAR(words[1].xMin, GetParam().leftPoints + 15, 0.1);
    double right = 0;
    for (const PdfWord& word : words) right = std::max(right, word.xMax);
    // For en_US the widest line must end between 499 and 559 pt. A word of six characters at 10 pt
    // is narrower than 60 pt, so a bigger gap would mean lines wrapped too early.
    EXPECT_LE(right, 595 - GetParam().rightPoints);
    EXPECT_GT(right, 595 - GetParam().rightPoints - 60);  // the lines do fill the width
}

// The German margins are whole or half millimetres turned into points: 25 mm is about 70.9 pt and
// 12.5 mm about 35.4 pt.
INSTANTIATE_TEST_SUITE_P(Locales, PrintMargins,
                         ::testing::Values(LocaleCase{"en_US", 72, 36, 36},
                                           LocaleCase{"de_DE", 25 / 25.4 * 72, 12.5 / 25.4 * 72, 12.5 / 25.4 * 72}),
                         [](const auto& info) { return std::string(info.param.locale); });

// ---------------------------------------------------------------- the document

struct NameCase {
    const char* name;
    bool hasFileName;
    std::u16string fileName;
    std::string title;
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

class PrintDocumentNameTest : public PrintFixture, public ::testing::WithParamInterface<NameCase> {};

// Checks the name twice, as the function returns it and as the title stored in the written PDF. A
// saved diary is named by its full path, not by the last part alone.
TEST_P(PrintDocumentNameTest, IsTheDiarysFileNameOrNewDiary) {
    AddDay(1, {"text"});
    if (GetParam().hasFileName) current.model->SetFileName(GetParam().fileName);
    EXPECT_EQ(PrintDocumentName(*current.model), Utf8ToUtf16(GetParam().title));
    ASSERT_TRUE(Print());
    EXPECT_EQ(PdfTitle(Pdf()), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, PrintDocumentNameTest,
                         ::testing::Values(NameCase{"Unsaved", false, u"", "New Diary"},
                                           NameCase{"Saved", true, u"/home/me/My diary.dry", "/home/me/My diary.dry"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintAll, ThePrintContextIsAReadOnlyCopyAtTheCurrentZoom) {
    AddDay(1, {"a"});
    AddDay(2, {"b"});
    current.model->SetFileName(u"/home/me/diary.dry");
    current.state->zoom = 150;
    // The view and the caret are moved away from the start, so that the checks below can tell a
    // reset state from a copied one.
    current.state->viewTop = {1, 0, 0};
    current.state->caret = {1, 0, 1};
    const auto context = BuildPrintContext(current, Choose(PrintRange::All));
    EXPECT_TRUE(context->readOnly);
    // The context comes without a formatter, as none has been made for the paper yet.
    EXPECT_EQ(context->formatter, nullptr);
    EXPECT_EQ(context->state->zoom, 150);
    EXPECT_EQ(context->state->viewTop, EditorPosition(0, -1, 0));
    EXPECT_EQ(context->state->caret, EditorPosition(0, 0, 0));
    EXPECT_FALSE(context->state->selectionActive);
    EXPECT_EQ(context->model->fileName, u"/home/me/diary.dry");
    EXPECT_EQ(context->model->PageCount(), 2);
    EXPECT_EQ(context->model->ThemeCount(), current.model->ThemeCount());
    // The pages are equal in number but belong to a separate model, so laying them out cannot
    // touch the open diary.
    EXPECT_NE(context->model.get(), current.model.get());
}

TEST_F(PrintAll, TheJobLogsThePrinterTheMarginsAndThePage) {
    AddDay(1, {"a"});
    const PrinterGeometry g = GeometryOf(printer);
    const Rect page = PageRectFor(kUsMargins, g);
    // The recorder has to exist before the print starts in order to catch its messages.
    LogRecorder log;
    ASSERT_TRUE(Print());
    // Fills the four numbers into the message format, so the expected text follows the printer's
    // real geometry instead of fixed values.
    auto line = [](const char* format, int a, int b, int c, int d) {
        char text[160];
        std::snprintf(text, sizeof text, format, a, b, c, d);
        return std::string(text);
    };
    EXPECT_TRUE(log.Has(line("CDiaryPrintJob::StartHelper: printer params width=%d, height=%d, ofsx=%d, ofsy=%d",
                             g.physicalWidth, g.physicalHeight, g.offsetX, g.offsetY)));
    EXPECT_TRUE(log.Has("CDiaryPrintJob::StartHelper: rcMargins left=1000, top=500, right=500, bottom=500"));
    EXPECT_TRUE(log.Has(line("CDiaryPrintJob::StartHelper: rcPage left=%d, top=%d, right=%d, bottom=%d", page.left,
                             page.top, page.right, page.bottom)));
    EXPECT_EQ(g.dpiX, 1200);  // the printer's own resolution
}

TEST_F(PrintAll, APrinterThatCannotStartADocumentPrintsNothing) {
    AddDay(1, {"a"});
    // The test never creates this folder, so the output file cannot be opened and the job fails at
    // its start.
    printer.setOutputFileName(QString::fromStdString(dir.File("missing-folder/out.pdf")));
    EXPECT_FALSE(Print());
}

}  // namespace
}  // namespace veldrin::test
