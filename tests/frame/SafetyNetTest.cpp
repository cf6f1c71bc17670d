// The safety net in the main window: the recovery file follows typing, saving and closing; a recovery
// left by an instance that ended is offered when its diary opens; the first save of a session backs the
// diary up; the zoom keys step through the zoom list; File > Export writes what was chosen.
#include "FakePrompts.h"
#include "SqliteFile.h"
#include "TempDir.h"
#include "TestKeys.h"
#include "../model/ModelTestUtil.h"
#include "editing/DiaryEditor.h"
#include "settings/SettingsStore.h"
#include "frame/AnalysisRequest.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "frame/ExportNotice.h"
#include "frame/ExportRequest.h"
#include "frame/RecoveryController.h"
#include "model/FilePath.h"
#include "storage/DatedFiles.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/LockFile.h"
#include "storage/RecoveryStore.h"
#include "storage/RecoveryWriter.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <Poco/Timespan.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Recovery files and backups of one test in a folder of its own.
class ScopedUserFolders {
public:
    ScopedUserFolders() : oldState_(std::getenv("XDG_STATE_HOME")), oldData_(std::getenv("XDG_DATA_HOME")) {
        // The last argument 1 replaces a value that is already set, so the folders of the person
        // running the tests are left out of it.
        setenv("XDG_STATE_HOME", folder_.File("state").c_str(), 1);
        setenv("XDG_DATA_HOME", folder_.File("data").c_str(), 1);
    }
    // The body runs before folder_ is destroyed, so the variables no longer point into the
    // temporary folder when it goes.
    ~ScopedUserFolders() {
        setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
        setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
    }

private:
    TempDir folder_;
    std::string oldState_;
    std::string oldData_;
};

// Writes a diary file of one day with text and leaves nothing locked.
void MakeDiaryFile(const std::string& path, const std::string& text) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    // The model lives until the end of this function, so the file must be free again when the
    // caller starts a frame on it; a diary whose lock is held opens read-only.
    model->Reset(false, true);
    model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
    // ASSERT_EQ returns from this helper and not from the calling test: after a failure here the
    // test still goes on, with the failure recorded.
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
}

// A recovery file as an instance killed while editing the diary leaves it.
std::string LeaveOrphan(const std::u16string& diary, const std::string& dayText, std::int64_t takenAt,
                        const std::string& token = "0badcafe") {
    // The orphan comes from the program's own snapshot and write functions, so its format follows
    // theirs. An empty diary name leaves the model without a file name, which stands for a diary
    // never saved.
    auto model = MakeModel();
    if (!diary.empty()) model->SetFileName(diary);
    // A theme name that differs from the default lets a test see that themes come back with the
    // days.
    model->keyGroups[1].name = u"Срочно";
    model->pages.push_back(Page(2024, 3, 1, {Row(dayText + "\r")}));
    // Both flags are set by hand because no editor takes part here; the page is marked as one that
    // was typed into.
    model->pages[0].modified = true;
    model->modified = true;
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    // The time is replaced after the snapshot so that tests can predict the restore question's
    // text, the order of the offers and the name of a recovery set aside.
    snapshot.takenAt = takenAt;
    RecoveryStore store(RecoveryFolder());
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function returns the path.
    EXPECT_TRUE(EnsureFolder(store.Folder()));
    const std::string path = store.FileFor(diary, token);
    std::string error;
    EXPECT_TRUE(WriteRecoveryFile(path, snapshot, error)) << error;
    // The lock file exists but no process holds it. That is the state a killed instance leaves, as
    // opposed to the held lock of a running one.
    std::ofstream(path + ".lck") << "";
    return path;
}

std::vector<std::string> RecoveryFiles() {
    std::vector<std::string> names;
    // Before the first write the folder may not exist; that counts as no recovery files.
    if (!fs::exists(RecoveryFolder())) return names;
    // The folder also holds lock files, which end in ".dry.lck"; the suffix test keeps them out of
    // the count.
    for (const std::string& name : FolderEntries(RecoveryFolder()))
        if (name.ends_with(".dry")) names.push_back(name);
    return names;
}

std::string RecoveredDayText(const std::string& name) {
    RecoverySnapshot read;
    if (!ReadRecoveryFile(RecoveryFolder() + "/" + name, read) || read.days.empty()) return "<none>";
    std::string text;
    for (const auto& day : read.days) text += Utf16ToUtf8(day->text);
    return text;
}

// Gives the day of date the rows, adding the day where it is missing.
void SetDay(DiaryModel& model, const DayDate& date, std::vector<DiaryRow> rows) {
    model.AddPage(date);
    // The index is looked up after AddPage, since the day may not have had one before. The rows
    // replace those of the day and are not appended.
    model.GetPage(model.FindPageIndex(date)).rows = std::move(rows);
}

// Pages and rows are joined in the model's order with nothing between them; rows bring their own
// "\r", so tests can search for "text\r".
std::string DiaryText(const DiaryModel& model) {
    std::string text;
    for (const DiaryPage& page : model.pages)
        for (const DiaryRow& row : page.rows) text += Text(row);
    return text;
}

// Shared setup of these tests. Members are built in the order declared and destroyed in reverse:
// userFolders comes first so that the environment is redirected before anything else exists, and
// frame comes last so that it goes before the folders and settings it uses.
class SafetyNet : public ::testing::Test {
protected:
    // A test fills scripted, quietMs and longestMs first and then calls Start. Questions asked
    // during start-up have been answered when it returns, so dialogs->shown can be checked right
    // away.
    void Start(const std::u16string& commandLineFile = u"") {
        auto prompts = std::make_unique<FakePrompts>();
        // The frame takes ownership of the prompts. This pointer is the way to reach them later
        // and is valid as long as that frame lives. The answers are copied from scripted, so
        // changes to scripted after this point have no effect on the running frame.
        dialogs = prompts.get();
        *dialogs = scripted;
        frame = std::make_unique<CMainFrame>(commandLineFile, settings, std::move(prompts));
        // The delays can be set once the frame exists, and before the test types anything that
        // would start the timer.
        frame->Recovery().SetDelays(quietMs, longestMs);
        frame->resize(850, 670);
        frame->show();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        // A frame that the test closed itself is left alone. For the others the modified flag is
        // cleared first, so that close() goes through without a save question for which no answer
        // is scripted.
        if (frame && frame->isVisible()) {
            frame->DiaryContext().model->modified = false;
            frame->close();
        }
        frame.reset();
    }

