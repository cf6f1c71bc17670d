// One diary on two computers, in the main window: the watch over the diary file, the merge offered at
// once, the sync tools' conflict copies, File > "Merge diary..." and the list of days with both versions.
#include "FakePrompts.h"
#include "TempDir.h"
#include "TestKeys.h"
#include "../sync/DiaryFiles.h"
#include "settings/SettingsStore.h"
#include "editing/CaretCommand.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "frame/DiarySync.h"
#include "storage/DiaryFileStorage.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// The upper limit for a change on disk to reach the window. QTest::qWaitFor runs the event loop
// and returns as soon as its condition holds, so a passing test seldom takes this long.
constexpr int kWaitMs = 5000;

// Points XDG_DATA_HOME at a fresh folder for as long as the object lives, so that folders derived
// from it begin empty, and then puts the former value back. The old value is read in the
// initializer list, before the body overwrites it.
class DataFolder {
public:
    DataFolder() : old_(std::getenv("XDG_DATA_HOME")) { setenv("XDG_DATA_HOME", folder_.File("data").c_str(), 1); }
    ~DataFolder() { setenv("XDG_DATA_HOME", old_.c_str(), 1); }

private:
    TempDir folder_;
    std::string old_;
};

// Converted to UTF-8 to be compared with the status bar's text as a std::string.
std::string StatusText(int id) { return Utf16ToUtf8(ResourceString(id).Text()); }

// A test writes the diary file and fills scripted first, then calls Start(), and afterwards reads
// through dialogs what the window asked. Changes made to scripted after Start() have no effect,
// because the window works with a copy.
class SyncFrame : public ::testing::Test {
protected:
    void Start() {
        // The window takes over the prompts, so the plain pointer is kept from before the move.
        // The scripted answers are copied in before the window is built, because opening the diary
        // can already ask for a password or about a conflict copy.
        auto prompts = std::make_unique<FakePrompts>();
        dialogs = prompts.get();
        *dialogs = scripted;
        frame = std::make_unique<CMainFrame>(Utf8ToUtf16(diary), settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        if (frame && frame->isVisible()) {
            // Cleared so that closing does not meet the unsaved changes that several tests leave
            // behind.
            frame->DiaryContext().model->modified = false;
            frame->close();
        }
        // Destroyed here, while the folders of the diary and the settings still exist.
        frame.reset();
    }

    void LaptopSaves(const DiaryText& text) { ArriveFromElsewhere(text, diary); }

    DiaryModel& Model() { return *frame->Context().model; }
    EditorState& State() { return *frame->Context().state; }
    // A date and not a page index, since a reload or merge can insert days and shift the indexes.
    DayDate CaretDay() { return Model().GetPage(State().caret.day).date; }

    // The character travels in the event's text, so no key code is needed. sendEvent() delivers at
    // once and straight to the view: the typing is done on return and does not depend on the
    // focus.
    void Type(const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&frame->View(), &press);
        }
    }
    // The day is a day of March, not an index. GoToDate() has to come first, because the caret
    // command then takes the day from where the caret stands.
    void PutCaret(int day, int column) {
        frame->View().GoToDate(March(day));
        RunCaretCommand(frame->Context(), CaretCommand::kSetPosition, {State().caret.day, 0, column});
    }
    std::string ShownDay(int day) {
        const int index = Model().FindPageIndex(March(day));
        // The page found may have another date when the day is missing, so the date is compared
        // before its text is taken.
        return Model().GetPage(index).date == March(day) ? MarkupOf(Model().GetPage(index)) : "<none>";
    }

    // Declared first, so that the variable is set before the other members are made and restored
    // after they are gone.
    DataFolder data;
    TempDir dir;
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::string diary = dir.File("journal.dry");
    FakePrompts scripted;
    // Owned by the frame; valid from Start() until the frame is destroyed.
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SyncFrame, AChangedFileIsLoadedAgainWhereTheViewStood) {
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four and more"}}}, diary);
    Start();
    PutCaret(4, 5);
    ASSERT_EQ(CaretDay(), March(4));

    // Differs from the open diary in day 2 alone, so the caret's day and column still exist after
    // the reload.
    LaptopSaves(DiaryText{.days = {{1, "one"}, {2, "two, laptop"}, {3, "three"}, {4, "four and more"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownDay(2) == "two, laptop"; }, kWaitMs));

    EXPECT_EQ(CaretDay(), March(4));
    EXPECT_EQ(State().caret.column, 5);
    EXPECT_FALSE(Model().modified);
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), StatusText(strings::kReloadedStatus));
    // With nothing unsaved there is nothing to decide, so the reload happens without a question.
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{});
    // The watch goes on after the rename: the next save from the laptop arrives too.
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}, {2, "two, laptop"}, {3, "three"}, {4, "four and more"}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownDay(1) == "one, laptop"; }, kWaitMs));
}

