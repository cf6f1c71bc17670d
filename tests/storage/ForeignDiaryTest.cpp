// Diaries written by other programs or by hand: the load makes them valid diaries, and an ordinary save
// then stores them in the program's own form without losing or moving a word or a marking. The file's
// own SQL (triggers, views) never runs.
#include "StorageTestUtil.h"

namespace veldrin::test {
namespace {

// Each case adds its own KeyGroups and Diary rows after these. A VARCHAR column has text affinity,
// and SQLite does not turn a blob into text for it. The text '2024-03-05' and the same bytes as a
// blob are therefore two different keys and can both be stored with code 1.
constexpr const char* kOwnTables =
    "CREATE TABLE Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, "
    "PRIMARY KEY(curday ASC, code ASC));\n"
    "CREATE TABLE KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC));\n"
    "CREATE TABLE DiaryInfo (keyid VARCHAR(20), strval VARCHAR(255), PRIMARY KEY(keyid ASC));\n"
    "INSERT INTO DiaryInfo VALUES('diaryver','1');\n";

// Themes as "id:name:colour" joined with blanks.
std::string Themes(const DiaryModel& model) {
    // The ids are those of the loaded model, not of the file: a theme stored with id 7 shows up as
    // "2:Seven:5" after the load has closed the gaps.
    std::string themes;
    for (const auto& [id, theme] : model.keyGroups)
        themes += (themes.empty() ? "" : " ") + std::to_string(id) + ":" + Utf16ToUtf8(theme.name) + ":" +
                  std::to_string(theme.colour);
    return themes;
}

// The theme id of every character, day by day: "2024-03-05:0011 2024-03-06:22".
std::string Markings(const DiaryModel& model) {
    // A paragraph end counts as a character, so "abc" with its end gives four digits, as in
    // "0011". The ids stand side by side without a separator, which stays readable because no case
    // ends up with an id above 2.
    std::string markings;
    for (const DiaryPage& page : model.pages) {
        markings += (markings.empty() ? "" : " ") + FormatDayDate(page.date) + ":";
        for (const int theme : DayThemes(page)) markings += std::to_string(theme);
    }
    return markings;
}

// One foreign file and what must come out of it. The same three expected strings are compared
// twice, after the load and after saving and reopening, so a save that shifts a theme or a word
// fails as well.
struct ForeignDiary {
    const char* name;
    const char* sql;       // after the program's own tables
    const char* themes;    // Themes() after loading
    // The last \n of each day is added by Content() and is not stored text; a paragraph end within
    // the day shows as \r alone.
    std::string content;   // Content() after loading
    const char* markings;  // Markings() after loading
    // Adding a missing theme 0 does not count as such a change: the case "no theme 0" expects the
    // extra theme but leaves its pages unmarked.
    bool normalised;       // the load had to change something: every page is marked for writing
};

class ForeignDiaries : public ::testing::TestWithParam<ForeignDiary> {
protected:
    // The diary opens writable only while nobody else holds its lock, so an earlier model of the
    // same path must be gone before this is called again. The check is an EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<DiaryModel> Open() {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        EXPECT_EQ(result, DiaryModel::kOpenWritable);
        return model;
    }