    DiaryModel& Model() { return *frame->Context().model; }
    // Letters beyond ASCII arrive as the text of a key event, as from a keyboard layout that has them.
    void Type(const QString& text) {
        // One key press is sent per UTF-16 unit. sendEvent returns after the view has handled the
        // event, so the model holds the text when Type returns, while timers wait until the event
        // loop runs.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&frame->View(), &press);
        }
    }
    bool WaitForRecoveryFiles(std::size_t count) {
        // qWaitFor keeps the event loop running, which lets the recovery timer fire. It ends as
        // soon as the count matches exactly and gives false after 5 seconds.
        return QTest::qWaitFor([&] { return RecoveryFiles().size() == count; }, 5000);
    }

    ScopedUserFolders userFolders;
    TempDir dir;
    TempDir config;
    // Settings live in a temporary folder of their own, so each test starts from defaults unless
    // it saves a value before Start.
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::string diary = dir.File("journal.dry");
    std::u16string diary16 = Utf8ToUtf16(diary);
    FakePrompts scripted;  // answers given to the frame's prompts when it starts
    // Owned by frame and set by Start; null before that.
    FakePrompts* dialogs = nullptr;
    // Start passes both delays on, so a test that needs other values sets them before it calls
    // Start. The short quiet time keeps waiting tests fast.
    int quietMs = 50;
    int longestMs = 2000;
    std::unique_ptr<CMainFrame> frame;
};

// ---------------------------------------------------------------- the recovery file

