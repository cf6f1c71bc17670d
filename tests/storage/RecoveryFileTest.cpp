// Recovery files: what a snapshot of unsaved changes holds, the file it is written to and read back
// from, and how recovered changes go into a diary.
#include "ChildProcess.h"
#include "DiaryGenerator.h"
#include "StorageTestUtil.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/RecoveryFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// A diary of three days with a themed paragraph, as loaded: nothing modified.
std::unique_ptr<DiaryModel> SavedDiary() {
    // The tests address these days by index: 0, 1 and 2 are 1, 2 and 3 March. In the second, the
    // twelve theme ids match its twelve characters one to one: six letters in theme 0, the space
    // and "день" in theme 1, and the "\r" in theme 0.
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 3, 1, {Row("Erster Tag\r")}));
    model->pages.push_back(Page(2024, 3, 2, {ThemedRow("Второй день\r", {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0})}));
    model->pages.push_back(Page(2024, 3, 3, {Row("Third day\r")}));
    return model;
}

// The unsaved changes of a session: day 2 rewritten, day 3 erased, day 5 new and emptied again, a theme
// renamed.
void ChangeIt(DiaryModel& model) {
    // The first row has no "\r", so both rows form one wrapped paragraph, "Grüße, мир\r". Its
    // themes run 2 for five characters, 0 for two and 1 for four; the tests on runs and themes
    // count on exactly this split.
    model.pages[1].rows = {ThemedRow("Grüße, ", {2, 2, 2, 2, 2, 0, 0}), Row("мир\r", 1)};
    model.pages[1].modified = true;
    // Erasing from the vector records nothing about the day, so the next line enters it in
    // deletedDays by hand. Without that entry, 3 March would be gone from the pages but would not
    // be known as erased.
    model.pages.erase(model.pages.begin() + 2);
    model.deletedDays.insert(MakeDayDate(2024, 3, 3));
    model.AddPage(MakeDayDate(2024, 3, 5));
    // back() is the day just added because 5 March is later than the days still in the diary. The
    // page gets no text, so it stands for a day that was changed but is empty.
    model.pages.back().modified = true;
    model.keyGroups[1].name = u"Wichtig";
    model.modified = true;
}

// Returns "<missing>" unless exactly one row has the key, so an absent or duplicated key can be
// told from a key stored with an empty value. The key goes into the SQL unescaped, so it must hold
// no quote.
std::string InfoValue(const std::string& path, const std::string& key) {
    const SqlRows rows = QueryRows(path, "SELECT strval FROM DiaryInfo WHERE keyid = '" + key + "'");
    return rows.size() == 1 ? rows[0][0] : "<missing>";
}

class RecoveryFileTest : public ::testing::Test {
protected:
    // Declared before path, whose initializer calls dir.File(): members are initialized in the
    // order of declaration. GoogleTest builds a new fixture for each test, so the tests that count
    // the folder's entries start from a folder of their own.
    TempDir dir;
    std::string path = dir.File("journal-1a2b3c4d-42-0badcafe.dry");
};

TEST_F(RecoveryFileTest, SnapshotHoldsOnlyTheUnsavedChanges) {
    auto model = SavedDiary();
    model->SetFileName(u"/home/user/journal.dry");
    ChangeIt(*model);
    const RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    EXPECT_EQ(snapshot.diaryFileName, u"/home/user/journal.dry");
    // Two days are expected: the rewritten 2 March and the emptied 5 March. 1 March was not
    // touched, and 3 March shows up in deletedDays instead.
    ASSERT_EQ(snapshot.days.size(), 2u);
    EXPECT_EQ(snapshot.days[0]->date, MakeDayDate(2024, 3, 2));
    EXPECT_EQ(snapshot.days[0]->text, u"Grüße, мир\r");
    // A run is the offset where it begins and its theme, and it lasts until the next one. "Grüße"
    // starts at 0 in theme 2, ", " at 5 in theme 0 and "мир\r" at 7 in theme 1; the row break at 7
    // leaves no trace of its own in the text.
    EXPECT_EQ(snapshot.days[0]->runs, (std::vector<std::pair<int, int>>{{0, 2}, {5, 0}, {7, 1}}));
    // An emptied day stays among the changed days as an empty page. It must not be mixed up with
    // an erased day, which has no page.
    EXPECT_TRUE(snapshot.days[1]->ToPage().IsEmptyPage());
    EXPECT_EQ(snapshot.deletedDays, (std::set<DayDate>{MakeDayDate(2024, 3, 3)}));
    EXPECT_EQ(snapshot.keyGroups.at(1).name, u"Wichtig");
    EXPECT_EQ(snapshot.writerPid, static_cast<int>(getpid()));
    // The clock is read again here, later than in the snapshot, so the times are compared with
    // five seconds of tolerance.
    EXPECT_NEAR(static_cast<double>(snapshot.takenAt), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST_F(RecoveryFileTest, ANewDiaryIsRecordedWithoutAFileName) {
    auto model = MakeModel();
    model->fileName = u"/left/over/name.dry";  // hasFileName is false: the name is not in use
    model->AddPage(MakeDayDate(2024, 1, 1));
    model->pages[0].rows = {Row("new\r")};
    model->pages[0].modified = true;
    model->modified = true;
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error)) << error;
    // An empty value, not "<missing>": the key is written for a new diary too, with nothing in it.
    EXPECT_EQ(InfoValue(path, "recoveryof"), "");
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(read.diaryFileName, u"");
}