// The other computer's saves of an encrypted diary are read with the key it was opened with: the password
// is asked once, at open.
TEST_F(SyncFrame, AnEncryptedDiaryIsLoadedAgainAndMergedWithItsOwnKey) {
    const auto key = CheapKey("correct horse");
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}}}, diary, key);
    scripted.passwords = {"correct horse"};
    // One answer is enough: the first save arrives while nothing is unsaved and is simply loaded,
    // and only the second one meets typed text.
    scripted.changedAnswers = {ChangedOnDiskAnswer::Merge};
    Start();
    ASSERT_EQ(ShownDay(2), "two");

    ArriveFromElsewhere(DiaryText{.days = {{1, "one"}, {2, "two, laptop"}}}, diary, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownDay(2) == "two, laptop"; }, kWaitMs));

    PutCaret(1, 3);
    // Typed at column 3, the end of "one", which gives "one here". The laptop changes day 2 only,
    // so the merge takes one day from each side and has no day with both versions.
    Type(" here");
    ArriveFromElsewhere(DiaryText{.days = {{1, "one"}, {2, "two, laptop again"}}}, diary, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownDay(2) == "two, laptop again"; }, kWaitMs));
    EXPECT_EQ(ShownDay(1), "one here");
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"password dialog", "changed on disk question"}));

    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Model().modified);
    EXPECT_EQ(dialogs->shown.size(), 2u) << "saved without another question";
    auto saved = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    // The key has to be set before Load(), as the saved file is still encrypted.
    static_cast<DiaryFileStorage&>(saved->Storage()).SetKey(key);
    saved->SetFileName(Utf8ToUtf16(diary));
    ASSERT_TRUE(saved->Storage().Load(*saved));
    EXPECT_EQ(Describe(*saved), Describe(Model()));
}

TEST_F(SyncFrame, UnsavedChangesAreOfferedTheMergeAtOnce) {
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}}}, diary);
    scripted.changedAnswers = {ChangedOnDiskAnswer::Merge};
    Start();
    PutCaret(2, 3);
    Type(" here");
    ASSERT_TRUE(Model().modified);

    // Day 1 was changed only on the laptop and is taken over. Day 2 was "two" and became "two
    // here" in the window and "two laptop" in the file, so both versions are kept and listed.
    LaptopSaves(DiaryText{.days = {{1, "one, laptop"}, {2, "two laptop"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->shown.size() >= 2; }, kWaitMs));

    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"changed on disk question", "both versions 1"}));
    EXPECT_EQ(ShownDay(1), "one, laptop");
    // rfind() with position 0 tests for a beginning: the window's own version comes first and the
    // other one follows it.
    EXPECT_EQ(ShownDay(2).rfind("two here\r", 0), 0u) << ShownDay(2);
    EXPECT_TRUE(Model().modified);
    ASSERT_EQ(dialogs->bothVersions, std::vector<DayDate>{March(2)});
    // Moves away from day 2, so that the jump made by the list's callback can be seen.
    PutCaret(1, 0);
    dialogs->goToBothVersion(March(2));
    EXPECT_EQ(CaretDay(), March(2));

    // Saved afterwards without a question: the merge took in what the file now holds.
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Model().modified);
    auto saved = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    saved->SetFileName(Utf8ToUtf16(diary));
    ASSERT_TRUE(saved->Storage().Load(*saved));
    EXPECT_EQ(Describe(*saved), Describe(Model()));
}

