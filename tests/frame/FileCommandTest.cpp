/*
 * Runs the frame's file commands against real diary files in a temporary folder and checks what
 * each leaves behind. A test usually writes a diary, opens it as the current one, changes its text
 * in memory, queues the user's answers and runs a command. It then compares the prompts shown, the
 * model in the context, the window title, the file as a separate reader finds it, the lock and the
 * remembered last file. Answers must be queued before the command runs, because a prompt without
 * one fails the test. Locks are real too, so another program instance is played by a child process
 * or a second lock object.
 */
#include "ChildProcess.h"
#include "FakeFrameTitle.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "../storage/StorageTestUtil.h"
#include "settings/SettingsStore.h"
#include "text/StringIds.h"
#include "editing/DiaryEditor.h"
#include "frame/FileCommand.h"
#include "frame/FrameFileCommands.h"
#include "model/FilePath.h"
#include "storage/DiaryBackups.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace veldrin::test {
namespace {

const std::string kSaveQuestion = "save question";
const std::string kOpenDialog = "open dialog";
const std::string kSaveDialog = "save dialog";
// Errors are recorded by text id, so the expectations do not depend on the wording or the
// language.
const std::string kSaveError = "error " + std::to_string(strings::kSaveError);
const std::string kOpenError = "error " + std::to_string(strings::kOpenError);
// The notice goes through ShowError, so it is recorded as an error although the open itself
// succeeds.
const std::string kReadOnlyNotice = "error " + std::to_string(strings::kReadOnlyNotice);
using Shown = std::vector<std::string>;

// Compares files byte for byte, which also notices a rewrite that leaves the diary's content the
// same. A missing file reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The model, the title and the last file all carry the canonical path, so expected names have to
// go through the same conversion.
std::u16string Canonical(const std::string& path) { return CanonicalFilePath(Utf8ToUtf16(path)); }

// Whether anyone, this process included, holds the diary's lock.
bool LockTaken(const std::string& path) {
    // The probe tries to take the lock itself; being refused means that someone has it. It is a
    // local object, so a lock it does get is not kept beyond this call.
    LockFile probe;
    return !probe.Acquire(path + ".lck");
}

// A frame's context wired to an editor that reports the window title, a real settings file and prompts
// that answer from a script.
class FileCommandFixture : public ::testing::Test {
protected:
    // The context starts as the program does without a file: an unnamed new diary, not modified.
    // The editor must be hooked up before any command runs, since the title is reported through
    // it.
    FileCommandFixture() : settings(QString::fromStdString(dir.File("config"))) {
        context.state = std::make_unique<EditorState>();
        context.model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
        context.model->Reset(true, true);
        context.editor = &editor;
    }

    bool Run(int kind, const std::string& path = {}) {
        return RunFileCommand(kind, context, prompts, settings, Utf8ToUtf16(path));
    }

    // A diary file with one day holding text.
    std::string WriteDiary(const std::string& name, const std::string& text) {
        // The model that writes the file is gone when this returns, and its lock with it, so a
        // test can open the diary writable straight away.
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 5, 1, {Row(text + "\r")}));
        // ASSERT cannot be used in a function that returns a value, so a failed save is recorded
        // and the test goes on.
        EXPECT_EQ(model->SaveAs(Utf8ToUtf16(dir.File(name)), false), DiaryModel::kSaved);
        return dir.File(name);
    }

    // Opens path as the current diary, as the frame does at start-up.
    void OpenCurrent(const std::string& path) {
        // A failed assertion leaves only this helper, not the calling test. Clearing the prompts
        // afterwards keeps the opening out of the test's own expectations.
        ASSERT_TRUE(Run(FileCommand::kOpenByName, path));
        ASSERT_FALSE(context.readOnly);
        prompts.shown.clear();
    }

    // Replaces the first day's text in memory the way an edit does: day and diary marked modified.
    void ChangeText(const std::string& text) {
        context.model->GetPage(0).rows = {Row(text + "\r")};
        // Without this call the rows would differ but nothing would be marked, and a save would
        // have no changed day to write.
        editor.DayEdited(0);
    }

    std::string CurrentText() const { return DayText(context.model->GetPage(0)); }

    // The first day's text as a reader of the file finds it.
    static std::string StoredText(const std::string& path) {
        // Reading a diary that is still open in the context gives a read-only open, which is fine
        // here; only a failed open counts as an error.
        int result = -1;
        auto model = OpenFileDiary(path, result);
        EXPECT_NE(result, DiaryModel::kOpenFailed) << path;
        return result == DiaryModel::kOpenFailed ? std::string() : DayText(model->GetPage(0));
    }

    std::optional<std::u16string> LastFile() const {
        std::u16string name;
        // Keeps "no last file was ever stored" apart from a stored name, so tests can check that a
        // failed command stored nothing.
        if (!settings.GetLastFile(name)) return std::nullopt;
        return name;
    }

    // The title the frame shows for the current diary.
    std::u16string ExpectedTitle() const {
        // Built from the context's state in a fixed order: name, star, read-only mark. A changed
        // diary in a read-only window gives its path followed by "* - Read only".
        std::u16string expected = context.model->hasFileName ? context.model->fileName : u"New Diary";
        if (context.model->modified) expected += u"*";
        if (context.readOnly) expected += u" - Read only";
        return expected;
    }

    // First, so that it exists before settings takes a path from it and outlives the members that
    // use files in it.
    TempDir dir;
    FakePrompts prompts;
    FakeFrameTitle title;
    SettingsStore settings;
    DiaryViewContext context;
    // Takes the context by reference, so it has to come after it.
    DiaryEditor editor{&title, nullptr, context};
};