TEST_F(RecoveryFileTest, WrittenFileIsADiaryWithTheChangesAndReadsBackWhole) {
    auto model = SavedDiary();
    model->SetFileName(u"/home/user/journal.dry");
    ChangeIt(*model);
    const RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, snapshot, error)) << error;

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits; 0600 is read and write for
    // the owner and nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a diary's words are the user's alone";
    EXPECT_EQ(InfoValue(path, "recoveryof"), "/home/user/journal.dry");
    EXPECT_EQ(InfoValue(path, "recoverypid"), std::to_string(getpid()));
    EXPECT_EQ(InfoValue(path, "recoverytime"), std::to_string(snapshot.takenAt));
    EXPECT_EQ(InfoValue(path, "diaryver"), "1");

    // Opened as an ordinary diary it shows the changed days.
    int result = -1;
    auto opened = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // Only 2 March appears in the content. The emptied 5 March is not shown here, though reading
    // the same file as a recovery brings it back further down.
    EXPECT_EQ(Content(*opened), "2024-03-02:Grüße, мир\r\n");
    // The diary object is let go before the file is read a second time, so the two uses of the
    // file do not overlap.
    opened.reset();

    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(read.diaryFileName, snapshot.diaryFileName);
    EXPECT_EQ(read.writerPid, snapshot.writerPid);
    EXPECT_EQ(read.takenAt, snapshot.takenAt);
    EXPECT_EQ(read.keyGroups, snapshot.keyGroups);
    EXPECT_EQ(read.deletedDays, snapshot.deletedDays);
    ASSERT_EQ(read.days.size(), 2u);
    EXPECT_EQ(DayText(read.days[0]->ToPage()), "Grüße, мир\r");
    // One id per character of the joined paragraph: five, two and four make the eleven characters
    // of "Grüße, мир\r".
    EXPECT_EQ(DayThemes(read.days[0]->ToPage()), (std::vector<int>{2, 2, 2, 2, 2, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(read.days[1]->date, MakeDayDate(2024, 3, 5));
    EXPECT_TRUE(read.days[1]->ToPage().IsEmptyPage()) << "a day emptied by the user comes back empty";
}

// A diary in a folder whose name is Latin-1: the recovery keeps the path the system knows, byte for byte,
// or its changes would never find their diary again.
TEST_F(RecoveryFileTest, ADiaryPathThatIsNotUtf8IsKeptByteForByte) {
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "c" of "cher" is one. The lone byte 0xFC can't occur in valid UTF-8, so a path
    // passed through a plain UTF-8 conversion would not survive.
    const std::string bytes = "/home/user/Tageb\xFC" "cher/journal.dry";
    auto model = SavedDiary();
    model->SetFileName(FileNameFromBytes(bytes));
    ChangeIt(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error)) << error;
    EXPECT_EQ(InfoValue(path, "recoveryof"), bytes);
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    // Checks both forms of the name: the in-memory one must equal the model's, and turning it back
    // into bytes must give the path that went in.
    EXPECT_EQ(read.diaryFileName, model->fileName);
    EXPECT_EQ(FileNameToBytes(read.diaryFileName), bytes);
}

TEST_F(RecoveryFileTest, RewritingReplacesTheFileWholeAndLeavesNothingBeside) {
    auto model = SavedDiary();
    ChangeIt(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error));
    // Replaces the text of the day the first write already stored, so reading the old text back
    // would show that the second write did not take effect.
    model->pages[1].rows = {Row("second version\r")};
    ASSERT_TRUE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error));
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(DayText(read.days[0]->ToPage()), "second version\r");
    EXPECT_EQ(FolderEntries(dir.Path().string()).size(), 1u) << "no temporary file or journal is left";
}

