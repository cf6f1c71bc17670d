// A large diary in the real main window, opened on its last days with the rest still being read:
// typing, marking, scrolling and saving meanwhile keep every day and every theme; the view stays on
// its day when the rest comes in; a long wait for the rest shows the busy cursor, a short one nothing;
// a rest that cannot be read closes the diary with the open error.
#include "DiaryGenerator.h"
#include "FakeDiaryRest.h"
#include "FakePrompts.h"
#include "SqliteFile.h"
#include "TempDir.h"
#include "settings/SettingsStore.h"
#include "editing/RestOfLoad.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "storage/DiaryFileStorage.h"
#include "text/StringIds.h"
#include "text/Utf.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace veldrin::test {
namespace {

constexpr const char* kRuns = "SELECT curday, code, strdata, keyid FROM Diary ORDER BY curday, code";

class OpenInParts : public ::testing::Test {
protected:
    void SetUp() override {
        DiaryModel diary(std::make_unique<DiaryFileStorage>());
        diary.Reset(false, true);
        GenerateDiary(diary, DiaryShape{.days = 3000, .charactersPerDay = 600, .firstYear = 2020});
        ASSERT_EQ(diary.SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
        stored = QueryRows(path, kRuns);
        lastDay = FormatDayDate(diary.GetLastDate());

        auto prompts = std::make_unique<FakePrompts>();
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(u"", settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        frame->Context().model->modified = false;
        frame->close();
    }

    DiaryModel& Model() { return *frame->Context().model; }
    CDiaryView& View() { return frame->View(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&View(), key, modifiers); }

    TempDir dir;
    std::string path = dir.File("decades.dry");
    SqlRows stored;
    std::string lastDay;
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(OpenInParts, TypingScrollingAndSavingDuringTheRestKeepEveryDayAndTheme) {
    // Opened as at start-up, and the rest begun at once: it is read while the user works.
    ASSERT_TRUE(View().OpenDiaryByName(Utf8ToUtf16(path)));
    ASSERT_FALSE(Model().IsFullyLoaded());
    Model().StartReadingRest();
    View().GoToToday();
    QTest::keyClicks(&View(), "Hello");
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    frame->OnCommand(commands::kFirstTheme + 2);
    for (int i = 0; i < 5; ++i) Key(Qt::Key_PageUp);
    for (int i = 0; i < 10; ++i) Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&View(), "!");
    EXPECT_FALSE(Model().IsFullyLoaded()) << "all of it happened while the rest was read";
    frame->OnCommand(commands::kFileSave);
    ASSERT_TRUE(Model().IsFullyLoaded());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(Model().PageCount(), 3000) << "today's page, asked for while the rest was read, is the stored one";
    EXPECT_EQ(FormatDayDate(Model().GetPage(Model().LastDay()).date), lastDay);

    const SqlRows saved = QueryRows(path, kRuns);
    SqlRows savedElsewhere;
    SqlRows storedElsewhere;
    std::string before;
    std::string after;
    std::string themes;
    for (const auto& row : saved) {
        if (row[0] != lastDay) {
            savedElsewhere.push_back(row);
            continue;
        }
        after += row[2];
        themes += std::string(Utf8ToUtf16(row[2]).size(), static_cast<char>('0' + std::stoi(row[3])));
    }
    for (const auto& row : stored) {
        if (row[0] != lastDay) storedElsewhere.push_back(row);
        else before += row[2];
    }
    EXPECT_EQ(savedElsewhere, storedElsewhere) << "every other day and theme as stored";
    // "Hello" at the start of the day's last paragraph with its "llo" marked; scrolling leaves the caret
    // where the marking put it, and "!" goes there.
    const std::size_t lastParagraph = before.rfind('\r', before.size() - 2) + 1;
    // Appended piece by piece: GCC 12 reports a false -Wrestrict for an insert in optimised builds.
    std::string expected(before, 0, lastParagraph);
    expected.append("He!llo");
    expected.append(before, lastParagraph);
    EXPECT_EQ(after, expected);
    const std::size_t at = Utf8ToUtf16(before.substr(0, lastParagraph)).size();
    EXPECT_EQ(themes.substr(at + 3, 3), "222");
}

TEST_F(OpenInParts, TheViewStaysOnItsDayWhenTheRestComesIn) {
    ASSERT_TRUE(View().OpenDiaryByName(Utf8ToUtf16(path)));
    View().GoToToday();
    const EditorState& state = *frame->Context().state;
    const DayDate caretDay = Model().GetPage(state.caret.day).date;
    const DayDate topDay = Model().GetPage(state.viewTop.day).date;
    const QImage before = View().Picture().copy();
    // As the window does it: the rest begins after the first paint and is put in between events.
    for (int i = 0; i < 500 && !Model().IsFullyLoaded(); ++i) QTest::qWait(10);
    ASSERT_TRUE(Model().IsFullyLoaded());
    EXPECT_EQ(Model().GetPage(state.caret.day).date, caretDay);
    EXPECT_EQ(Model().GetPage(state.viewTop.day).date, topDay);
    EXPECT_EQ(View().Picture(), before) << "the days shown are painted as before";
    EXPECT_FALSE(frame->windowTitle().endsWith(QLatin1Char('*')));
}

// The days nobody has on screen stay as read, in UTF-8: whatever runs once the rest is in (the file's
// record of every day, the window's deferred work) reads them without turning them into UTF-16.
TEST_F(OpenInParts, DaysOffScreenStayPackedOnceTheRestIsIn) {
    ASSERT_TRUE(View().OpenDiaryByName(Utf8ToUtf16(path)));
    View().GoToToday();
    for (int i = 0; i < 500 && !Model().IsFullyLoaded(); ++i) QTest::qWait(10);
    ASSERT_TRUE(Model().IsFullyLoaded());
    QTest::qWait(200);
    std::size_t rows = 0;
    std::size_t packed = 0;
    for (const DiaryPage& page : Model().pages) {
        for (const DiaryRow& row : page.rows) {
            rows += row.TextLength() > 0 ? 1 : 0;
            packed += row.IsPacked() ? 1 : 0;
        }
    }
    ASSERT_GT(rows, 3000u);
    EXPECT_GT(packed, rows * 95 / 100) << packed << " of " << rows << " rows with text are still packed";
}

// What the file held is known once every day of it is in: another program's save meanwhile is noticed
// at the next save, and the days that came with the rest count as they are in the file.
TEST_F(OpenInParts, AFileReplacedWhileTheRestIsReadIsNoticedAtTheNextSave) {
    ASSERT_TRUE(View().OpenDiaryByName(Utf8ToUtf16(path)));
    ASSERT_FALSE(Model().IsFullyLoaded());
    const auto* storage = dynamic_cast<const DiaryFileStorage*>(&Model().Storage());
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->KnowsDiskState()) << "not before the rest is in";
    // As a sync tool brings another computer's save: a new file renamed over this one.
    const std::string arriving = dir.File(".arriving.dry");
    std::filesystem::copy_file(path, arriving);
    ExecuteSql(arriving, "UPDATE Diary SET strdata = 'from the laptop' || char(13) WHERE curday = '" + lastDay + "'");
    ASSERT_EQ(std::rename(arriving.c_str(), path.c_str()), 0);
    ASSERT_TRUE(Model().EnsureFullyLoaded());
    EXPECT_TRUE(storage->KnowsDiskState());
    EXPECT_TRUE(Model().GetPage(0).IsAsSaved()) << "a day of the rest holds what the file holds";
    EXPECT_TRUE(storage->FileChangedOnDisk(Model()));

    View().GoToToday();
    QTest::keyClicks(&View(), "x");
    dialogs->changedAnswers = {ChangedOnDiskAnswer::Cancel};
    frame->OnCommand(commands::kFileSave);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"changed on disk question"});
    EXPECT_TRUE(Model().modified);
}