// ---------------------------------------------------------------- the save question

struct SaveQuestionCase {
    const char* name;
    int kind;
    SaveChangesAnswer answer;
    bool result;
    const char* storedA;  // what a.dry holds afterwards
    const char* current;  // "a", "b" or "new": the diary shown afterwards
    bool modified;
    Shown shown;
    friend void PrintTo(const SaveQuestionCase& c, std::ostream* out) { *out << c.name; }
};

class SaveQuestion : public FileCommandFixture, public ::testing::WithParamInterface<SaveQuestionCase> {};

// Diary a is open with unsaved text when the command runs, and b is what the open dialog would
// return. One body covers every command and answer; the case says which diary is shown afterwards
// and what a.dry holds.
TEST_P(SaveQuestion, AnswerDecidesWhatIsSavedAndWhatIsShown) {
    const SaveQuestionCase& c = GetParam();
    const std::string a = WriteDiary("a.dry", "stored");
    const std::string b = WriteDiary("b.dry", "other");
    OpenCurrent(a);
    ChangeText("changed");
    prompts.saveAnswers = {c.answer};
    // Queued for every case, but only Open takes it; an answer that is left over is no failure.
    prompts.openPaths = {Utf8ToUtf16(b)};

    EXPECT_EQ(Run(c.kind), c.result);

    EXPECT_EQ(prompts.shown, c.shown);
    EXPECT_EQ(context.model->modified, c.modified);
    EXPECT_EQ(title.Current(), ExpectedTitle());
    const std::string current = c.current;
    if (current == "new") {
        EXPECT_FALSE(context.model->hasFileName);
        // An empty day is one empty row, which reads as a lone row end.
        EXPECT_EQ(CurrentText(), "\r");
    } else {
        EXPECT_EQ(context.model->fileName, Canonical(current == "a" ? a : b));
        // If a is still shown, its text in memory is the changed one whatever the answer was; only
        // the file tells whether it was saved.
        EXPECT_EQ(CurrentText(), current == "a" ? "changed\r" : "other\r");
    }
    EXPECT_EQ(StoredText(a), c.storedA);
    // The lock follows the shown diary: held as long as a stays, let go once another takes its
    // place.
    EXPECT_EQ(LockTaken(a), current == "a");
}

using Answer = SaveChangesAnswer;
// For example, CloseNo succeeds with a.dry still holding "stored" and the changed text still in
// memory, yet the diary no longer counts as modified. OpenCancel never reaches the open dialog, so
// its list ends with the question.
INSTANTIATE_TEST_SUITE_P(
    FileCommand, SaveQuestion,
    ::testing::Values(
        SaveQuestionCase{"NewYes", FileCommand::kNew, Answer::Yes, true, "changed\r", "new", false, {kSaveQuestion}},
        SaveQuestionCase{"NewNo", FileCommand::kNew, Answer::No, true, "stored\r", "new", false, {kSaveQuestion}},
        SaveQuestionCase{"NewCancel", FileCommand::kNew, Answer::Cancel, false, "stored\r", "a", true, {kSaveQuestion}},
        SaveQuestionCase{"OpenYes", FileCommand::kOpen, Answer::Yes, true, "changed\r", "b", false,
                         {kSaveQuestion, kOpenDialog}},
        SaveQuestionCase{"OpenNo", FileCommand::kOpen, Answer::No, true, "stored\r", "b", false,
                         {kSaveQuestion, kOpenDialog}},
        SaveQuestionCase{"OpenCancel", FileCommand::kOpen, Answer::Cancel, false, "stored\r", "a", true,
                         {kSaveQuestion}},
        SaveQuestionCase{"CloseYes", FileCommand::kCloseCheck, Answer::Yes, true, "changed\r", "a", false,
                         {kSaveQuestion}},
        SaveQuestionCase{"CloseNo", FileCommand::kCloseCheck, Answer::No, true, "stored\r", "a", false,
                         {kSaveQuestion}},
        SaveQuestionCase{"CloseCancel", FileCommand::kCloseCheck, Answer::Cancel, false, "stored\r", "a", true,
                         {kSaveQuestion}}),
    [](const ::testing::TestParamInfo<SaveQuestionCase>& info) { return std::string(info.param.name); });

struct AskingFlow {
    const char* name;
    int kind;
    friend void PrintTo(const AskingFlow& c, std::ostream* out) { *out << c.name; }
};