TEST_F(RecoveryFileTest, ACancelledWriteLeavesTheFileAsItWas) {
    auto model = SavedDiary();
    ChangeIt(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error));
    const std::string before = ReadFileBytes(path);
    // The model is changed first, so that a write that ignored the flag would alter the bytes
    // compared below.
    model->pages[1].rows = {Row("never written\r")};
    // The flag is already set before the call, so the outcome does not depend on timing between
    // threads.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(WriteRecoveryFile(path, TakeRecoverySnapshot(*model), error, &cancel));
    EXPECT_EQ(error, "cancelled");
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(FolderEntries(dir.Path().string()).size(), 1u);
}

// Reads back a recovery file as "date:text" lines, erased days, theme names and time.
std::string Described(const RecoverySnapshot& snapshot) {
    // Lets two snapshots be compared by value: their days are held by pointer, and a day read from
    // a file is a different object from the one written. The writer's process id is left out, and
    // themes appear by name without their id.
    std::string text;
    for (const auto& day : snapshot.days) {
        text += FormatDayDate(day->date) + ":" + DayText(day->ToPage());
        // The theme ids follow the text without a separator, one per character, so a theme that
        // shifts by a single character changes the line.
        for (const int theme : DayThemes(day->ToPage())) text += std::to_string(theme);
        text += "\n";
    }
    for (const DayDate& erased : snapshot.deletedDays) text += "erased " + FormatDayDate(erased) + "\n";
    for (const auto& [id, theme] : snapshot.keyGroups) text += "theme " + Utf16ToUtf8(theme.name) + "\n";
    return text + "at " + std::to_string(snapshot.takenAt) + " of " + Utf16ToUtf8(snapshot.diaryFileName);
}

TEST_F(RecoveryFileTest, AnUpdateRewritesTheChangedDaysInPlace) {
    auto model = SavedDiary();
    model->SetFileName(u"/home/user/journal.dry");
    for (DiaryPage& page : model->pages) page.modified = true;  // as after a range deletion
    model->modified = true;
    const RecoverySnapshot first = TakeRecoverySnapshot(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, first, error)) << error;
    // The inode number is kept to tell the two ways of writing apart: a file changed in place
    // keeps its inode, while a new file renamed over the old one brings its own.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    // The second state differs from the first in each way an update has to handle: 1 March has new
    // text, 2 March moves from changed to erased, 3 March stays as it is, 1 April is new, and a
    // theme has another name.
    model->pages[0].rows = {Row("Erster Tag, später\r", 2)};
    model->pages.erase(model->pages.begin() + 1);
    model->deletedDays.insert(MakeDayDate(2024, 3, 2));
    model->AddPage(MakeDayDate(2024, 4, 1));
    model->pages.back().rows = {Row("neu\r")};
    model->pages.back().modified = true;
    model->keyGroups[2].name = u"Особое";
    RecoverySnapshot second = TakeRecoverySnapshot(*model);
    // Both snapshots are normally taken within the same second, so the time is moved by hand.
    // Otherwise an update that forgot to store the new time would go unnoticed.
    second.takenAt = first.takenAt + 7;
    ASSERT_TRUE(UpdateRecoveryFile(path, first, second, error)) << error;

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "updated in place, not written anew";
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(Described(read), Described(second));
    EXPECT_EQ(FolderEntries(dir.Path().string()).size(), 1u) << "no journal is left";

    // Back to the first state: the day no longer changed goes, the erased one returns as changed.
    ASSERT_TRUE(UpdateRecoveryFile(path, second, first, error)) << error;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(Described(read), Described(first));
}