TEST_F(SafetyNet, RecoveryFileFollowsTypingAndGoesWhenTheDiaryIsSaved) {
    MakeDiaryFile(diary, "Alter Eintrag");
    Start(diary16);
    // The typing goes into today's page and not into the page of 2024-03-01, so the recovery is
    // expected to hold the new words without "Alter Eintrag".
    Type("neue Wörter");
    ASSERT_TRUE(WaitForRecoveryFiles(1));
    const std::string name = RecoveryFiles()[0];
    // rfind with position 0 matches at the start or not at all, so this is a prefix test. The name
    // is built from the diary's key, the process id and a further part that the test leaves open.
    EXPECT_EQ(name.rfind(DiaryFileKey(diary16) + "-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    // The wait above ends when the file name appears; the content gets a wait of its own because
    // the write may not be finished by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RecoveredDayText(name) == "neue Wörter\r"; }, 5000))
        << RecoveredDayText(name);

    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    // The title without a trailing "*" shows that the diary counts as saved.
    EXPECT_EQ(frame->windowTitle().toStdString(), diary);
    EXPECT_TRUE(RecoveryFiles().empty()) << "saved: nothing left to recover";
    EXPECT_TRUE(FolderEntries(RecoveryFolder()).empty()) << "no lock file either";
}

TEST_F(SafetyNet, ClosingWithoutSavingRemovesTheRecoveryFile) {
    Start();
    Type("not wanted");
    ASSERT_TRUE(WaitForRecoveryFiles(1));
    EXPECT_EQ(RecoveryFiles()[0].rfind("new-diary-", 0), 0u) << "a diary never saved has a file too";
    // The answer goes to dialogs, not to scripted, because the frame already has its copy of the
    // scripted answers.
    dialogs->saveAnswers.push_back(SaveChangesAnswer::No);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(SafetyNet, AKeystrokeOnlyRestartsTheTimerAndAPauseWritesTheFile) {
    quietMs = 300;
    Start();
    // Five keys with 50 ms after each take about 250 ms, less than the quiet time of 300 ms and
    // far less than longestMs with 2000, so neither delay should run out inside the loop.
    for (int i = 0; i < 5; ++i) {
        Type("x");
        EXPECT_EQ(frame->Recovery().Writer().WritesDone(), 0) << "nothing is written on the keystroke's path";
        QTest::qWait(50);
    }
    EXPECT_TRUE(RecoveryFiles().empty());
    ASSERT_TRUE(WaitForRecoveryFiles(1));
    // Five keystrokes end in a single write. The count gets its own wait, as the file can be
    // visible before the write is counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Recovery().Writer().WritesDone() == 1; }, 5000));
}

TEST_F(SafetyNet, ChangesThatKeepComingAreWrittenAtTheLatestAfterTheLongestDelay) {
    // Twelve rounds of 40 ms take about 480 ms and no pause comes near the 1000 ms quiet time, so
    // a file that shows up in the loop is due to the 150 ms limit. It is expected after about four
    // keys.
    quietMs = 1000;
    longestMs = 150;
    Start();
    for (int i = 0; i < 12 && RecoveryFiles().empty(); ++i) {
        Type("y");
        QTest::qWait(40);
    }
    EXPECT_FALSE(RecoveryFiles().empty()) << "typing without a pause still gets its file";
}

TEST_F(SafetyNet, WriteNowPutsTheChangesOnDiskAtOnce) {
    // With a quiet time of a minute and no waiting in the test, what is found on disk comes from
    // WriteRecoveryNow and not from the timer.
    quietMs = 60000;
    Start();
    EXPECT_TRUE(frame->WriteRecoveryNow()) << "nothing to write is success";
    EXPECT_TRUE(RecoveryFiles().empty());
    Type("at once");
    EXPECT_TRUE(frame->WriteRecoveryNow());
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    EXPECT_EQ(RecoveredDayText(RecoveryFiles()[0]), "at once\r");
}

TEST_F(SafetyNet, ATerminationRequestWritesTheRecoveryFileBeforeTheSaveQuestion) {
    quietMs = 60000;
    Start();
    Type("before logout");
    // Counted inside the question itself, because looking afterwards could not tell whether the
    // file was there before it. The value stays 0 if the question is not asked, which fails the
    // check below.
    std::size_t filesWhenAsked = 0;
    dialogs->onSaveQuestion = [&] { filesWhenAsked = RecoveryFiles().size(); };
    dialogs->saveAnswers = {SaveChangesAnswer::Cancel};
    // Called directly with the signal number; no signal is raised, so the test process is not at
    // risk.
    frame->CloseOnTerminationRequest(SIGTERM);
    EXPECT_EQ(filesWhenAsked, 1u) << "on disk before the question that may never be answered";
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    EXPECT_EQ(RecoveredDayText(RecoveryFiles()[0]), "before logout\r");
    EXPECT_TRUE(frame->isVisible()) << "cancelled: the window stays";
}

// A theme renamed marks every day for writing, and a resize re-wraps the days on screen; the recovery
// file still holds only the day typed into, with the themes.
TEST_F(SafetyNet, TheRecoveryHoldsOnlyTheDaysTypedIntoAfterAThemeChange) {
    {
        // The model is confined to this block so that it is gone before Start opens the same file.
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        model->Reset(false, true);
        // Counting down from 4 adds the pages in date order and ends with today. Today's page has
        // to be there already, since it is the one that takes the typed "x".
        for (int back = 4; back >= 0; --back) {
            const CalendarDate day = CalendarDateOf(Today() - Poco::Timespan(back, 0, 0, 0, 0));
            model->pages.push_back(Page(day.year, day.month, day.day, {Row("Tag " + std::to_string(back) + "\r")}));
        }
        ASSERT_EQ(model->SaveAs(diary16, false), DiaryModel::kSaved);
    }
    quietMs = 60000;
    Start(diary16);
    Model().keyGroups[1].name = u"Wichtig";
    // All five days now carry the mark for writing. If the recovery went by that mark, the count
    // below would be 5 instead of 1.
    frame->View().Editor().MarkAllModified();
    frame->resize(600, 500);
    QApplication::processEvents();
    Type("x");
    ASSERT_TRUE(frame->WriteRecoveryNow());
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    const std::string file = RecoveryFolder() + "/" + RecoveryFiles()[0];
    // QueryRows gives values as text, hence "1" in quotes. The one day is today's.
    EXPECT_EQ(QueryRows(file, "SELECT count(*) FROM RecoveryDays"), (SqlRows{{"1"}}));
    // The rename has to come along although no day uses it, or a restore would bring back the old
    // theme name.
    EXPECT_EQ(QueryRows(file, "SELECT name FROM KeyGroups WHERE keyid = 1"), (SqlRows{{"Wichtig"}}));
}

// ---------------------------------------------------------------- offering a recovery back

TEST_F(SafetyNet, YesPutsTheRecoveredChangesIntoTheOpenedDiary) {
    MakeDiaryFile(diary, "Alter Eintrag");
    const std::string orphan = LeaveOrphan(diary16, "Verlorene Wörter", 1700000000);
    // The answer has to be in scripted before Start, because the question comes up while the frame
    // starts.
    scripted.restoreAnswers.push_back(true);
    Start(diary16);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{
                                  "restore question " + Utf16ToUtf8(RecoveryController::ChangesTimeText(1700000000))});
    EXPECT_NE(DiaryText(Model()).find("Verlorene Wörter\r"), std::string::npos);
    // The recovered page replaces the saved page of the same date as a whole; the two texts are
    // not merged.
    EXPECT_EQ(DiaryText(Model()).find("Alter Eintrag"), std::string::npos) << "the day was changed in the recovery";
    EXPECT_EQ(Model().keyGroups.at(1).name, u"Срочно");
    // Restored changes are not in the diary file yet, so they count as unsaved and the title gets
    // its "*".
    EXPECT_TRUE(Model().modified);
    EXPECT_EQ(frame->windowTitle().toStdString(), diary + "*");
    EXPECT_FALSE(fs::exists(orphan)) << "taken over by this instance";
    // The file is there without any typing: a restore must not leave a moment in which the changes
    // exist in memory alone.
    ASSERT_EQ(RecoveryFiles().size(), 1u) << "this instance's own file holds the changes now";
    EXPECT_EQ(RecoveredDayText(RecoveryFiles()[0]), "Verlorene Wörter\r");

    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(RecoveryFiles().empty());
    // Exactly one row for the date shows that the save replaced the old page instead of adding a
    // second one.
    const SqlRows rows = QueryRows(diary, "SELECT strdata FROM Diary WHERE curday = '2024-03-01'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Verlorene Wörter\r");
}

TEST_F(SafetyNet, NoSetsTheRecoveryAsideOnceAndKeepsTheDiaryAsSaved) {
    MakeDiaryFile(diary, "Alter Eintrag");
    const std::string orphan = LeaveOrphan(diary16, "Verlorene Wörter", 1700000000);
    scripted.restoreAnswers.push_back(false);
    Start(diary16);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_NE(DiaryText(Model()).find("Alter Eintrag"), std::string::npos);
    EXPECT_FALSE(Model().modified);
    EXPECT_FALSE(fs::exists(orphan));
    // The set-aside name carries the time of the changes where the orphan had its token, so the
    // text stays on disk without being taken for an orphan.
    const std::string aside = DiaryFileKey(diary16) + "-" + FileTimeStamp(1700000000) + ".dry";
    EXPECT_EQ(RecoveryFiles(), std::vector<std::string>{aside});
    // Nothing is modified, so this close needs no scripted answer. It also has to free the diary:
    // Start builds the new frame before the assignment destroys the old one, and a lock still held
    // would bring up the read-only notice.
    frame->close();

    // Start copies scripted again, so the answer of the first round would otherwise be handed to
    // the second frame as well.
    scripted.restoreAnswers.clear();
    Start(diary16);
    EXPECT_TRUE(dialogs->shown.empty()) << "a recovery set aside is not offered again";
}

TEST_F(SafetyNet, FileOpenOffersTheRecoveryToo) {
    MakeDiaryFile(diary, "Alter Eintrag");
    Start();
    // Left behind after the start, so that the offer can come from File > Open alone.
    LeaveOrphan(diary16, "Verlorene Wörter", 1700000000);
    dialogs->openPaths.push_back(diary16);
    dialogs->restoreAnswers.push_back(true);
    frame->OnCommand(commands::kFileOpen);
    // Two prompts are recorded: the choice of the file and the restore question.
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_TRUE(Model().modified);
    EXPECT_NE(DiaryText(Model()).find("Verlorene Wörter"), std::string::npos);
}

TEST_F(SafetyNet, ADiaryOpenedReadOnlyLeavesRecoveriesAlone) {
    MakeDiaryFile(diary, "Alter Eintrag");
    const std::string orphan = LeaveOrphan(diary16, "Verlorene Wörter", 1700000000);
    const std::string before = ReadFileBytes(orphan);
    LockFile other;  // another instance has the diary
    // The diary's lock is its path with ".lck" added. Holding it here is what makes the frame open
    // the diary read-only.
    ASSERT_TRUE(other.Acquire(diary + ".lck"));
    Start(diary16);
    // The read-only notice is the sole prompt. A restore question would mean that an instance
    // unable to save had taken the recovery over.
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"error " + std::to_string(strings::kReadOnlyNotice)});
    EXPECT_EQ(ReadFileBytes(orphan), before);
    EXPECT_TRUE(fs::exists(orphan + ".lck"));
}