    // Members are initialised in the order of their declaration, and path calls dir.File(), so dir
    // must stay above it.
    TempDir dir;
    std::string path = dir.File("foreign.dry");
};

TEST_P(ForeignDiaries, LoadGivesAValidDiaryThatAnOrdinarySaveKeeps) {
    const ForeignDiary& diary = GetParam();
    RunSqliteTool(path, std::string(kOwnTables) + diary.sql);
    auto model = Open();
    // Without this stop a load that found no days would pass the loops over the pages below
    // without checking anything.
    ASSERT_NE(model->PageCount(), 0);
    EXPECT_EQ(Themes(*model), diary.themes);
    EXPECT_EQ(Content(*model), diary.content);
    EXPECT_EQ(Markings(*model), diary.markings);
    EXPECT_EQ(model->InvariantViolation(), "");
    EXPECT_FALSE(model->modified) << "closing without edits asks nothing";
    // A page can be marked while the diary itself is not. The mark makes the next save write the
    // page in the new form, and the unmarked diary keeps the program from asking about changes the
    // user never made.
    for (const DiaryPage& page : model->pages) EXPECT_EQ(page.modified, diary.normalised) << FormatDayDate(page.date);

    // Ctrl+S without any edit.
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    // The model holds the lock until it is destroyed; reopening before that would give a read-only
    // diary and fail in Open().
    model.reset();
    auto reopened = Open();
    EXPECT_EQ(Themes(*reopened), diary.themes);
    EXPECT_EQ(Content(*reopened), diary.content);
    EXPECT_EQ(Markings(*reopened), diary.markings);
    // Unmarked pages prove that the second load found nothing left to change, so the first save
    // really stored the normalised form.
    for (const DiaryPage& page : reopened->pages)
        EXPECT_FALSE(page.modified) << "stored in the program's own form: " << FormatDayDate(page.date);
    // Comparing the content cannot show this, because the load also accepts blob keys. The column
    // type has to be asked from SQLite directly.
    EXPECT_EQ(QueryRows(path, "SELECT count(*) FROM Diary WHERE typeof(curday) <> 'text'"), (SqlRows{{"0"}}));
}

// Ids are renumbered in ascending order with 0 kept for the main text: 0, 3, 7 become 0, 1, 2, so
// the marks 0, 3, 7, 7 read "0122", and -5 becomes 1. An unknown id such as 6 falls back to 0. Cut
// to 32 bits, 4294967296 would be 0 and merge with the main text, hence that case. SQLite sorts
// blobs after text, so plain key order would put "two " after "three"; the expected text follows
// the code instead, and for equal codes the text run comes before the blob run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignDiaries,
    ::testing::Values(
        ForeignDiary{"own form", "INSERT INTO KeyGroups VALUES (0,'Main text',0),(1,'Urgent',1);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'ab',0),('2024-03-05',2,'c'||char(13),1);",
                     "0:Main text:0 1:Urgent:1", "2024-03-05:abc\r\n", "2024-03-05:0011", false},
        ForeignDiary{"theme ids with gaps",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0),(3,'Three',3),(7,'Seven',5);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',0),('2024-03-05',2,'b',3),('2024-03-05',3,'c'||char(13),7);"
                     "INSERT INTO Diary VALUES('2024-03-06',1,'x'||char(13),7);",
                     "0:Main text:0 1:Three:3 2:Seven:5", "2024-03-05:abc\r\n2024-03-06:x\r\n",
                     "2024-03-05:0122 2024-03-06:22", true},
        ForeignDiary{"no theme 0", "INSERT INTO KeyGroups VALUES (1,'Urgent',1),(2,'Special',2);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',1),('2024-03-05',2,'b'||char(13),2);",
                     "0:Main text:0 1:Urgent:1 2:Special:2", "2024-03-05:ab\r\n", "2024-03-05:122", false},
        ForeignDiary{"no theme 0 and gaps", "INSERT INTO KeyGroups VALUES (4,'Urgent',1),(9,'Special',2);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',4),('2024-03-05',2,'b'||char(13),9);",
                     "0:Main text:0 1:Urgent:1 2:Special:2", "2024-03-05:ab\r\n", "2024-03-05:122", true},
        ForeignDiary{"negative ids", "INSERT INTO KeyGroups VALUES (-5,'Minus',4),(0,'Main text',0),(2,'Two',2);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',-5),('2024-03-05',2,'b',0),('2024-03-05',3,'c'||char(13),2);",
                     "0:Main text:0 1:Minus:4 2:Two:2", "2024-03-05:abc\r\n", "2024-03-05:1022", true},
        ForeignDiary{"ids beyond 32 bits",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0),(4294967296,'Big',3),(4294967297,'Bigger',4);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',4294967297),('2024-03-05',2,'b',4294967296),"
                     "('2024-03-05',3,'c'||char(13),0);",
                     "0:Main text:0 1:Big:3 2:Bigger:4", "2024-03-05:abc\r\n", "2024-03-05:2100", true},
        ForeignDiary{"unknown theme id", "INSERT INTO KeyGroups VALUES (0,'Main text',0),(1,'Urgent',1);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',1),('2024-03-05',2,'b'||char(13),6);",
                     "0:Main text:0 1:Urgent:1", "2024-03-05:ab\r\n", "2024-03-05:100", true},
        ForeignDiary{"day key stored as a blob",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'one ',0),('2024-03-05',3,'three'||char(13),0);"
                     "INSERT INTO Diary VALUES(CAST('2024-03-05' AS BLOB),2,'two ',0);"
                     "INSERT INTO Diary VALUES('2024-03-06',1,'six'||char(13),0);",
                     "0:Main text:0", "2024-03-05:one two three\r\n2024-03-06:six\r\n",
                     "2024-03-05:00000000000000 2024-03-06:0000", true},
        ForeignDiary{"blob and text runs of one code",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0);"
                     "INSERT INTO Diary VALUES(CAST('2024-03-05' AS BLOB),1,'b',0);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'a',0),('2024-03-05',2,'c'||char(13),0);",
                     "0:Main text:0", "2024-03-05:abc\r\n", "2024-03-05:0000", true},
        ForeignDiary{"blob day before the text days",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'later'||char(13),0);"
                     "INSERT INTO Diary VALUES(CAST('2024-01-02' AS BLOB),1,'earlier'||char(13),0);",
                     "0:Main text:0", "2024-01-02:earlier\r\n2024-03-05:later\r\n",
                     "2024-01-02:00000000 2024-03-05:000000", true},
        ForeignDiary{"paragraph ends inside a run",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0),(1,'Urgent',1);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'ab'||char(13)||'c'||char(13),1);",
                     "0:Main text:0 1:Urgent:1", "2024-03-05:ab\rc\r\n", "2024-03-05:11111", true},
        ForeignDiary{"line feed and missing paragraph end",
                     "INSERT INTO KeyGroups VALUES (0,'Main text',0);"
                     "INSERT INTO Diary VALUES('2024-03-05',1,'ab'||char(13,10)||'c',0);",
                     "0:Main text:0", "2024-03-05:ab\rc\r\n", "2024-03-05:00000", true}),
    [](const ::testing::TestParamInfo<ForeignDiary>& info) {
        // gtest accepts only letters, digits and underscores here, so "no theme 0" becomes
        // "no_theme_0". Names must still differ after the replacement, since gtest refuses
        // duplicates. The cast matters because std::isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class FileSql : public ::testing::Test {
protected:
    // The local model ends with this function and gives up its lock, which lets the tests open the
    // file writable.
    void SetUp() override {
        auto model = NewFileDiary();
        model->pages.push_back(Page(2024, 3, 1, {Row("first day\r")}));
        model->pages.push_back(Page(2024, 3, 2, {Row("second day\r")}));
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    TempDir dir;
    std::string path = dir.File("hostile.dry");
};

// Both triggers would leave a visible trace. An insert for any day would make the first one delete
// 2024-03-01, and a deleted row would make the second one add 'tampered' to DiaryInfo.
TEST_F(FileSql, TriggersOfTheFileNeverRunAndASaveDropsThem) {
    RunSqliteTool(path, "CREATE TRIGGER wipe AFTER INSERT ON Diary BEGIN DELETE FROM Diary WHERE curday = '2024-03-01'; END;"
                        "CREATE TRIGGER tamper AFTER DELETE ON Diary BEGIN INSERT INTO DiaryInfo VALUES('tampered','1'); END;");
    int result = -1;
    auto model = OpenFileDiary(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // Only the second day is edited, so the first one has no reason to be written again and would
    // stay lost if a trigger removed it. The edit goes straight into the row, so the page and the
    // diary are marked by hand.
    model->GetRow(1, 0).InsertCharAt(0, u'2');
    model->GetPage(1).modified = true;
    model->modified = true;
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);

    EXPECT_EQ(QueryRows(path, "SELECT curday, strdata FROM Diary ORDER BY curday, code"),
              (SqlRows{{"2024-03-01", "first day\r"}, {"2024-03-02", "2second day\r"}}));
    // The triggers are gone from the file as well, so another program that opens it later does not
    // run them either.
    EXPECT_EQ(QueryRows(path, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), (SqlRows{{"0"}}));
    EXPECT_EQ(QueryRows(path, "SELECT keyid FROM DiaryInfo"), (SqlRows{{"diaryver"}}));
}

// A view computes its rows when it is read, so here upper() would decide what the diary says. The
// table is renamed first because a view cannot take a name that is in use.
TEST_F(FileSql, ADayTableThatIsAViewIsNotRead) {
    RunSqliteTool(path, "ALTER TABLE Diary RENAME TO Hidden;"
                        "CREATE VIEW Diary AS SELECT curday, code, upper(strdata) AS strdata, keyid FROM Hidden;");
    int result = -1;
    // The capture has to exist before the open, since the message is written during it.
    LogCapture log;
    auto model = OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenFailed);
    EXPECT_FALSE(log.Messages().empty());
}

}  // namespace
}  // namespace veldrin::test