TEST_F(RecoveryFileTest, ACancelledUpdateLeavesTheFileAsItWas) {
    auto model = SavedDiary();
    for (DiaryPage& page : model->pages) page.modified = true;
    model->modified = true;
    const RecoverySnapshot first = TakeRecoverySnapshot(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, first, error));
    // Day 3 is already in the first snapshot, so this is a change the update would have to write
    // if it were not cancelled.
    model->pages[2].rows = {Row("never written\r")};
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(UpdateRecoveryFile(path, first, TakeRecoverySnapshot(*model), error, &cancel));
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    // Compares what is read back, not the bytes as the cancelled write test does: the rule checked
    // here is that the content stays at the first state.
    EXPECT_EQ(Described(read), Described(first));
}

// A process killed in the middle of an update leaves the file half changed beside SQLite's journal; the
// next reader gets the last complete state.
TEST_F(RecoveryFileTest, AnUpdateCutShortByAKillIsRolledBackWhenRead) {
    auto model = SavedDiary();
    // Adds 18 days of 3001 characters each, about 54,000 in all, so that the deletions below touch
    // far more database pages than a one-page cache can hold.
    for (int day = 10; day < 28; ++day) {
        model->AddPage(MakeDayDate(2024, 5, day));
        model->pages.back().rows = {Row(std::string(3000, 'x') + "\r")};
    }
    for (DiaryPage& page : model->pages) page.modified = true;
    model->modified = true;
    const RecoverySnapshot first = TakeRecoverySnapshot(*model);
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, first, error));
    ChildProcess killed([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
        // A one-page cache makes SQLite write the journal and changed pages before any commit.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; DELETE FROM Diary; DELETE FROM KeyGroups;", nullptr, nullptr, nullptr);
        // Ready is signalled only after the deletions have run. The process then sleeps with its
        // transaction open, so the kill comes before any commit or rollback.
        ChildProcess::SignalReady();
        pause();
        return 0;
    });
    ASSERT_TRUE(killed.WaitUntilReady());
    killed.Kill();
    // Waiting makes sure the process has ended, and with it its lock on the database, before the
    // file is read.
    killed.Wait();
    // Without a journal on disk there would be nothing to roll back, and the checks below would
    // pass without testing anything.
    ASSERT_TRUE(fs::exists(path + "-journal")) << "the kill left a hot journal";
    RecoverySnapshot read;
    // The reader does no repair step of its own in this test: SQLite finds the hot journal when
    // the database is next read and puts the old pages back first.
    ASSERT_TRUE(ReadRecoveryFile(path, read));
    EXPECT_EQ(Described(read), Described(first));
}

