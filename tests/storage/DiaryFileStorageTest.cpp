/*
 * Saves diaries to SQLite files and loads them back, checking the result both through the model
 * and with plain SQL on the file. One group of tests builds files directly from SQL, to show how
 * loading treats content that an ordinary save would not produce. The rest covers the two ways of
 * saving: a full save replaces the whole target, while an incremental one relies on the modified
 * marks and the list of deleted days and leaves other rows alone. Failed loads and saves are
 * checked for leaving the folder as it was.
 */
#include "StorageTestUtil.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace veldrin::test {
namespace {

class FileStorage : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "diary.dry") const { return dir.File(name); }

    // A saved diary: a German day, an empty day (never stored), a Cyrillic day with marked runs.
    std::string SaveSampleDiary(const std::string& name = "diary.dry") {
        auto model = NewFileDiary();
        // A row takes one theme number per UTF-16 unit, the closing \r included: "Straße\r" has
        // seven units and seven numbers.
        model->pages.push_back(Page(2024, 3, 1, {Row("Grüße aus München\r"), ThemedRow("Straße\r", {0, 1, 1, 1, 0, 0, 0})}));
        model->pages.push_back(DiaryPage::WithEmptyParagraph(MakeDayDate(2024, 3, 2)));
        model->pages.push_back(Page(2024, 3, 3, {ThemedRow("Привет, мир!\r", {2, 2, 2, 2, 2, 2, 0, 0, 1, 1, 1, 0, 0})}));
        EXPECT_EQ(model->SaveAs(Utf8ToUtf16(Path(name)), false), DiaryModel::kSaved);
        return Path(name);
    }

    TempDir dir;
};