TEST_F(SyncFrame, ConflictCopiesAreOfferedAtOpenAndWhenTheyAppear) {
    WriteDiaryFile(DiaryText{.days = {{1, "one"}}}, diary);
    const std::string copy = dir.File("journal.sync-conflict-20240301-142233-7QJ3ZHS.dry");
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {5, "five, laptop"}}}, copy);
    // The first answer is for the copy present at open, the second for the one that appears later.
    scripted.conflictCopyAnswers = {true, false};
    Start();

    ASSERT_EQ(dialogs->shown, std::vector<std::string>{"conflict copy question journal.sync-conflict-20240301-142233-7QJ3ZHS.dry"});
    EXPECT_EQ(ShownDay(5), "five, laptop");
    // The merge changes the open diary only; the file is not saved by it.
    EXPECT_TRUE(Model().modified);
    EXPECT_FALSE(fs::exists(copy));
    bool kept = false;
    // The merged copy is moved out of the diary's folder and not lost: the backup folder holds a
    // file marked "-merged-".
    for (const auto& entry : fs::directory_iterator(BackupFolder()))
        kept = kept || entry.path().filename().string().find("-merged-") != std::string::npos;
    EXPECT_TRUE(kept);

    // Another one appears while the diary is open: "Not now" is not asked again this session.
    const std::string second = dir.File("journal (conflicted copy 2024-03-02 101010).dry");
    WriteDiaryFile(DiaryText{.days = {{6, "six"}}}, second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->shown.size() == 2; }, kWaitMs));
    EXPECT_EQ(dialogs->shown[1], "conflict copy question journal (conflicted copy 2024-03-02 101010).dry");
    // Another change in the same folder gives the watch a reason to look again while the refused
    // copy is still there.
    std::ofstream(dir.File("unrelated.txt")) << "x";
    // Three settling times leave room for a repeated question to show up, if there were one.
    QTest::qWait(3 * DiarySync::kSettleMs);
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(ShownDay(6), "<none>");
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(SyncFrame, MergeDiaryBringsInAnotherDiary) {
    WriteDiaryFile(DiaryText{.days = {{1, "one"}, {2, "two"}}}, diary);
    const std::string other = dir.File("old laptop.dry");
    WriteDiaryFile(DiaryText{.days = {{2, "two, old"}, {7, "seven"}}}, other);
    // One path for each of the two commands below; the second is the open diary itself.
    scripted.mergePaths = {Utf8ToUtf16(other), Utf8ToUtf16(diary)};
    Start();
    ASSERT_TRUE(frame->IsCommandEnabled(commands::kFileMergeDiary));

    frame->OnCommand(commands::kFileMergeDiary);

    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"merge dialog", "both versions 1"}));
    EXPECT_EQ(ShownDay(7), "seven");
    // The added version is labelled with the name of the file it came from.
    EXPECT_NE(ShownDay(2).find("old laptop.dry"), std::string::npos) << ShownDay(2);
    EXPECT_TRUE(Model().modified);
    EXPECT_NE(frame->statusBar()->currentMessage().toStdString().find("old laptop.dry"), std::string::npos);

    frame->OnCommand(commands::kFileMergeDiary);
    // Merging a diary with itself is refused with a message. Only the last entry is looked at, as
    // the dialog is recorded before it.
    EXPECT_EQ(dialogs->shown.back(), "information " + std::to_string(strings::kMergeSameDiary));
}

TEST_F(SyncFrame, AReadOnlyDiaryMergesNothing) {
    WriteDiaryFile(DiaryText{.days = {{1, "one"}}}, diary);
    // Takes the diary's lock before the window starts, as another running program would, and holds
    // it until the end of the test; the window then opens the diary read-only.
    LockFile other;
    ASSERT_TRUE(other.Acquire(diary + ".lck"));
    scripted.shown.clear();
    Start();
    ASSERT_TRUE(frame->Context().readOnly);
    QApplication::processEvents();
    // Checked both in the command's own state and in the menu item, which could differ if the item
    // were not updated.
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kFileMergeDiary));
    EXPECT_FALSE(frame->Action(commands::kFileMergeDiary)->isEnabled());
}

}  // namespace
}  // namespace veldrin::test