class FlowWithSaveQuestion : public FileCommandFixture, public ::testing::WithParamInterface<AskingFlow> {};

TEST_P(FlowWithSaveQuestion, UnmodifiedDiaryIsNotAskedAbout) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    prompts.openPaths = {std::nullopt};
    // The result is not compared, because it differs: Open is cancelled in its dialog while the
    // other two go through.
    Run(GetParam().kind);
    EXPECT_EQ(std::count(prompts.shown.begin(), prompts.shown.end(), kSaveQuestion), 0);
}

// The fixture's new diary has no file name, so Yes leads on to the save dialog, and the folder
// chosen there does not exist. Every step after the failed save must be dropped, or the words
// would be lost.
TEST_P(FlowWithSaveQuestion, YesWithAFailingSaveAbandonsTheFlow) {
    ChangeText("never saved");
    DiaryModel* const before = context.model.get();
    prompts.saveAnswers = {Answer::Yes};
    prompts.savePaths = {Utf8ToUtf16(dir.File("no-such-folder/x.dry"))};

    EXPECT_FALSE(Run(GetParam().kind));

    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveDialog, kSaveError}));
    // The same object, not just an equal one: the diary must not have been replaced and rebuilt.
    EXPECT_EQ(context.model.get(), before);
    EXPECT_TRUE(context.model->modified);
    EXPECT_FALSE(context.model->hasFileName);
    EXPECT_EQ(CurrentText(), "never saved\r");
    EXPECT_EQ(LastFile(), std::nullopt);
}

// Cancelling the save dialog after Yes counts as not saved, so the command stops just as after a
// failure, only without an error message.
TEST_P(FlowWithSaveQuestion, YesWithSaveAsCancelledAbandonsTheFlow) {
    ChangeText("never saved");
    DiaryModel* const before = context.model.get();
    prompts.saveAnswers = {Answer::Yes};
    prompts.savePaths = {std::nullopt};

    EXPECT_FALSE(Run(GetParam().kind));

    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveDialog}));
    EXPECT_EQ(context.model.get(), before);
    EXPECT_TRUE(context.model->modified);
}