TEST_F(SafetyNet, ANewDiaryLeftBehindIsOfferedAtStartUp) {
    // The empty name makes this the recovery of a diary that was never saved.
    LeaveOrphan(u"", "Nie gespeichert", 1700000000);
    scripted.restoreAnswers.push_back(true);
    Start();
    EXPECT_EQ(dialogs->shown.size(), 1u);
    // The restored text has no file to belong to, so the diary stays unnamed until the user saves
    // it.
    EXPECT_FALSE(Model().hasFileName);
    EXPECT_TRUE(Model().modified);
    EXPECT_NE(DiaryText(Model()).find("Nie gespeichert"), std::string::npos);
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
}

TEST_F(SafetyNet, ANewDiaryLeftBehindIsOfferedAfterTheStartUpDiary) {
    MakeDiaryFile(diary, "Alter Eintrag");
    LeaveOrphan(u"", "Nie gespeichert", 1700000000);
    scripted.restoreAnswers.push_back(false);
    Start(diary16);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(Model().fileName), diary) << "No keeps the start-up diary";
    EXPECT_FALSE(Model().modified);
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    // A recovery without a diary path is set aside in the same way, with "new-diary" in place of
    // the diary's key.
    EXPECT_EQ(RecoveryFiles()[0], "new-diary-" + FileTimeStamp(1700000000) + ".dry");
}

// Three instances, each with a diary never saved, were killed: each diary is offered in turn, newest
// first. Yes to the second restore asks first about the diary restored before it.
TEST_F(SafetyNet, EveryNewDiaryLeftBehindIsOfferedOneAfterTheOther) {
    // The times are 0, 600 and 300 seconds after the first, in a different order from the creation
    // and the tokens. The offers can therefore follow the time of the changes and nothing else:
    // second, third, first.
    LeaveOrphan(u"", "Erstes Tagebuch", 1700000000, "00000001");
    LeaveOrphan(u"", "Zweites Tagebuch", 1700000600, "00000002");
    LeaveOrphan(u"", "Drittes Tagebuch", 1700000300, "00000003");
    // Answers are used in the order of the questions: yes to "Zweites", no to "Drittes", yes to
    // "Erstes".
    scripted.restoreAnswers = {true, false, true};
    // Restoring "Erstes" would replace the unsaved "Zweites", which asks the save question. The
    // Yes leads to the save dialog, since that diary has no file yet, and savePaths answers it.
    scripted.saveAnswers = {SaveChangesAnswer::Yes};
    const std::string saved = dir.File("zweites.dry");
    scripted.savePaths.push_back(Utf8ToUtf16(saved));
    Start();
    EXPECT_EQ(dialogs->shown,
              (std::vector<std::string>{"restore question " + Utf16ToUtf8(RecoveryController::ChangesTimeText(1700000600)),
                                        "restore question " + Utf16ToUtf8(RecoveryController::ChangesTimeText(1700000300)),
                                        "restore question " + Utf16ToUtf8(RecoveryController::ChangesTimeText(1700000000)),
                                        "save question", "save dialog"}));
    EXPECT_NE(DiaryText(Model()).find("Erstes Tagebuch"), std::string::npos);
    EXPECT_TRUE(Model().modified);
    EXPECT_FALSE(Model().hasFileName);
    EXPECT_EQ(frame->windowTitle(), "New Diary*");
    EXPECT_EQ(QueryRows(saved, "SELECT strdata FROM Diary WHERE curday = '2024-03-01'"),
              (SqlRows{{"Zweites Tagebuch\r"}}))
        << "the diary restored first was saved when the next one came";
    // Brings the file of this instance up to date, so that the check of its content does not
    // depend on the timer.
    ASSERT_TRUE(frame->Recovery().WriteNow());
    std::vector<std::string> left = RecoveryFiles();
    const std::string setAside = "new-diary-" + FileTimeStamp(1700000300) + ".dry";
    ASSERT_EQ(left.size(), 2u);
    // std::erase returns how many entries it removed. Taking the set-aside name out leaves this
    // instance's own file at left[0], whatever order the folder was listed in.
    ASSERT_EQ(std::erase(left, setAside), 1u) << "No set the second newest aside";
    EXPECT_EQ(RecoveredDayText(left[0]).find("Erstes Tagebuch"), 0u) << "this instance's own file";
}