// A rest under the test's control: read after the given number of waits; at each wait the cursor the
// window shows is noted.
class WaitForTheRest : public OpenInParts {
protected:
    void LoadWithRest(int waitsBeforeRead, bool read = true) {
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        model->Reset(true, true);
        std::vector<DiaryPage> rest;
        rest.push_back(DiaryPage::WithEmptyParagraph(MakeDayDate(2001, 1, 1)));
        auto fake = std::make_unique<FakeDiaryRest>(std::move(rest), calls, waitsBeforeRead, read);
        fake->onWait = [this] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            cursors.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        };
        model->BeginRestOfLoad(std::move(fake), Model().GetFirstDate(), 1);
        frame->Context().model = std::move(model);
        FollowRestOfLoad(frame->Context());
        View().ResetView();
    }

    FakeDiaryRest::Calls calls;
    std::vector<Qt::CursorShape> cursors;
};

TEST_F(WaitForTheRest, ALongWaitShowsTheBusyCursorAndAShortOneNothing) {
    LoadWithRest(2);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(Model().IsFullyLoaded());
    EXPECT_EQ(cursors, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(FormatDayDate(Model().GetFirstDate()), "2001-01-01");

    cursors.clear();
    LoadWithRest(1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(cursors, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WaitForTheRest, ARestThatCannotBeReadClosesTheDiaryWithTheOpenError) {
    LoadWithRest(0, false);
    Model().SetFileName(Utf8ToUtf16(path));
    QTest::keyClicks(&View(), "lost");
    for (int i = 0; i < 100 && !dialogs->shown.size(); ++i) QTest::qWait(10);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"error " + std::to_string(strings::kOpenError)});
    EXPECT_TRUE(Model().IsFullyLoaded());
    EXPECT_FALSE(Model().hasFileName);
    EXPECT_FALSE(Model().modified);
    EXPECT_EQ(QueryRows(path, kRuns), stored);
}

}  // namespace
}  // namespace veldrin::test