// These are the commands that would drop the current diary, so each has to ask first.
INSTANTIATE_TEST_SUITE_P(FileCommand, FlowWithSaveQuestion,
                         ::testing::Values(AskingFlow{"New", FileCommand::kNew}, AskingFlow{"Open", FileCommand::kOpen},
                                           AskingFlow{"CloseCheck", FileCommand::kCloseCheck}),
                         [](const ::testing::TestParamInfo<AskingFlow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- new and open

using FileCommands = FileCommandFixture;

// The old diary is unmodified, so it is replaced without a question.
TEST_F(FileCommands, NewGivesTodaysPageAndTheDefaultThemes) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    ASSERT_TRUE(LockTaken(a));

    EXPECT_TRUE(Run(FileCommand::kNew));

    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(context.model->PageCount(), 1);
    EXPECT_EQ(context.model->GetPage(0).date, Today());
    EXPECT_EQ(context.model->ThemeCount(), 3);
    EXPECT_EQ(title.Current(), u"New Diary");
    EXPECT_FALSE(LockTaken(a));  // the replaced diary let go of its file
}

// Read-only belongs to the window here, not to the diary: New keeps it, while opening a diary sets
// it afresh.
TEST_F(FileCommands, NewWhileReadOnlyStaysReadOnly) {
    context.readOnly = true;
    EXPECT_TRUE(Run(FileCommand::kNew));
    EXPECT_TRUE(context.readOnly);
    EXPECT_EQ(title.Current(), u"New Diary - Read only");
}

// Comparing the pointer shows that the model was not even replaced by an equal one.
TEST_F(FileCommands, OpenCancelledInTheDialogKeepsTheDiary) {
    DiaryModel* const before = context.model.get();
    prompts.openPaths = {std::nullopt};
    EXPECT_FALSE(Run(FileCommand::kOpen));
    EXPECT_EQ(prompts.shown, (Shown{kOpenDialog}));
    EXPECT_EQ(context.model.get(), before);
}

TEST_F(FileCommands, OpenShowsTheChosenDiaryWritable) {
    const std::string b = WriteDiary("b.dry", "other");
    // Starts read-only on purpose, to show that opening a free diary makes the window writable
    // again.
    context.readOnly = true;
    prompts.openPaths = {Utf8ToUtf16(b)};

    EXPECT_TRUE(Run(FileCommand::kOpen));

    EXPECT_EQ(prompts.shown, (Shown{kOpenDialog}));
    EXPECT_FALSE(context.readOnly);
    EXPECT_EQ(CurrentText(), "other\r");
    EXPECT_EQ(title.Current(), Canonical(b));
    EXPECT_TRUE(LockTaken(b));
    EXPECT_EQ(LastFile(), std::nullopt);  // only saving names the last file
}

TEST_F(FileCommands, FileDialogsStartBesideTheShownDiary) {
    prompts.savePaths = {std::nullopt};
    EXPECT_FALSE(Run(FileCommand::kSaveAs));
    // An empty name, not a missing one: the dialog was asked and was told that there is no current
    // file.
    EXPECT_EQ(prompts.dialogStartedBeside, u"");  // a new diary has no file yet

    const std::string b = WriteDiary("b.dry", "other");
    // The first open takes b, and the second is cancelled but must already start beside b.
    prompts.openPaths = {Utf8ToUtf16(b), std::nullopt};
    ASSERT_TRUE(Run(FileCommand::kOpen));
    EXPECT_FALSE(Run(FileCommand::kOpen));
    EXPECT_EQ(prompts.dialogStartedBeside, Canonical(b));
    prompts.savePaths = {std::nullopt};
    EXPECT_FALSE(Run(FileCommand::kSaveAs));
    EXPECT_EQ(prompts.dialogStartedBeside, Canonical(b));
}

// A diary another program wrote with theme ids 0, 3 and 7: the load numbers them 0, 1, 2.
TEST_F(FileCommands, AMendedDiaryIsStoredWholeAtTheFirstSaveButAsksNothingOnClose) {
    const std::string foreign = dir.File("foreign.dry");
    RunSqliteTool(foreign,
                  "CREATE TABLE Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, "
                  "PRIMARY KEY(curday ASC, code ASC));"
                  "CREATE TABLE KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC));"
                  "INSERT INTO KeyGroups VALUES (0,'Main text',0),(3,'Three',3),(7,'Seven',5);"
                  "INSERT INTO Diary VALUES('2024-03-05',1,'a',3),('2024-03-05',2,'b'||char(13),7);"
                  "INSERT INTO Diary VALUES('2024-03-06',1,'c'||char(13),3);");
    // The helper also asserts that the diary opens writable, so the renumbering alone does not
    // make it read-only.
    OpenCurrent(foreign);
    EXPECT_EQ(title.Current(), Canonical(foreign));
    // The renumbering is the program's own doing and not the user's, so closing must not ask about
    // it.
    EXPECT_TRUE(Run(FileCommand::kCloseCheck));
    EXPECT_TRUE(prompts.shown.empty());

    ASSERT_TRUE(Run(FileCommand::kSave));
    int result = -1;
    auto reopened = OpenFileDiary(foreign, result);
    ASSERT_EQ(result, DiaryModel::kOpenReadOnly);  // the diary is still open in the context
    ASSERT_EQ(reopened->PageCount(), 2);
    // Theme 3 has become 1 and theme 7 has become 2. Rows and themes have to be renumbered
    // together, or a row's number would name no stored theme.
    EXPECT_EQ(DayThemes(reopened->GetPage(0)), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(DayThemes(reopened->GetPage(1)), (std::vector<int>{1, 1}));
    EXPECT_EQ(reopened->keyGroups[1].name, u"Three");
    EXPECT_EQ(reopened->keyGroups[2].name, u"Seven");
}

TEST_F(FileCommands, ADiaryWhoseNameIsNotUtf8OpensAndSavesUnderThatName) {
    // The byte E4 followed by a dot is not valid UTF-8, so the name cannot go through the usual
    // conversion and back.
    const std::string latin1 = dir.File("tagebuch\xE4.dry");
    auto stored = NewFileDiary();
    stored->pages.push_back(Page(2024, 5, 1, {Row("Grüße\r")}));
    ASSERT_EQ(stored->SaveAs(FileNameFromBytes(latin1), false), DiaryModel::kSaved);
    // Lets go of the lock; otherwise the open below would find the diary in use.
    stored.reset();

    // Run would convert the path from UTF-8 and spoil the name, so the command is called directly.
    ASSERT_TRUE(RunFileCommand(FileCommand::kOpenByName, context, prompts, settings, FileNameFromBytes(latin1)));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(CurrentText(), "Grüße\r");
    ChangeText("changed");
    ASSERT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(StoredText(latin1), "changed\r");
    ASSERT_TRUE(LastFile());
    EXPECT_EQ(FileNameToBytes(*LastFile()), latin1);
    // The whole folder is listed to show that the save made no second file under another spelling.
    // The lock file is there because the diary is still open.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"config", "tagebuch\xE4.dry", "tagebuch\xE4.dry.lck"}));
}

// The current diary may be given up only once the new one has been read. Here one file is no diary
// and the other does not exist, and both must leave everything as it was.
TEST_F(FileCommands, FailedOpenKeepsTheDiaryItsLockAndTheTitle) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    ChangeText("changed");
    const std::u16string titleBefore = title.Current();
    DiaryModel* const before = context.model.get();
    const std::string garbage = dir.File("garbage.dry");
    std::ofstream(garbage) << "this is not a diary";

    for (const std::string& path : {garbage, dir.File("missing.dry")}) {
        SCOPED_TRACE(path);
        prompts.shown.clear();
        // Answering No does not clear the modified mark when the open fails, so the second round
        // is asked again and needs its own answer.
        prompts.saveAnswers = {Answer::No};
        prompts.openPaths = {Utf8ToUtf16(path)};

        EXPECT_FALSE(Run(FileCommand::kOpen));

        EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kOpenDialog, kOpenError}));
        EXPECT_EQ(context.model.get(), before);
        EXPECT_EQ(CurrentText(), "changed\r");
        EXPECT_TRUE(context.model->Storage().IsLocked());
        EXPECT_TRUE(LockTaken(a));
        EXPECT_EQ(title.Current(), titleBefore);
    }
    // SQLite creates a missing database when it opens one by default, so a failed open could leave
    // an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.dry")));
}