TEST_F(RecoveryFileTest, AFileThatIsNotARecoveryIsRefused) {
    auto diary = SavedDiary();
    // Saves a complete, valid diary under the recovery file's path, so the refusal can't come from
    // a damaged file or an unreadable one.
    ASSERT_EQ(diary->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    diary.reset();
    RecoverySnapshot read;
    EXPECT_FALSE(ReadRecoveryFile(path, read)) << "an ordinary diary";
    EXPECT_FALSE(ReadRecoveryFile(dir.File("missing.dry"), read));
    // SQLite creates a missing database by default when it opens one, so a reader that opened the
    // path that way would leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.dry"))) << "reading creates nothing";
}

TEST_F(RecoveryFileTest, AFolderThatCannotBeWrittenGivesAReason) {
    auto model = SavedDiary();
    ChangeIt(*model);
    std::string error;
    // The parent folder does not exist, so no file can be created at this path; the caller must
    // get both false and a message.
    EXPECT_FALSE(WriteRecoveryFile(dir.File("no-such-folder/file.dry"), TakeRecoverySnapshot(*model), error));
    EXPECT_FALSE(error.empty());
}

// After a theme change, or a load that mended the file, every day is marked for writing; only the days
// changed since the file was loaded or saved hold anything to recover, the rest is what the file holds.
TEST_F(RecoveryFileTest, OnlyDaysChangedSinceTheFileWasLoadedOrSavedAreTaken) {
    const std::string diary = dir.File("journal.dry");
    auto file = NewFileDiary();
    file->pages = SavedDiary()->pages;
    ASSERT_EQ(file->SaveAs(Utf8ToUtf16(diary), false), DiaryModel::kSaved);
    file.reset();
    int result = -1;
    auto model = OpenFileDiary(diary, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    model->keyGroups[1].name = u"Wichtig";
    // Marks the pages without touching their text. That the snapshot then holds no days shows that
    // the modified flag alone does not decide what is taken.
    model->MarkAllModified();
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    EXPECT_TRUE(snapshot.days.empty());
    EXPECT_EQ(snapshot.keyGroups.at(1).name, u"Wichtig");

    // Row 0 of day index 1 now differs from what was loaded, so this one day is taken while the
    // other two, marked just the same, are not.
    model->GetRow(1, 0).InsertCharAt(0, u'#');
    snapshot = TakeRecoverySnapshot(*model);
    ASSERT_EQ(snapshot.days.size(), 1u);
    EXPECT_EQ(snapshot.days[0]->text, u"#Второй день\r");

    // Saving moves the point of comparison: the "#" is now in the file, so marking all days again
    // must still give an empty list.
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    model->MarkAllModified();
    EXPECT_TRUE(TakeRecoverySnapshot(*model).days.empty()) << "saved: the file holds the change";

    // Restored from such a recovery, the diary is the one that was left.
    model->GetRow(2, 0).InsertCharAt(0, u'!');
    // This snapshot holds just 3 March with its "!". The expected content is the whole diary, so
    // the other days must come from the reopened file and the recovery must be merged into it.
    const RecoverySnapshot left = TakeRecoverySnapshot(*model);
    const std::string expected = Content(*model);
    model.reset();
    auto reopened = OpenFileDiary(diary, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    RestoreRecovery(*reopened, left);
    EXPECT_EQ(Content(*reopened), expected);
    EXPECT_EQ(reopened->keyGroups.at(1).name, u"Wichtig");
}

// A snapshot shares with the one before it every day whose rows did not change; a day changed in any way
// (an edit, rows replaced, rows re-wrapped) is copied anew.
TEST(RecoverySnapshot, SharesTheDaysThatDidNotChangeSinceThePreviousOne) {
    auto model = SavedDiary();
    for (DiaryPage& page : model->pages) page.modified = true;
    model->modified = true;
    // Taken without an earlier snapshot, so there is nothing to share and this one serves as the
    // base for the comparisons.
    const RecoverySnapshot first = TakeRecoverySnapshot(*model);
    ASSERT_EQ(first.days.size(), 3u);

    model->GetRow(0, 0).InsertCharAt(0, u'#');
    DiaryPage& rewrapped = model->GetPage(2);
    // Cuts "Third day\r" into "Third " and "day\r". Both slices are made from the old row before
    // the assignment replaces it.
    rewrapped.rows = {rewrapped.rows[0].Slice(0, 6), rewrapped.rows[0].Slice(6, -1)};
    const RecoverySnapshot second = TakeRecoverySnapshot(*model, &first);
    ASSERT_EQ(second.days.size(), 3u);
    // Comparing the pointers themselves tells whether a day is shared; comparing what they point
    // to, as done for the re-wrapped day below, tells whether the content is equal.
    EXPECT_NE(second.days[0], first.days[0]);
    EXPECT_EQ(second.days[0]->text, u"#Erster Tag\r");
    EXPECT_EQ(second.days[1], first.days[1]) << "unchanged: shared, not copied";
    EXPECT_NE(second.days[2], first.days[2]);
    EXPECT_EQ(*second.days[2], *first.days[2]) << "the same text in new rows";

    model->pages.erase(model->pages.begin() + 1);
    const RecoverySnapshot third = TakeRecoverySnapshot(*model, &second);
    ASSERT_EQ(third.days.size(), 2u);
    // With 2 March gone, the day at index 1 is the one that was at index 2 before. Sharing must
    // therefore match days by date, not by their place in the list.
    EXPECT_EQ(third.days[0], second.days[0]);
    EXPECT_EQ(third.days[1], second.days[2]);
}

// Random edits, re-wraps, saves and theme changes on a generated diary: a snapshot that shares days with
// the previous one always holds exactly what a snapshot copied afresh holds.
TEST(RecoverySnapshot, SharingNeverLosesAChange) {
    auto model = MakeModel();
    GenerateDiary(*model, DiaryShape{.days = 40, .charactersPerDay = 300});
    // Makes the generated text the saved state, so the days start out as unchanged and become
    // worth recovering through the edits below.
    model->RememberSavedDays();
    // A fixed seed gives the same sequence of edits on each run, so the step number in a failure
    // message can be reached again.
    std::mt19937 random(20240301);
    // Gives a number from 0 to n - 1. n must be above 0, since it is the divisor.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto anyPosition = [&] {
        const int day = pick(model->PageCount());
        const int row = pick(model->GetPage(day).RowCount());
        // The + 1 lets the column fall on the end of the row as well, and keeps the divisor above
        // zero for an empty row.
        return EditorPosition{day, row, pick(model->GetRow(day, row).EndColumn() + 1)};
    };
    // The edits all work on the one model and mark it in different ways: a single page, a range of
    // pages, all pages, or none when rows are only re-wrapped. Sharing therefore can't rest on one
    // kind of marking.
    const std::function<void()> edits[] = {
        [&] {
            const EditorPosition at = anyPosition();
            model->GetRow(at.day, at.row).InsertCharAt(at.column, u'ж');
            model->GetPage(at.day).modified = true;
        },
        [&] {
            EditorPosition from = anyPosition(), to = anyPosition();
            // The two positions are drawn independently and may come in either order; SetTheme and
            // MarkPagesModified are given the earlier one first.
            if (to < from) std::swap(from, to);
            model->SetTheme(from, to, pick(model->ThemeCount()));
            model->MarkPagesModified(from, to);
        },
        [&] {
            const EditorPosition at = anyPosition();
            model->DeleteRange(at, {at.day, at.row, model->GetRow(at.day, at.row).EndColumn()});
            model->MarkAllModified();
        },
        [&] {  // re-wrapped: the same text in other rows
            DiaryPage& page = model->GetPage(pick(model->PageCount()));
            // A copy, not a reference: the row is erased from the page before its two halves are
            // put in. An 11 character row is cut into 5 and 6.
            const DiaryRow first = page.rows[0];
            const int cut = first.TextLength() / 2;
            page.rows.erase(page.rows.begin());
            page.rows.insert(page.rows.begin(), {first.Slice(0, cut), first.Slice(cut, -1)});
        },
        [&] { model->MarkAllModified(); },
        [&] {  // saved
            // Stands for a save without writing a file: the flags are cleared and the present text
            // becomes the saved state, so the next snapshots start again from few or no days.
            model->ClearModified();
            model->RememberSavedDays();
        },
        [&] { model->AddPage(MakeDayDate(2030, 1, 1 + pick(28))); },
    };
    model->modified = true;
    RecoverySnapshot previous = TakeRecoverySnapshot(*model);
    int shared = 0;
    for (int step = 0; step < 400; ++step) {
        edits[pick(static_cast<int>(std::size(edits)))]();
        // Set again at each step because the saving edit calls ClearModified.
        model->modified = true;
        const RecoverySnapshot incremental = TakeRecoverySnapshot(*model, &previous);
        const RecoverySnapshot fresh = TakeRecoverySnapshot(*model);
        // An assertion, not an expectation, because the loop below uses the same index in both
        // lists.
        ASSERT_EQ(incremental.days.size(), fresh.days.size()) << "step " << step;
        for (std::size_t i = 0; i < fresh.days.size(); ++i) {
            ASSERT_EQ(*incremental.days[i], *fresh.days[i]) << "step " << step << ", day " << i;
            // Counts a day when the earlier snapshot holds the very same object, not just an equal
            // one.
            for (const auto& earlier : previous.days) shared += earlier == incremental.days[i];
        }
        // The incremental snapshot is carried on, not the fresh one, so a day wrongly shared in
        // one step would stay in the chain and be compared again in the steps after it.
        previous = incremental;
    }
    // Copying every day anew would satisfy all the comparisons above; this check fails in that
    // case. 1000 over 400 steps is 2.5 shared days a step on average.
    EXPECT_GT(shared, 1000) << "unchanged days were shared";
}

TEST(RecoveryDay, KeepsTextAndThemesOfEveryParagraph) {
    // The rows as they are wrapped in the page, and the rows expected after the round trip, joined
    // by "|".
    struct Case {
        std::vector<DiaryRow> rows;
        std::string paragraphs;
    };
    // In the first case three rows come back as two: "ab" has no "\r", so it joins "c\r" into
    // "abc\r" with the themes 1, 1, 1, 2, 2.
    const Case cases[] = {
        {{ThemedRow("ab", {1, 1}), ThemedRow("c\r", {1, 2, 2}), ThemedRow("d\r", {0, 0})}, "abc\r|d\r"},
        {{Row("\r"), Row("\r")}, "\r|\r"},
        {{Row("\r")}, "\r"},
        {{ThemedRow("Ende ohne", {3, 3, 3, 3, 0, 0, 0, 0, 0})}, "Ende ohne"},  // a paragraph end not yet re-wrapped
    };
    for (const Case& c : cases) {
        DiaryPage page = Page(2024, 2, 29, c.rows);
        const RecoveryDay day = RecoveryDay::Of(page);
        const DiaryPage back = day.ToPage();
        EXPECT_EQ(back.date, page.date);
        // The wrapping is not kept: the page made from a RecoveryDay has one row per paragraph.
        EXPECT_EQ(Rows(back), c.paragraphs);
        // Themes are compared character by character over the whole day, so the different row
        // breaks don't matter.
        EXPECT_EQ(DayThemes(back), DayThemes(page)) << c.paragraphs;
    }
}

TEST(RestoreRecovery, PutsChangedErasedAndNewDaysIntoTheDiaryAndMarksItModified) {
    auto crashed = SavedDiary();
    ChangeIt(*crashed);
    const RecoverySnapshot recovered = TakeRecoverySnapshot(*crashed);

    // A second, untouched copy of the same diary plays the file as it is loaded after the crash.
    auto reopened = SavedDiary();
    RestoreRecovery(*reopened, recovered);
    EXPECT_EQ(Content(*reopened), Content(*crashed));
    EXPECT_TRUE(reopened->modified);
    // The erased day must be carried over as well as removed from the pages, so that the diary
    // still knows it as erased.
    EXPECT_EQ(reopened->deletedDays, (std::set<DayDate>{MakeDayDate(2024, 3, 3)}));
    EXPECT_EQ(reopened->keyGroups.at(1).name, u"Wichtig");
    // The themes differ from the file's: every day is written again with them at the next save.
    for (const DiaryPage& page : reopened->pages) EXPECT_TRUE(page.modified) << FormatDayDate(page.date);
}

TEST(RestoreRecovery, WithTheSameThemesOnlyTheRecoveredDaysAreModified) {
    auto crashed = SavedDiary();
    // Only the text of one day differs and the themes stay equal, so there is no reason to mark
    // the other two days, unlike in the test above.
    crashed->pages[0].rows = {Row("Erster Tag, ergänzt\r")};
    crashed->pages[0].modified = true;
    crashed->modified = true;
    auto reopened = SavedDiary();
    RestoreRecovery(*reopened, TakeRecoverySnapshot(*crashed));
    EXPECT_EQ(DayText(reopened->pages[0]), "Erster Tag, ergänzt\r");
    EXPECT_TRUE(reopened->pages[0].modified);
    EXPECT_FALSE(reopened->pages[1].modified);
    EXPECT_FALSE(reopened->pages[2].modified);
    EXPECT_TRUE(reopened->modified);
}

TEST(RestoreRecovery, ThemeIdsWithoutAThemeBecomeThePlainTheme) {
    auto crashed = SavedDiary();
    // The crashed session kept only the plain theme; the file's untouched days still use theme 1.
    crashed->keyGroups.erase(1);
    // Theme 0 is left alone. In the reopened diary, 2 March still has five characters in theme 1,
    // which no longer exists once the recovered themes are in place.
    crashed->keyGroups.erase(2);
    crashed->pages[0].modified = true;
    crashed->modified = true;
    auto reopened = SavedDiary();
    RestoreRecovery(*reopened, TakeRecoverySnapshot(*crashed));
    // The recovered themes replace those of the diary; if they were merged, themes 1 and 2 would
    // still be counted.
    EXPECT_EQ(reopened->ThemeCount(), 1);
    for (const DiaryPage& page : reopened->pages)
        for (const int theme : DayThemes(page)) EXPECT_EQ(theme, 0);
}

TEST(RestoreRecovery, ADiaryLeftWithoutDaysGetsToday) {
    auto crashed = SavedDiary();
    // The dates are collected before the pages are cleared, as they are read from the pages.
    for (const DiaryPage& page : crashed->pages) crashed->deletedDays.insert(page.date);
    crashed->pages.clear();
    crashed->modified = true;
    auto reopened = SavedDiary();
    RestoreRecovery(*reopened, TakeRecoverySnapshot(*crashed));
    ASSERT_EQ(reopened->PageCount(), 1);
    EXPECT_EQ(reopened->pages[0].date, Today());
    // The three erased days stay recorded although a new page was added for today.
    EXPECT_EQ(reopened->deletedDays.size(), 3u);
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// The recovery file of an encrypted diary: sealed with the diary's key whole, every time, and read back
// with that key only.
TEST_F(RecoveryFileTest, AnEncryptedDiarysChangesAreSealedWithItsKeyAndReadOnlyWithIt) {
    auto model = SavedDiary();
    model->SetFileName(u"/home/user/journal.dry");
    ChangeIt(*model);
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*model);
    // The key is set on the snapshot by the test; WriteRecoveryFile takes it from there and has no
    // parameter for it.
    snapshot.encryptWith = CheapKey("recovery key");
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, snapshot, error)) << error;
    const std::string bytes = ReadFileBytes(path);
    EXPECT_TRUE(IsEncryptedDiaryFile(path));
    // "journal" is part of the diary's path, which an unencrypted recovery stores as plain text.
    // The next line looks for the UTF-8 bytes of "Grü" from the changed day.
    EXPECT_EQ(bytes.find("journal"), std::string::npos) << "not even the diary's name shows";
    EXPECT_EQ(bytes.find("Gr\xC3\xBC"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    RecoverySnapshot read;
    EXPECT_FALSE(ReadRecoveryFile(path, read));
    // Both no key and a wrong key must make the read fail; a key made again from the same words
    // opens the file.
    EXPECT_FALSE(ReadRecoveryFile(path, read, CheapKey("another key").get()));
    ASSERT_TRUE(ReadRecoveryFile(path, read, CheapKey("recovery key").get()));
    EXPECT_EQ(read.diaryFileName, snapshot.diaryFileName);
    EXPECT_EQ(read.takenAt, snapshot.takenAt);
    EXPECT_EQ(read.keyGroups, snapshot.keyGroups);
    EXPECT_EQ(read.deletedDays, snapshot.deletedDays);
    ASSERT_EQ(read.days.size(), 2u);
    EXPECT_EQ(*read.days[0], *snapshot.days[0]);
    EXPECT_TRUE(read.days[1]->ToPage().IsEmptyPage());

    // Opened as a diary with its key, it shows the changed days like any recovery file.
    int result = -1;
    auto opened = OpenFileDiary(path, snapshot.encryptWith, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    EXPECT_EQ(Content(*opened), "2024-03-02:Grüße, мир\r\n");
}

TEST_F(RecoveryFileTest, AnUpdateOfAnEncryptedRecoveryWritesItWholeAndSealedAgain) {
    auto model = SavedDiary();
    model->SetFileName(u"/home/user/journal.dry");
    ChangeIt(*model);
    RecoverySnapshot first = TakeRecoverySnapshot(*model);
    first.encryptWith = CheapKey("k");
    std::string error;
    ASSERT_TRUE(WriteRecoveryFile(path, first, error)) << error;
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // Adds 1 March to the changed days, so the second snapshot has three where the first had two,
    // and the days read back show which of them is in the file.
    model->pages[0].rows = {Row("Zweiter Stand\r")};
    model->pages[0].modified = true;
    RecoverySnapshot second = TakeRecoverySnapshot(*model);
    second.encryptWith = first.encryptWith;
    ASSERT_TRUE(UpdateRecoveryFile(path, first, second, error)) << error;
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The opposite of the plain recovery file, which keeps its inode through an update.
    EXPECT_NE(before.st_ino, after.st_ino) << "replaced, never changed in place";
    EXPECT_EQ(ReadFileBytes(path).find("Zweiter"), std::string::npos);
    RecoverySnapshot read;
    ASSERT_TRUE(ReadRecoveryFile(path, read, first.encryptWith.get()));
    ASSERT_EQ(read.days.size(), 3u);
    EXPECT_EQ(Utf16ToUtf8(read.days[0]->text), "Zweiter Stand\r");
    // A leftover hidden file, one whose name begins with a dot, would show here.
    for (const auto& entry : FolderEntries(dir.Path().string())) EXPECT_NE(entry.front(), '.') << entry;
}

}  // namespace
}  // namespace veldrin::test