TEST_F(FileStorage, RoundTripKeepsTextThemesAndDates) {
    const std::string path = SaveSampleDiary();
    int result = -1;
    auto model = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // Three pages were saved and two come back, because the empty 2 March is not written.
    ASSERT_EQ(model->PageCount(), 2);
    EXPECT_EQ(model->GetPage(0).date, MakeDayDate(2024, 3, 1));
    EXPECT_EQ(DayText(model->GetPage(0)), "Grüße aus München\rStraße\r");
    // The themes of the day's rows follow one another: 18 units of the first row, then S with
    // theme 0, "tra" with theme 1 and "ße\r" with theme 0, 25 in all.
    EXPECT_EQ(DayThemes(model->GetPage(0)),
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DayText(model->GetPage(1)), "Привет, мир!\r");
    EXPECT_EQ(DayThemes(model->GetPage(1)), (std::vector<int>{2, 2, 2, 2, 2, 2, 0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(model->version, 1);
    EXPECT_EQ(model->ThemeCount(), 3);
    EXPECT_EQ(model->keyGroups[2].name, u"Special");
    // Filling the model while loading must not count as editing, or an untouched diary would look
    // unsaved.
    EXPECT_FALSE(model->modified);
    EXPECT_FALSE(model->GetPage(0).modified);
}

TEST_F(FileStorage, FullSaveWritesTheFormat) {
    const std::string path = SaveSampleDiary();
    EXPECT_EQ(QueryRows(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (SqlRows{{"Diary"}, {"DiaryInfo"}, {"KeyGroups"}}));
    EXPECT_EQ(QueryRows(path, "SELECT keyid, strval FROM DiaryInfo"), (SqlRows{{"diaryver", "1"}}));
    EXPECT_EQ(QueryRows(path, "SELECT keyid, name, color FROM KeyGroups ORDER BY keyid"),
              (SqlRows{{"0", "Main text", "0"}, {"1", "Urgent", "1"}, {"2", "Special", "2"}}));
    // Each run of one theme becomes a row, numbered from 1 within its day. A paragraph end closes
    // a run too: "Grüße aus München\r" and "S" both have theme 0 but are stored apart.
    EXPECT_EQ(QueryRows(path, "SELECT curday, code, strdata, keyid FROM Diary ORDER BY curday, code"),
              (SqlRows{{"2024-03-01", "1", "Grüße aus München\r", "0"},
                       {"2024-03-01", "2", "S", "0"},
                       {"2024-03-01", "3", "tra", "1"},
                       {"2024-03-01", "4", "ße\r", "0"},
                       {"2024-03-03", "1", "Привет", "2"},
                       {"2024-03-03", "2", ", ", "0"},
                       {"2024-03-03", "3", "мир", "1"},
                       {"2024-03-03", "4", "!\r", "0"}}));
}

TEST_F(FileStorage, NewDiarySavedAtOnceHasNoDays) {
    auto model = NewFileDiary();
    model->Reset(true, true);
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(Path()), false), DiaryModel::kSaved);
    EXPECT_TRUE(QueryRows(Path(), "SELECT * FROM Diary").empty());
    EXPECT_EQ(QueryRows(Path(), "SELECT count(*) FROM KeyGroups"), (SqlRows{{"3"}}));
    // The first model is released before the file is opened again, so the second one depends on
    // nothing but the file.
    model.reset();
    int result = -1;
    auto reopened = OpenFileDiary(Path(), result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // A file without days still loads with one page, an empty one for today, so the model is never
    // left without a page.
    ASSERT_EQ(reopened->PageCount(), 1);
    EXPECT_EQ(reopened->GetPage(0).date, Today());
    EXPECT_TRUE(reopened->GetPage(0).IsEmptyPage());
}

// One file built from SQL and what loading it should give. When loads is false, version and
// content are not looked at.
struct ForeignFile {
    const char* name;
    const char* sql;  // run after the three tables were created
    bool loads;
    int version;
    std::string content;  // Content() of the loaded diary, when it loads
    // Makes a failing case show up by name; without it GoogleTest would print the raw bytes of the
    // struct.
    friend void PrintTo(const ForeignFile& c, std::ostream* out) { *out << c.name; }
};

class ForeignFiles : public FileStorage, public ::testing::WithParamInterface<ForeignFile> {};

// The tables as another program might have made them, with theme 0 as the only theme and DiaryInfo
// empty. A case that needs a version row or a password flag has to add it.
constexpr const char* kTables =
    "CREATE TABLE Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, "
    "PRIMARY KEY(curday ASC, code ASC));\n"
    "CREATE TABLE KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC));\n"
    "CREATE TABLE DiaryInfo (keyid VARCHAR(20), strval VARCHAR(255), PRIMARY KEY(keyid ASC));\n"
    "INSERT INTO KeyGroups VALUES (0, 'Main text', 0);\n";

TEST_P(ForeignFiles, LoadOrFailAsTheFormatSays) {
    const ForeignFile& file = GetParam();
    RunSqliteTool(Path(), std::string(kTables) + file.sql);
    int result = -1;
    LogCapture log;
    auto model = OpenFileDiary(Path(), result);
    // For a file that must not load only the result counts; the model is not examined.
    if (!file.loads) {
        EXPECT_EQ(result, DiaryModel::kOpenFailed);
        return;
    }
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    EXPECT_EQ(model->version, file.version);
    EXPECT_EQ(Content(*model), file.content);
    // Rules that hold for each loaded row whatever the file contained: one theme per character,
    // one more extent than characters, and no theme that is missing from the model's list.
    for (const DiaryPage& page : model->pages)
        for (const DiaryRow& row : page.rows) {
            EXPECT_EQ(row.KeyIds().size(), row.Text().size());
            EXPECT_EQ(row.Extents().size(), row.Text().size() + 1);
            for (const int theme : row.KeyIds()) EXPECT_TRUE(model->keyGroups.count(theme)) << theme;
        }
    // Repairs such as replaced bytes or a missing version are made without a log message.
    EXPECT_TRUE(log.Messages().empty());
}

// The version is read from the leading digits, so "2x" gives 2, and an empty or missing one gives
// 0. KeyGroups and Diary must exist, while DiaryInfo may be absent. A single bad date fails the
// whole file instead of dropping that day. Line feeds are removed, inner \r characters split the
// run into paragraphs, NULL text adds nothing, and the invalid byte FF turns into U+FFFD, which is
// EF BF BD in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignFiles,
    ::testing::Values(
        ForeignFile{"current version", "INSERT INTO DiaryInfo VALUES('diaryver','1');"
                    "INSERT INTO Diary VALUES('2024-01-05',1,'abc'||char(13),0);",
                    true, 1, "2024-01-05:abc\r\n"},
        ForeignFile{"version row missing", "INSERT INTO Diary VALUES('2024-01-05',1,'x'||char(13),0);", true, 0,
                    "2024-01-05:x\r\n"},
        ForeignFile{"version 2x", "INSERT INTO DiaryInfo VALUES('diaryver','2x');", true, 2,
                    FormatDayDate(Today()) + ":\r\n"},
        ForeignFile{"empty version", "INSERT INTO DiaryInfo VALUES('diaryver','');", true, 0,
                    FormatDayDate(Today()) + ":\r\n"},
        ForeignFile{"password protected", "INSERT INTO DiaryInfo VALUES('passprot','1');", false, 0, ""},
        ForeignFile{"password flag off", "INSERT INTO DiaryInfo VALUES('diaryver','1');"
                    "INSERT INTO DiaryInfo VALUES('passprot','0');", true, 1, FormatDayDate(Today()) + ":\r\n"},
        ForeignFile{"unparsable day", "INSERT INTO Diary VALUES('2024-1-5',1,'x'||char(13),0);", false, 0, ""},
        ForeignFile{"day that is no date", "INSERT INTO Diary VALUES('abc',1,'x'||char(13),0);", false, 0, ""},
        ForeignFile{"impossible date", "INSERT INTO Diary VALUES('2023-02-29',1,'x'||char(13),0);", false, 0, ""},
        ForeignFile{"missing Diary table", "DROP TABLE Diary;", false, 0, ""},
        ForeignFile{"missing KeyGroups table", "DROP TABLE KeyGroups;", false, 0, ""},
        ForeignFile{"missing DiaryInfo table", "DROP TABLE DiaryInfo;", true, 0, FormatDayDate(Today()) + ":\r\n"},
        ForeignFile{"runs with inner paragraph ends and line feeds",
                    "INSERT INTO Diary VALUES('2024-01-05',1,'ab'||char(13)||'cd'||char(13,10)||'e'||char(13),0);",
                    true, 0, "2024-01-05:ab\rcd\re\r\n"},
        ForeignFile{"NULL text and name", "UPDATE KeyGroups SET name=NULL;"
                    "INSERT INTO Diary VALUES('2024-01-05',1,NULL,0);"
                    "INSERT INTO Diary VALUES('2024-01-05',2,'z'||char(13),0);",
                    true, 0, "2024-01-05:z\r\n"},
        ForeignFile{"invalid UTF-8", "INSERT INTO Diary VALUES('2024-01-05',1,CAST(X'61FF620D' AS TEXT),0);", true,
                    0, "2024-01-05:a\xEF\xBF\xBD" "b\r\n"}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names. They must also
        // be unique, so two cases may not differ in punctuation alone.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(FileStorage, ForeignThemesAreMadeDenseAndConsistent) {
    // Theme numbers 0, 2 and 5 close up to 0, 1 and 2, and the text follows its theme to the new
    // number. The colors 9 and -1 are replaced by 0 while 3 is kept. The last run names theme 9,
    // which does not exist, and falls back to theme 0.
    RunSqliteTool(Path(),
                  std::string(kTables) +
                      "UPDATE KeyGroups SET color=9 WHERE keyid=0;"
                      "INSERT INTO KeyGroups VALUES (2, 'Two', -1);"
                      "INSERT INTO KeyGroups VALUES (5, 'Five', 3);"
                      "INSERT INTO Diary VALUES('2024-01-05',1,'a',0);"
                      "INSERT INTO Diary VALUES('2024-01-05',2,'b',2);"
                      "INSERT INTO Diary VALUES('2024-01-05',3,'c',5);"
                      "INSERT INTO Diary VALUES('2024-01-05',4,'d'||char(13),9);");
    int result = -1;
    auto model = OpenFileDiary(Path(), result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    ASSERT_EQ(model->ThemeCount(), 3);
    EXPECT_EQ(model->keyGroups[0], (KeyGroup{0, u"Main text", 0}));
    EXPECT_EQ(model->keyGroups[1], (KeyGroup{1, u"Two", 0}));
    EXPECT_EQ(model->keyGroups[2], (KeyGroup{2, u"Five", 3}));
    EXPECT_EQ(DayThemes(model->GetPage(0)), (std::vector<int>{0, 1, 2, 0, 0}));
}

TEST_F(FileStorage, DiaryWithoutThemesGetsMainText) {
    RunSqliteTool(Path(), std::string(kTables) + "DELETE FROM KeyGroups;"
                                                 "INSERT INTO Diary VALUES('2024-01-05',1,'a'||char(13),3);");
    int result = -1;
    auto model = OpenFileDiary(Path(), result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // The model needs at least one theme, so loading adds number 0, and the text that pointed to
    // the missing theme 3 is moved to it.
    ASSERT_EQ(model->ThemeCount(), 1);
    EXPECT_EQ(model->keyGroups[0].name, u"Main text");
    EXPECT_EQ(DayThemes(model->GetPage(0)), (std::vector<int>{0, 0}));
}

TEST_F(FileStorage, StoredRunReadsBackAsOneRow) {
    RunSqliteTool(Path(), std::string(kTables) + "INSERT INTO KeyGroups VALUES (1, 'U', 1);"
                                                 "INSERT INTO Diary VALUES('2024-01-05',1,'abc'||char(13),1);");
    int result = -1;
    auto model = OpenFileDiary(Path(), result);
    // The paragraph end belongs to the run, so the row has four characters and four theme numbers.
    ASSERT_EQ(model->GetPage(0).RowCount(), 1);
    EXPECT_EQ(Text(model->GetRow(0, 0)), "abc\r");
    EXPECT_EQ(model->GetRow(0, 0).KeyIds(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(FileStorage, LoadingNeverCreatesOrChangesAFile) {
    int result = -1;
    { auto missing = OpenFileDiary(Path("missing.dry"), result); }
    EXPECT_EQ(result, DiaryModel::kOpenFailed);
    // SQLite by default creates a database that it cannot find, so a failed open could easily
    // leave an empty file behind.
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());

    const std::string notes = Path("notes.dry");
    { std::ofstream(notes) << "these are not a diary\n"; }
    const std::string before = ReadFileBytes(notes);
    LogCapture log;
    { auto text = OpenFileDiary(notes, result); }
    EXPECT_EQ(result, DiaryModel::kOpenFailed);
    EXPECT_EQ(ReadFileBytes(notes), before);
    // Nothing may appear beside the file either, such as a journal.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"notes.dry"});
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().front().getPriority(), Poco::Message::PRIO_ERROR);

    // SQLite takes a file of zero length for a valid empty database, so the failure has to come
    // from the missing tables.
    const std::string empty = Path("empty.dry");
    { std::ofstream touch(empty); }
    { auto emptyDiary = OpenFileDiary(empty, result); }
    EXPECT_EQ(result, DiaryModel::kOpenFailed);
    EXPECT_EQ(ReadFileBytes(empty), "");
}

TEST_F(FileStorage, IncrementalSaveRewritesOnlyModifiedAndDeletedDays) {
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("first\r")}));
    model->pages.push_back(Page(2024, 3, 2, {Row("second\r")}));
    model->pages.push_back(Page(2024, 3, 3, {Row("third\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(Path("inc.dry")), false), DiaryModel::kSaved);
    // From here on only later changes count as modified; the three days just written are the
    // starting point.
    model->ClearModified();
    // Changes made behind the model's back. They survive only if the save leaves the unmodified 1
    // March alone and does not rebuild DiaryInfo.
    ExecuteSql(Path("inc.dry"), "UPDATE Diary SET strdata='changed outside'||char(13) WHERE curday='2024-03-01';"
                                "INSERT INTO DiaryInfo VALUES('custom','kept');");

    model->GetRow(1, 0).InsertCharAt(0, u'2');
    // The edit above goes straight to the row, so the test sets the page's mark itself; the
    // incremental save goes by this mark.
    model->GetPage(1).modified = true;
    // Positions are page, row and offset. The range runs from offset 7 in "2second\r", just before
    // its paragraph end, to offset 6 in "third\r", behind its paragraph end. The third day
    // disappears and is noted in deletedDays, while the second still ends in \r, as the stored
    // text shows.
    model->DeleteRange({1, 0, 7}, {2, 0, 6});
    ASSERT_EQ(model->deletedDays.size(), 1u);
    // No page is touched by a new theme name, yet the incremental save has to write it as well.
    model->keyGroups[1].name = u"Dringend";
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);

    EXPECT_EQ(QueryRows(Path("inc.dry"), "SELECT curday, strdata FROM Diary ORDER BY curday, code"),
              (SqlRows{{"2024-03-01", "changed outside\r"}, {"2024-03-02", "2second\r"}}));
    EXPECT_EQ(QueryRows(Path("inc.dry"), "SELECT name FROM KeyGroups WHERE keyid=1"), (SqlRows{{"Dringend"}}));
    EXPECT_EQ(QueryRows(Path("inc.dry"), "SELECT strval FROM DiaryInfo WHERE keyid='custom'"), (SqlRows{{"kept"}}));
}

TEST_F(FileStorage, IncrementalSaveOfAVanishedFileWritesEveryDay) {
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row("first\r")}));
    model->pages.push_back(Page(2024, 3, 2, {Row("second\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(Path()), false), DiaryModel::kSaved);
    model->ClearModified();
    // Only the second day is marked as modified, but the first no longer exists on disk. Writing
    // just the marked day would lose it, so the save has to fall back to writing everything.
    std::filesystem::remove(Path());
    model->GetRow(1, 0).InsertCharAt(0, u'2');
    model->GetPage(1).modified = true;
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    EXPECT_EQ(QueryRows(Path(), "SELECT strdata FROM Diary ORDER BY curday, code"),
              (SqlRows{{"first\r"}, {"2second\r"}}));
}

TEST_F(FileStorage, FullSaveReplacesAnExistingFileCompletely) {
    SaveSampleDiary("other.dry");
    // The counterpart of the incremental save, which keeps such a row: after a full save neither
    // it nor the old days may be left.
    ExecuteSql(Path("other.dry"), "INSERT INTO DiaryInfo VALUES('custom','gone');");
    auto model = NewFileDiary();
    model->pages.push_back(Page(2025, 1, 1, {Row("new\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(Path("other.dry")), false), DiaryModel::kSaved);
    EXPECT_EQ(QueryRows(Path("other.dry"), "SELECT curday, strdata FROM Diary"), (SqlRows{{"2025-01-01", "new\r"}}));
    EXPECT_EQ(QueryRows(Path("other.dry"), "SELECT keyid FROM DiaryInfo"), (SqlRows{{"diaryver"}}));
}

TEST_F(FileStorage, FailedFullSaveLeavesTheTargetAndNoTemporaryFile) {
    const std::string path = SaveSampleDiary();
    const std::string before = ReadFileBytes(path);
    auto model = NewFileDiary();
    // Two pages of one date break the file's key: the insert fails inside the transaction.
    model->pages.push_back(Page(2024, 3, 1, {Row("a\r")}));
    // The key is made of day and code, and both pages start with code 1 on 2024-03-01, so the
    // second insert clashes.
    model->pages.push_back(Page(2024, 3, 1, {Row("b\r")}));
    LogCapture log;
    EXPECT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaveWriteFailed);
    // The old diary has to survive byte for byte, because a failed save must not cost the user
    // what was already there.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"diary.dry"});
    // The model takes on a file name only from a save that succeeded; otherwise the next save
    // would go to a file it never wrote.
    EXPECT_FALSE(model->hasFileName);
    EXPECT_FALSE(log.Messages().empty());
}

TEST_F(FileStorage, FullSaveKeepsPermissionsAndWritesThroughSymbolicLinks) {
    const std::string real = SaveSampleDiary("real.dry");
    // A mode that new files do not usually get, so it can only be there afterwards if the save
    // carried it over.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    std::filesystem::create_symlink(real, Path("link.dry"));
    auto model = NewFileDiary();
    model->pages.push_back(Page(2025, 1, 1, {Row("via link\r")}));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(Path("link.dry")), false), DiaryModel::kSaved);
    // The save must write to the file behind the link; replacing the link itself would leave
    // real.dry with the old content.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.dry")));
    // The model remembers the resolved path, so later saves go directly to the real file.
    EXPECT_EQ(model->fileName, Utf8ToUtf16(real));
    EXPECT_EQ(QueryRows(real, "SELECT strdata FROM Diary"), (SqlRows{{"via link\r"}}));
    struct stat info {};
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    // The mask 07777 covers the set-id and sticky bits as well, so none of those may have been
    // added either.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace veldrin::test