TEST_F(FileCommands, DiaryHeldByAnotherProcessOpensReadOnlyWithTheNotice) {
    const std::string b = WriteDiary("b.dry", "other");
    // A real second process, so the lock is seen as another running program would hold it. It
    // signals only once it has the diary writable, and then sleeps, holding the lock while the
    // test runs.
    ChildProcess holder([&] {
        int result = -1;
        auto model = OpenFileDiary(b, result);
        if (result != DiaryModel::kOpenWritable) return 1;
        ChildProcess::SignalReady();
        pause();
        return 0;
    });
    ASSERT_TRUE(holder.WaitUntilReady());

    EXPECT_TRUE(Run(FileCommand::kOpenByName, b));

    EXPECT_EQ(prompts.shown, (Shown{kReadOnlyNotice}));
    EXPECT_TRUE(context.readOnly);
    EXPECT_EQ(CurrentText(), "other\r");
    // The window shows the diary without a lock of its own, so it takes nothing from the holder.
    EXPECT_FALSE(context.model->Storage().IsLocked());
    EXPECT_EQ(title.Current(), Canonical(b) + u" - Read only");
}

// The lock is refused even to a second holder in the same process, so a plain reopen would end up
// read-only. The new model has to take the lock over from the one it replaces.
TEST_F(FileCommands, ReopeningTheOpenDiaryTakesOverItsLock) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);

    EXPECT_TRUE(Run(FileCommand::kOpenByName, a));

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(context.readOnly);
    EXPECT_TRUE(context.model->Storage().IsLocked());
    EXPECT_TRUE(LockTaken(a));
    EXPECT_EQ(title.Current(), Canonical(a));

    // A save shows that the lock taken over really serves for writing.
    ChangeText("saved again");
    EXPECT_TRUE(Run(FileCommand::kSave));
    EXPECT_EQ(StoredText(a), "saved again\r");
}

// The other side of taking over the lock: if the file cannot be read, the lock has to stay with,
// or go back to, the diary that remains open.
TEST_F(FileCommands, FailedReopenLeavesTheLockWithTheOpenDiary) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    DiaryModel* const before = context.model.get();
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the command runs.
    std::ofstream(a, std::ios::trunc) << "overwritten by something else";

    EXPECT_FALSE(Run(FileCommand::kOpenByName, a));

    EXPECT_EQ(prompts.shown, (Shown{kOpenError}));
    EXPECT_EQ(context.model.get(), before);
    EXPECT_TRUE(context.model->Storage().IsLocked());
    EXPECT_TRUE(LockTaken(a));
    EXPECT_FALSE(context.readOnly);
}

TEST_F(FileCommands, OpenLastFile) {
    // Nothing stored yet is no error: the command fails silently, as on a first start. A stored
    // name whose file has gone is reported.
    EXPECT_FALSE(Run(FileCommand::kOpenLastFile));
    EXPECT_TRUE(prompts.shown.empty());

    settings.SetLastFile(Utf8ToUtf16(dir.File("gone.dry")));
    EXPECT_FALSE(Run(FileCommand::kOpenLastFile));
    EXPECT_EQ(prompts.shown, (Shown{kOpenError}));

    const std::string b = WriteDiary("b.dry", "other");
    settings.SetLastFile(Canonical(b));
    prompts.shown.clear();
    EXPECT_TRUE(Run(FileCommand::kOpenLastFile));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(CurrentText(), "other\r");
}

TEST_F(FileCommands, UnknownKindDoesNothing) {
    // The diary is modified so that a number wrongly taken for New, Open or the close check would
    // show up as a save question.
    ChangeText("changed");
    for (const int kind : {-1, 7, 100}) {
        EXPECT_FALSE(Run(kind)) << kind;
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(context.model->modified);
}

// ---------------------------------------------------------------- save and save as

TEST_F(FileCommands, SaveWritesTheChangedDayAndNamesTheLastFile) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    ChangeText("changed");

    EXPECT_TRUE(Run(FileCommand::kSave));

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(StoredText(a), "changed\r");
    EXPECT_FALSE(context.model->modified);
    EXPECT_EQ(title.Current(), Canonical(a));
    EXPECT_EQ(LastFile(), Canonical(a));
}