// Cancel in the save question that a restore asks keeps that recovery, and every one after it, for the
// next start.
TEST_F(SafetyNet, ACancelledRestoreKeepsItAndTheRestForTheNextStart) {
    LeaveOrphan(u"", "Erstes Tagebuch", 1700000000, "00000001");
    LeaveOrphan(u"", "Zweites Tagebuch", 1700000600, "00000002");
    LeaveOrphan(u"", "Drittes Tagebuch", 1700000300, "00000003");
    // The first yes restores "Zweites". The second is for "Drittes" and runs into the save
    // question, where Cancel ends the round before "Erstes" is offered.
    scripted.restoreAnswers = {true, true};
    scripted.saveAnswers = {SaveChangesAnswer::Cancel};
    Start();
    // Two restore questions and one save question.
    EXPECT_EQ(dialogs->shown.size(), 3u);
    EXPECT_NE(DiaryText(Model()).find("Zweites Tagebuch"), std::string::npos);
    ASSERT_TRUE(frame->Recovery().WriteNow());
    // The file of this running instance is in the same folder but does not count as an orphan, so
    // 2 stands for "Drittes" and "Erstes".
    EXPECT_EQ(frame->Recovery().Store().FindOrphans(u"").size(), 2u) << "the two not restored, still to offer";
}

// ---------------------------------------------------------------- backups

TEST_F(SafetyNet, TheFirstSaveOfASessionBacksTheDiaryUp) {
    MakeDiaryFile(diary, "Alter Eintrag");
    // Read before the frame opens the diary: the backup must equal the file as it was before the
    // first save, not the result of that save.
    const std::string original = ReadFileBytes(diary);
    // Looks at the folder anew on each call. Before the first backup the folder may not exist,
    // which counts as no copies.
    const auto copies = [&] {
        return fs::exists(BackupFolder()) ? ListDatedFiles(BackupFolder(), DiaryFileKey(diary16))
                                          : std::vector<std::string>{};
    };
    Start(diary16);
    Type("eins");
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(ReadFileBytes(BackupFolder() + "/" + copies()[0]), original);
    Type("zwei");
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(copies().size(), 1u) << "once per session";

    // Opening the same file again begins a new session for the backups, so the next save makes a
    // second copy.
    dialogs->openPaths.push_back(diary16);
    frame->OnCommand(commands::kFileOpen);
    Type("drei");
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(copies().size(), 2u) << "the diary was opened again";
}

TEST_F(SafetyNet, ABackupThatCannotBeMadeNeverStopsTheSave) {
    MakeDiaryFile(diary, "Alter Eintrag");
    // A plain file takes the place of the backup folder's parent, so the folder cannot be created.
    // The level above has to exist first or that file could not be written either. The braces
    // close the stream before the frame starts.
    fs::create_directories(fs::path(BackupFolder()).parent_path().parent_path());
    { std::ofstream(fs::path(BackupFolder()).parent_path().string()) << "a file where a folder should be"; }
    Start(diary16);
    Type("trotzdem");
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->shown.empty()) << "the user is not bothered";
    EXPECT_FALSE(Model().modified);
    // Two days: the one from MakeDiaryFile and today's with the typed word.
    EXPECT_EQ(QueryRows(diary, "SELECT count(*) FROM Diary")[0][0], "2");
}

// ---------------------------------------------------------------- zoom keys

TEST_F(SafetyNet, ZoomKeysStepThroughTheZoomList) {
    Start();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int zoom;
    };
    // Each row starts from the zoom the row before left, beginning at 100. The repeated 200 and 25
    // show that the ends of the list hold instead of wrapping round. Key_Equal counts as plus, for
    // layouts where plus needs Shift.
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 125},  {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier, 200},  {Qt::Key_Plus, Qt::ControlModifier, 200},
        {Qt::Key_0, Qt::ControlModifier, 100},     {Qt::Key_Minus, Qt::ControlModifier, 75},
        {Qt::Key_Minus, Qt::ControlModifier, 50},  {Qt::Key_Minus, Qt::ControlModifier, 25},
        {Qt::Key_Minus, Qt::ControlModifier, 25},  {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&frame->View(), step.key, step.modifiers);
        EXPECT_EQ(frame->Context().state->zoom, step.zoom);
        // The box must follow the keys, or it would show a zoom that is not in use.
        EXPECT_EQ(CMainFrame::ZoomOfIndex(frame->ZoomList().currentIndex()), step.zoom) << "the list follows";
    }
    // An empty page still has its "\r", so the text is searched for anything other than that.
    EXPECT_TRUE(DiaryText(Model()).find_first_not_of("\r") == std::string::npos) << "no key typed a character";
    EXPECT_TRUE(frame->View().hasFocus());
}