// Save on an unnamed diary has to ask for a name, and from then on everything goes by the chosen
// one: model, title, last file and the file itself.
TEST_F(FileCommands, SaveWithoutAFileNameRunsSaveAs) {
    ChangeText("first words");
    const std::string c = dir.File("c.dry");
    prompts.savePaths = {Utf8ToUtf16(c)};

    EXPECT_TRUE(Run(FileCommand::kSave));

    EXPECT_EQ(prompts.shown, (Shown{kSaveDialog}));
    EXPECT_EQ(context.model->fileName, Canonical(c));
    EXPECT_FALSE(context.model->modified);
    EXPECT_EQ(title.Current(), Canonical(c));
    EXPECT_EQ(LastFile(), Canonical(c));
    EXPECT_EQ(StoredText(c), "first words\r");
}

TEST_F(FileCommands, SaveAsCancelledWritesNothing) {
    ChangeText("first words");
    // Stored beforehand, so the check below tells "left alone" from "never set".
    settings.SetLastFile(u"/somewhere/previous.dry");
    prompts.savePaths = {std::nullopt};

    EXPECT_FALSE(Run(FileCommand::kSaveAs));

    EXPECT_EQ(prompts.shown, (Shown{kSaveDialog}));
    EXPECT_TRUE(context.model->modified);
    EXPECT_FALSE(context.model->hasFileName);
    EXPECT_EQ(LastFile(), u"/somewhere/previous.dry");
}

// The old file keeps its last saved text, because the changes go only to the new name. The lock
// moves along, which leaves the old file free for others.
TEST_F(FileCommands, SaveAsMovesTheDiaryAndTheLastFileToTheNewName) {
    const std::string a = WriteDiary("a.dry", "stored");
    OpenCurrent(a);
    ChangeText("moved");
    const std::string e = dir.File("e.dry");
    prompts.savePaths = {Utf8ToUtf16(e)};

    EXPECT_TRUE(Run(FileCommand::kSaveAs));

    EXPECT_EQ(LastFile(), Canonical(e));
    EXPECT_EQ(context.model->fileName, Canonical(e));
    EXPECT_EQ(title.Current(), Canonical(e));
    EXPECT_EQ(StoredText(e), "moved\r");
    EXPECT_EQ(StoredText(a), "stored\r");
    EXPECT_TRUE(LockTaken(e));
    EXPECT_FALSE(LockTaken(a));
}

TEST_F(FileCommands, SaveAsToADiaryInUseFailsAndChangesNothing) {
    const std::string a = WriteDiary("a.dry", "stored");
    const std::string d = WriteDiary("d.dry", "someone else's");
    OpenCurrent(a);
    ChangeText("changed");
    settings.SetLastFile(u"/somewhere/previous.dry");
    // A second lock object plays the other instance; it need not be another process for the lock
    // to be refused.
    LockFile otherInstance;
    ASSERT_TRUE(otherInstance.Acquire(d + ".lck"));
    prompts.savePaths = {Utf8ToUtf16(d)};

    EXPECT_FALSE(Run(FileCommand::kSaveAs));

    EXPECT_EQ(prompts.shown, (Shown{kSaveDialog, kSaveError}));
    EXPECT_EQ(context.model->fileName, Canonical(a));
    EXPECT_TRUE(context.model->modified);
    // The refused move must not cost the diary the lock on its own file.
    EXPECT_TRUE(context.model->Storage().IsLocked());
    EXPECT_EQ(LastFile(), u"/somewhere/previous.dry");
    EXPECT_EQ(StoredText(d), "someone else's\r");
}

// A diary opened read-only while another process held it: once that process has gone, the lock is free,
// but the copy shown here is stale and must not overwrite what the other instance saved.
class ReadOnlyDiary : public FileCommandFixture {
protected:
    void SetUp() override {
        b = WriteDiary("b.dry", "other");
        {
            // The holder lives only inside this block. The diary is opened read-only while it
            // runs, and by the time a test body starts the holder has gone and the lock is free.
            ChildProcess holder([&] {
                int result = -1;
                auto model = OpenFileDiary(b, result);
                if (result != DiaryModel::kOpenWritable) return 1;
                ChildProcess::SignalReady();
                pause();
                return 0;
            });
            ASSERT_TRUE(holder.WaitUntilReady());
            ASSERT_TRUE(Run(FileCommand::kOpenByName, b));
            ASSERT_TRUE(context.readOnly);
        }
        prompts.shown.clear();
        context.model->MarkAllModified();  // as a theme change would
        // Taken last, as the state that no command in these tests may change.
        bytes = ReadBytes(b);
    }

    std::string b;
    std::string bytes;
};

TEST_F(ReadOnlyDiary, SaveNeverWrites) {
    EXPECT_FALSE(Run(FileCommand::kSave));
    EXPECT_EQ(prompts.shown, (Shown{kSaveError}));
    EXPECT_EQ(ReadBytes(b), bytes);
    EXPECT_TRUE(context.model->modified);
    // The lock is free, so the save was refused because the window is read-only and not because
    // someone held the file.
    EXPECT_FALSE(LockTaken(b));
    EXPECT_EQ(LastFile(), std::nullopt);
}

// Yes cannot be carried out here, so the close check fails and the user sees why. No is then the
// way to close, and it succeeds without touching the file.
TEST_F(ReadOnlyDiary, YesToTheSaveQuestionIsARefusedSaveAndKeepsTheWindowOpen) {
    prompts.saveAnswers = {Answer::Yes};
    EXPECT_FALSE(Run(FileCommand::kCloseCheck));
    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveError}));
    EXPECT_EQ(ReadBytes(b), bytes);
    EXPECT_TRUE(context.model->modified);

    prompts.shown.clear();
    prompts.saveAnswers = {Answer::No};
    EXPECT_TRUE(Run(FileCommand::kCloseCheck));
    EXPECT_EQ(ReadBytes(b), bytes);
}

// Writing elsewhere harms nobody, so Save As is allowed even here. The window keeps its read-only
// state although the diary now has a file of its own.
TEST_F(ReadOnlyDiary, SaveAsWritesAnotherFileAndTheWindowStaysReadOnly) {
    const std::string f = dir.File("f.dry");
    prompts.savePaths = {Utf8ToUtf16(f)};

    EXPECT_TRUE(Run(FileCommand::kSaveAs));

    EXPECT_EQ(StoredText(f), "other\r");
    EXPECT_EQ(ReadBytes(b), bytes);
    EXPECT_TRUE(context.readOnly);
    EXPECT_EQ(LastFile(), Canonical(f));
    EXPECT_EQ(title.Current(), Canonical(f) + u" - Read only");
}

// ---------------------------------------------------------------- a dropped diary, and the backups

TEST_F(FileCommands, ADroppedDiaryOpensAfterTheSaveQuestionAsOpenAsks) {
    const std::string a = WriteDiary("a.dry", "stored");
    const std::string b = WriteDiary("b.dry", "other");
    OpenCurrent(a);
    ChangeText("changed");
    prompts.saveAnswers = {Answer::Cancel};
    EXPECT_FALSE(Run(FileCommand::kOpenAfterQuestion, b));
    EXPECT_EQ(CurrentText(), "changed\r");
    EXPECT_TRUE(context.model->modified);

    prompts.saveAnswers = {Answer::No};
    EXPECT_TRUE(Run(FileCommand::kOpenAfterQuestion, b));
    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(context.model->fileName, Canonical(b));
    EXPECT_FALSE(context.readOnly);
    EXPECT_EQ(StoredText(a), "stored\r");
    EXPECT_TRUE(LockTaken(b));
    EXPECT_FALSE(LockTaken(a));
}

TEST_F(FileCommands, ADroppedNameThatIsNotUtf8OpensThatFile) {
    const std::string name = dir.File("tagebuch\xE4.dry");
    const std::string made = WriteDiary("made.dry", "alt");
    // The file is written under a plain name first and renamed on disk, because WriteDiary takes
    // its names as UTF-8.
    std::filesystem::rename(made, name);
    ASSERT_TRUE(RunFileCommand(FileCommand::kOpenAfterQuestion, context, prompts, settings, FileNameFromBytes(name)));
    EXPECT_EQ(FileNameToBytes(context.model->fileName), name);
    EXPECT_EQ(CurrentText(), "alt\r");
}

// A backup of a.dry as the first save of a session leaves it, and what is left beside it.
class DiaryBackupFlows : public FileCommandFixture {
protected:
    // The copy is made before the diary is opened and changed, which gives three different states:
    // "as it was" in the backup and in a.dry, and "changed since" in memory only.
    void SetUp() override {
        a = WriteDiary("a.dry", "as it was");
        DiaryBackups backups(dir.File("backups"));
        ASSERT_TRUE(backups.BeforeOverwrite(Canonical(a)));
        backup = backups.LastCopy();
        bytes = ReadBytes(backup);
        OpenCurrent(a);
        ChangeText("changed since");
    }

    std::vector<std::string> BackupFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.File("backups")))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string a;
    std::string backup;
    std::string bytes;
};

// A backup is there to be read: it opens without a lock, and even a forced save must leave its
// bytes alone.
TEST_F(DiaryBackupFlows, ABackupOpensReadOnlyAfterTheSaveQuestionAndIsNeverWritten) {
    prompts.saveAnswers = {Answer::Cancel};
    EXPECT_FALSE(Run(FileCommand::kOpenBackup, backup));
    EXPECT_EQ(CurrentText(), "changed since\r");

    prompts.saveAnswers = {Answer::No};
    EXPECT_TRUE(Run(FileCommand::kOpenBackup, backup));
    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveQuestion}));
    EXPECT_TRUE(context.readOnly);
    EXPECT_EQ(CurrentText(), "as it was\r");
    EXPECT_EQ(title.Current(), Canonical(backup) + u" - Read only");
    EXPECT_FALSE(LockTaken(a)) << "the diary it replaced let go of its file";
    EXPECT_FALSE(LockTaken(backup));
    EXPECT_EQ(BackupFolderEntries().size(), 1u) << "no lock file in the backup folder";

    // Gives the save something to write, so that its failure comes from the read-only window.
    context.model->MarkAllModified();
    EXPECT_FALSE(Run(FileCommand::kSave));
    EXPECT_EQ(ReadBytes(backup), bytes);
    EXPECT_EQ(StoredText(a), "as it was\r");
}