TEST_F(SafetyNet, ZoomOutsideTheListStepsToItsNeighbours) {
    // The step goes to the nearest entry in the given direction. Beyond either end there is no
    // such entry and the value stays: 300 is not pulled down to 200 by a step up, and 10 is not
    // raised to 25 by a step down.
    EXPECT_EQ(CMainFrame::NextZoom(110, 1), 125);
    EXPECT_EQ(CMainFrame::NextZoom(110, -1), 100);
    EXPECT_EQ(CMainFrame::NextZoom(300, 1), 300);
    EXPECT_EQ(CMainFrame::NextZoom(300, -1), 200);
    EXPECT_EQ(CMainFrame::NextZoom(10, -1), 10);
    // Saved before Start, so the frame begins with 110, a value that is not in the list.
    settings.SaveZoom(110);
    Start();
    QTest::keyClick(&frame->View(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(frame->Context().state->zoom, 125);
}

void Wheel(QWidget& view, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(view.width() / 2.0, view.height() / 2.0);
    // The pixel delta stays empty and delta goes into the angle delta, where Qt reports 120 for
    // one notch of a common wheel and positive values for turning away from the user.
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
}

TEST_F(SafetyNet, CtrlWheelZoomsOneStepPerNotchAndThePlainWheelStillScrolls) {
    Start();
    Wheel(frame->View(), 120, Qt::ControlModifier);
    EXPECT_EQ(frame->Context().state->zoom, 125) << "away from the user: larger";
    // Two notches in one event are two steps: 125 to 100 to 75.
    Wheel(frame->View(), -240, Qt::ControlModifier);
    EXPECT_EQ(frame->Context().state->zoom, 75) << "two notches towards the user";
    // Turns smaller than a notch, as from finer wheels, are added up: 60 changes nothing, and the
    // next 60 makes 120 and one step to 100.
    Wheel(frame->View(), 60, Qt::ControlModifier);
    EXPECT_EQ(frame->Context().state->zoom, 75) << "half a notch waits";
    Wheel(frame->View(), 60, Qt::ControlModifier);
    EXPECT_EQ(frame->Context().state->zoom, 100);
    Wheel(frame->View(), -120, Qt::NoModifier);
    EXPECT_EQ(frame->Context().state->zoom, 100);
}

// ---------------------------------------------------------------- export

class Export : public SafetyNet {
protected:
    // The file holds 1 March; 2 and 5 March are added to the open model and not saved. An export
    // that has all three days must therefore take them from the model and not from the file.
    void SetUp() override {
        MakeDiaryFile(diary, "Erster Tag");
        Start(diary16);
        // One theme number per UTF-16 unit, 17 in all with the "\r": the seven letters of
        // "Zweiter" have theme 1, the rest has theme 0.
        SetDay(Model(), MakeDayDate(2024, 3, 2),
               {ThemedRow("Zweiter — второй\r", {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
        SetDay(Model(), MakeDayDate(2024, 3, 5), {Row("Fünfter\r")});
        // Stands in for the export dialog. It first keeps what the frame proposed in seen, then
        // puts in the fixture's choices and returns true for OK. The fields are read through this
        // at each export, so a test can change them between exports.
        frame->exportDialog = [this](ExportRequest& request) {
            seen = request;
            request.scope = scope;
            request.format = format;
            request.from = from;
            request.to = to;
            return true;
        };
    }

    std::string Exported(const std::string& name) {
        dialogs->exportPaths.push_back(dir.File16(name));
        frame->OnCommand(commands::kFileExport);
        return fs::exists(dir.File(name)) ? ReadFileBytes(dir.File(name)) : "<none>";
    }

    ExportRequest seen;
    ExportRequest::Scope scope = ExportRequest::Scope::WholeDiary;
    ExportFormat format = ExportFormat::PlainText;
    // The start is later than the end on purpose; the date range test relies on it.
    DayDate from = MakeDayDate(2024, 3, 5);
    DayDate to = MakeDayDate(2024, 3, 2);
};

TEST_F(Export, WritesTheWholeDiaryAndNeverTouchesIt) {
    const std::string before = ReadFileBytes(diary);
    const std::string text = Exported("all.txt");
    // Rows end in "\r" in the model and in "\n" in the exported text.
    EXPECT_NE(text.find("Erster Tag\n"), std::string::npos);
    EXPECT_NE(text.find("Zweiter — второй\n"), std::string::npos);
    EXPECT_NE(text.find("Fünfter\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(diary), before);
    EXPECT_FALSE(Model().modified);
    EXPECT_EQ(seen.scope, ExportRequest::Scope::WholeDiary);
    EXPECT_FALSE(seen.analysisShown);
    // The range proposed to the dialog begins with the first day of the diary.
    EXPECT_EQ(seen.from, MakeDayDate(2024, 3, 1));
    // The suggestion is the diary's path with the ending of the chosen format in place of ".dry".
    EXPECT_EQ(dialogs->exportSuggested, Utf8ToUtf16(dir.File("journal.txt")));
    EXPECT_EQ(dialogs->exportFilter, strings::kExportTextFormat);
    EXPECT_EQ(dialogs->exportSuffix, "txt");
    EXPECT_TRUE(frame->View().hasFocus());
}

TEST_F(Export, ADateRangeTakesTheDaysBetweenEvenWhenPickedBackwards) {
    scope = ExportRequest::Scope::DateRange;
    format = ExportFormat::Markdown;
    // The choices are 5 March to 2 March. Put in order they cover 2 to 5 March, so both added days
    // are in and 1 March is out.
    const std::string text = Exported("range.md");
    EXPECT_EQ(text.find("Erster Tag"), std::string::npos);
    EXPECT_NE(text.find("Zweiter — второй\n"), std::string::npos);
    EXPECT_NE(text.find("Fünfter\n"), std::string::npos);
    EXPECT_EQ(text.rfind("# journal\n\n", 0), 0u) << "titled with the diary's name";
    format = ExportFormat::Html;
    EXPECT_EQ(seen.format, ExportFormat::Markdown) << "the dialog starts with the last format chosen";
    // Theme 1 of the row becomes the class "t1" with the theme's name as title, and the span ends
    // where the theme ends, after "Zweiter".
    EXPECT_NE(Exported("range.html").find("<span class=\"t1\" title=\"Urgent\">Zweiter</span>"), std::string::npos);
}

TEST_F(Export, TheAnalysisViewExportsWhatItShows) {
    // Theme 1 is on "Zweiter" alone, so the analysis has that word and neither the rest of its row
    // nor the other days.
    frame->analysisDialog = [](AnalysisRequest& request) {
        request.keyId = 1;
        return true;
    };
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    scope = ExportRequest::Scope::AnalysisView;
    const std::string text = Exported("analysis.txt");
    EXPECT_TRUE(seen.analysisShown);
    EXPECT_EQ(seen.scope, ExportRequest::Scope::AnalysisView) << "offered first while the analysis is shown";
    EXPECT_NE(text.find("Zweiter"), std::string::npos);
    EXPECT_EQ(text.find("второй"), std::string::npos);
    EXPECT_EQ(text.find("Fünfter"), std::string::npos);
    // The analysis is still open here; the chosen scope decides what is written, not the view on
    // screen.
    scope = ExportRequest::Scope::WholeDiary;
    EXPECT_NE(Exported("diary.txt").find("Fünfter"), std::string::npos) << "the diary itself, not the analysis";
    frame->OnCommand(commands::kCloseView);
}

TEST_F(Export, TheStatusBarNamesTheWrittenFileAndOpensItOrItsFolder) {
    std::vector<QUrl> opened;
    // Replaces the call that would open a program on the desktop. Returning true reports success
    // to the notice.
    frame->ExportNotice().openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_FALSE(frame->statusBar()->isVisible()) << "no status bar before an export";
    Exported("all.txt");
    // The same notice object serves later exports, so this reference is still good for the check
    // of the second file at the end.
    CExportNotice& notice = frame->ExportNotice();
    ASSERT_TRUE(frame->statusBar()->isVisible());
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.Message().text().toStdString(), "Exported to " + dir.File("all.txt"));
    notice.OpenFileButton().click();
    notice.OpenFolderButton().click();
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(dir.File("all.txt"))),
                                         QUrl::fromLocalFile(QString::fromStdString(dir.Path().string()))}));
    EXPECT_TRUE(frame->View().hasFocus());
    notice.CloseButton().click();
    EXPECT_FALSE(frame->statusBar()->isVisible());

    // A failed export names nothing; the next one written names its file.
    Exported("missing-folder/x.txt");
    EXPECT_FALSE(frame->statusBar()->isVisible());
    Exported("second.txt");
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_EQ(notice.File().toStdString(), dir.File("second.txt"));
}

// Expected texts for one language. "&" marks the access key of a button and is part of the text Qt
// returns.
struct NoticeTextsCase {
    Language language;
    const char* message;
    const char* openFile;
    const char* openFolder;
};

TEST_F(Export, TheNoticeSpeaksTheUsersLanguage) {
    for (const NoticeTextsCase& c : {NoticeTextsCase{Language::German, "Exportiert nach ", "Ö&ffnen", "&Ordner öffnen"},
                                     NoticeTextsCase{Language::Russian, "Экспортировано в ", "&Открыть",
                                                     "Открыть пап&ку"}}) {
        // The language is switched just long enough to build and show the notice, whose texts stay
        // as they were then. English is back before the checks, so that the tests after this one
        // find the language they expect.
        SetUiLanguage(c.language);
        CExportNotice notice;
        notice.Show(QStringLiteral("/x/y.md"));
        SetUiLanguage(Language::English);
        EXPECT_EQ(notice.Message().text().toStdString(), std::string(c.message) + "/x/y.md");
        EXPECT_EQ(notice.OpenFileButton().text().toStdString(), c.openFile);
        EXPECT_EQ(notice.OpenFolderButton().text().toStdString(), c.openFolder);
    }
}

TEST_F(Export, CancelledAndFailedExportsWriteNothing) {
    // An empty answer stands for Cancel in the file dialog.
    dialogs->exportPaths.push_back(std::nullopt);
    frame->OnCommand(commands::kFileExport);
    EXPECT_TRUE(dialogs->shown == std::vector<std::string>{"export dialog"});
    EXPECT_EQ(Exported("missing-folder/x.txt"), "<none>");
    EXPECT_EQ(dialogs->shown.back(), "error " + std::to_string(strings::kExportError));
    // Now the export dialog itself is cancelled. The replacement records nothing in shown, so an
    // entry there would come from a later step such as the file dialog.
    frame->exportDialog = [](ExportRequest&) { return false; };
    dialogs->shown.clear();
    frame->OnCommand(commands::kFileExport);
    EXPECT_TRUE(dialogs->shown.empty()) << "no file dialog after the export dialog was cancelled";
}

}  // namespace
}  // namespace veldrin::test

// ---------------------------------------------------------------- encrypted diaries

namespace veldrin::test {
namespace {

// The phrase typed into an encrypted diary; no file the program writes may hold it.
const std::string kSecretPhrase = "Quokka sings at noon";

// Every file under folder whose bytes hold text.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text) {
    std::vector<std::string> found;
    // A folder that was not created holds nothing; without this check the iterator would throw.
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ReadFileBytes(entry.path().string()).find(text) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// Adds an encrypted diary and a search for leaked text to the shared setup. The key belongs to the
// password "pw", so a test that opens the diary scripts that same password.
class EncryptedSafetyNet : public SafetyNet {
protected:
    void MakeEncryptedDiary(const std::string& text) {
        auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        // The key has to be set before SaveAs, which writes the file with it. The cast holds
        // because the storage was created as a DiaryFileStorage in the line above.
        static_cast<DiaryFileStorage&>(model->Storage()).SetKey(key);
        model->Reset(false, true);
        model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
        ASSERT_EQ(model->SaveAs(diary16, false), DiaryModel::kSaved);
    }

    std::vector<std::string> FilesHoldingThePhrase() {
        std::vector<std::string> found;
        // The folder of the diary is searched too, with everything below it, so files written next
        // to the diary are covered as well.
        for (const std::string& folder : {RecoveryFolder(), BackupFolder(), dir.Path().string()})
            for (const std::string& file : FilesHolding(folder, kSecretPhrase)) found.push_back(file);
        return found;
    }

    std::shared_ptr<const DiaryKey> key = CheapKey("pw");
};

TEST_F(EncryptedSafetyNet, RecoveryFilesAndBackupsOfAnEncryptedDiaryHoldNoneOfItsText) {
    MakeEncryptedDiary("Alter Eintrag");
    scripted.passwords = {"pw"};
    Start(diary16);
    ASSERT_EQ(dialogs->shown, std::vector<std::string>{"password dialog"});
    Type(QString::fromStdString(kSecretPhrase));
    ASSERT_TRUE(WaitForRecoveryFiles(1));
    // The first file may still be in the making when its name appears; waiting for a finished
    // write lets the search below look at complete files.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Recovery().Writer().WritesDone() > 0; }, 5000));
    ASSERT_TRUE(frame->WriteRecoveryNow());
    RecoverySnapshot read;
    // The key is needed to read the file back. Finding the phrase this way comes first: it proves
    // that the phrase was written, so the empty search afterwards means encryption and not a
    // missing text.
    ASSERT_TRUE(ReadRecoveryFile(RecoveryFolder() + "/" + RecoveryFiles()[0], read, key.get()));
    ASSERT_EQ(read.days.size(), 1u);
    EXPECT_NE(Utf16ToUtf8(read.days[0]->text).find(kSecretPhrase), std::string::npos);
    EXPECT_TRUE(FilesHoldingThePhrase().empty()) << ::testing::PrintToString(FilesHoldingThePhrase());

    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(frame->windowTitle().toStdString(), diary);
    const std::vector<std::string> backups = ListDatedFiles(BackupFolder(), DiaryFileKey(diary16));
    ASSERT_EQ(backups.size(), 1u);
    // The backup is a copy of the diary before the save and has to be encrypted like it.
    EXPECT_TRUE(IsEncryptedDiaryFile(BackupFolder() + "/" + backups[0]));
    // Once more after the save, so that the search covers the saved diary, its backup and a new
    // recovery file together.
    Type(QString::fromStdString(kSecretPhrase));
    ASSERT_TRUE(frame->WriteRecoveryNow());
    EXPECT_TRUE(FilesHoldingThePhrase().empty()) << ::testing::PrintToString(FilesHoldingThePhrase());
}

TEST_F(EncryptedSafetyNet, AnEncryptedRecoveryIsOfferedOnceThePasswordOpenedTheDiary) {
    MakeEncryptedDiary("Alter Eintrag");
    // Built by hand instead of with LeaveOrphan, because the snapshot needs the diary's key in
    // encryptWith before it is written.
    auto crashed = MakeModel();
    crashed->SetFileName(CanonicalFilePath(diary16));
    crashed->pages.push_back(Page(2024, 3, 1, {Row("Verlorene Wörter\r")}));
    crashed->pages[0].modified = true;
    crashed->modified = true;
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*crashed);
    snapshot.encryptWith = key;
    RecoveryStore store(RecoveryFolder());
    ASSERT_TRUE(EnsureFolder(store.Folder()));
    const std::string orphan = store.FileFor(CanonicalFilePath(diary16), "0badcafe");
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(orphan, snapshot, error)) << error;
    std::ofstream(orphan + ".lck") << "";

    scripted.passwords = {"pw"};
    scripted.restoreAnswers = {true};
    Start(diary16);
    // The order matters: the recovery is encrypted with the diary's key, which is known once the
    // password has been entered.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0], "password dialog");
    EXPECT_EQ(dialogs->shown[1].rfind("restore question", 0), 0u);
    EXPECT_NE(DiaryText(Model()).find("Verlorene Wörter"), std::string::npos);
    ASSERT_EQ(RecoveryFiles().size(), 1u);
    EXPECT_TRUE(IsEncryptedDiaryFile(RecoveryFolder() + "/" + RecoveryFiles()[0])) << "taken over, still encrypted";
}

TEST_F(EncryptedSafetyNet, TheFileMenuOffersThePasswordCommandsThatFitTheDiary) {
    // Starts with a plain diary, unlike the other tests of this fixture, so that setting a
    // password is what changes the menu.
    MakeDiaryFile(diary, "Plain words");
    Start(diary16);
    EXPECT_TRUE(frame->IsCommandEnabled(commands::kSetPassword));
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kChangePassword));
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kRemovePassword));
    EXPECT_EQ(frame->Action(commands::kSetPassword)->text(), "Set pass&word…");

    dialogs->newPasswords = {"pw"};
    frame->OnCommand(commands::kSetPassword);
    // The file is encrypted right after the command, without a separate save.
    EXPECT_TRUE(IsEncryptedDiaryFile(diary));
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kSetPassword));
    EXPECT_TRUE(frame->IsCommandEnabled(commands::kChangePassword));
    EXPECT_TRUE(frame->Action(commands::kRemovePassword)->isEnabled());
    EXPECT_TRUE(frame->View().hasFocus());

    frame->analysisDialog = [](AnalysisRequest& request) {
        request.keyId = 0;
        return true;
    };
    frame->OnCommand(commands::kFilterText);
    ASSERT_TRUE(frame->IsAnalysisOpen());
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kChangePassword)) << "the analysis has no password";
    frame->OnCommand(commands::kCloseView);
}

TEST_F(EncryptedSafetyNet, ExportingAnEncryptedDiaryWarnsFirstAndNoWritesNothing) {
    MakeEncryptedDiary("Geheim");
    scripted.passwords = {"pw"};
    Start(diary16);
    // Only the format is chosen here; the scope stays as the frame proposed it.
    frame->exportDialog = [](ExportRequest& request) {
        request.format = ExportFormat::PlainText;
        return true;
    };
    dialogs->shown.clear();
    // One answer for each of the two exports below: No, then Yes.
    dialogs->exportUnencryptedAnswers = {false, true};
    frame->OnCommand(commands::kFileExport);
    // After No the file dialog does not come up, so no path has to be scripted for the first
    // export.
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"export warning"});
    dialogs->exportPaths = {dir.File16("out.txt")};
    frame->OnCommand(commands::kFileExport);
    // The list goes on from the first export: the warning is asked again for the second one and
    // comes before the file dialog.
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"export warning", "export warning", "export dialog"}));
    EXPECT_NE(ReadFileBytes(dir.File("out.txt")).find("Geheim"), std::string::npos);
}

}  // namespace
}  // namespace veldrin::test