// The backup itself is never the diary being edited: its content goes to a new file, and that file
// is shown, locked, writable and remembered as the last one.
TEST_F(DiaryBackupFlows, ABackupIsRestoredAsTheNewFileChosenAndShownThere) {
    const std::string restored = dir.File("restored.dry");
    prompts.saveAnswers = {Answer::No};
    prompts.savePaths = {Utf8ToUtf16(restored)};

    EXPECT_TRUE(Run(FileCommand::kRestoreBackup, backup));

    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveDialog}));
    // The dialog starts beside the diary that was open, not in the backup folder.
    EXPECT_EQ(*prompts.dialogStartedBeside, Canonical(a));
    EXPECT_EQ(StoredText(restored), "as it was\r");
    EXPECT_EQ(context.model->fileName, Canonical(restored));
    EXPECT_FALSE(context.readOnly);
    EXPECT_FALSE(context.model->modified);
    EXPECT_TRUE(LockTaken(restored));
    EXPECT_FALSE(LockTaken(a));
    EXPECT_EQ(LastFile(), Canonical(restored));
    EXPECT_EQ(ReadBytes(backup), bytes);
    EXPECT_EQ(title.Current(), Canonical(restored));
}

TEST_F(DiaryBackupFlows, RestoringOverTheOpenDiaryIsRefusedAndACancelledDialogChangesNothing) {
    const std::string before = ReadBytes(a);
    prompts.saveAnswers = {Answer::No, Answer::No};
    // The first run picks the open diary itself and is refused with its own message; the second is
    // cancelled in the dialog.
    prompts.savePaths = {Utf8ToUtf16(a), std::nullopt};

    EXPECT_FALSE(Run(FileCommand::kRestoreBackup, backup));
    EXPECT_FALSE(Run(FileCommand::kRestoreBackup, backup));

    const std::string refused = "error " + std::to_string(strings::kRestoreOverOpenDiary);
    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kSaveDialog, refused, kSaveQuestion, kSaveDialog}));
    EXPECT_EQ(ReadBytes(a), before);
    EXPECT_EQ(context.model->fileName, Canonical(a));
    // The save question was answered No both times, and still the unsaved text stays, because
    // nothing took the diary's place.
    EXPECT_EQ(CurrentText(), "changed since\r");
    EXPECT_TRUE(context.model->modified);
    EXPECT_TRUE(LockTaken(a));
}

TEST_F(DiaryBackupFlows, ABackupThatCannotBeReadIsAnOpenErrorAndChangesNothing) {
    { std::ofstream(backup, std::ios::trunc) << "damaged"; }
    prompts.saveAnswers = {Answer::No, Answer::No};
    EXPECT_FALSE(Run(FileCommand::kOpenBackup, backup));
    EXPECT_FALSE(Run(FileCommand::kRestoreBackup, backup));
    // The restore ends before its save dialog: the backup is read first, so nobody is asked for a
    // name for a copy that cannot be made. No save path is queued, so a dialog would fail the
    // test.
    EXPECT_EQ(prompts.shown, (Shown{kSaveQuestion, kOpenError, kSaveQuestion, kOpenError}));
    EXPECT_EQ(CurrentText(), "changed since\r");
    EXPECT_EQ(context.model->fileName, Canonical(a));
}

// ---------------------------------------------------------------- the view's way in, and the version notice

TEST_F(FileCommands, FrameRunnerRunsTheCommandOnTheFramesContext) {
    const std::string b = WriteDiary("b.dry", "other");
    // The view reaches the commands through this runner, which supplies the context, prompts and
    // settings of the frame; the caller gives only a number and a path.
    FrameFileCommands runner(context, prompts, settings);
    EXPECT_TRUE(runner.RunFileCommand(FileCommandRunner::kOpenByName, Utf8ToUtf16(b)));
    EXPECT_EQ(CurrentText(), "other\r");
    // A number that is no command is refused here too.
    EXPECT_FALSE(runner.RunFileCommand(FileCommandRunner::kCloseCheck + 2, {}));
}

// Version 1 alone is silent. Anything below it, negative numbers included, counts as older and
// anything above it as newer, however far away.
TEST(VersionNotice, OnlyAnotherVersionIsReported) {
    const std::string older = "information " + std::to_string(strings::kOlderVersionNotice);
    const std::string newer = "information " + std::to_string(strings::kNewerVersionNotice);
    const std::vector<std::pair<int, Shown>> cases = {
        {-3, {older}}, {0, {older}}, {1, {}}, {2, {newer}}, {17, {newer}}};
    for (const auto& [version, expected] : cases) {
        // Fresh prompts for each version, so one round's message cannot count for the next.
        FakePrompts prompts;
        ShowVersionNotice(prompts, version);
        EXPECT_EQ(prompts.shown, expected) << "version " << version;
    }
}

}  // namespace
}  // namespace veldrin::test
