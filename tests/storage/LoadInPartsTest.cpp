// A diary opened on its last days with the rest read on a thread of its own: once every day is in, the
// model is exactly the one a whole load makes, for diaries of the program's own form and for the mended
// ones of other programs; what needs every day waits for the rest; a file that changes, a close or a
// kill during the rest leave nothing behind; a rest that cannot be read is never written over.
#include "ChildProcess.h"
#include "DiaryGenerator.h"
#include "StorageTestUtil.h"
#include "storage/DiaryReader.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace veldrin::test {
namespace {

// Every theme id of every day and each page's modified flag, beside Content().
std::string Markings(const DiaryModel& model) {
    // One line for each day: the date, a star if the page is modified, a colon, then the theme ids
    // without separators. Mending can mark days as modified, and this shows whether both ways of
    // loading mark the same ones.
    std::string markings;
    for (const DiaryPage& page : model.pages) {
        markings += FormatDayDate(page.date) + (page.modified ? "*" : "") + ":";
        for (const int theme : DayThemes(page)) markings += std::to_string(theme);
        markings += '\n';
    }
    return markings;
}

// Lists id, name and colour of each theme, so a theme that was renumbered or added by only one way
// of loading shows up.
std::string Themes(const DiaryModel& model) {
    std::string themes;
    for (const auto& [id, theme] : model.keyGroups)
        themes += std::to_string(id) + ":" + Utf16ToUtf8(theme.name) + ":" + std::to_string(theme.colour) + " ";
    return themes;
}

// Returns right after the last days are read, with the model handed back even if the open failed.
// The rest is read when StartReadingRest or something that needs every day asks for it.
std::unique_ptr<DiaryModel> OpenInParts(const std::string& path, int& result) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->SetFileName(FileNameFromBytes(path));
    result = model->Open(DiaryModel::LoadOrder::kShownDaysFirst);
    return model;
}

struct Mending {
    const char* name;
    const char* sql;  // run on a generated diary of 200 days from 2020-01-01
    // Found by GoogleTest through the argument's type. It prints the case's name in messages in
    // place of the raw bytes of the struct.
    friend void PrintTo(const Mending& c, std::ostream* out) { *out << c.name; }
};

// Of the 200 days, those from 2020-05-16 on are the last 64, read first; the days before are the rest.
const Mending kMendings[] = {
    {"own_form", ""},
    {"renumbered_themes", "UPDATE KeyGroups SET keyid = keyid * 10 WHERE keyid > 0;"
                          "UPDATE Diary SET keyid = keyid * 10 WHERE keyid > 0;"},
    {"line_feed_in_the_rest", "UPDATE Diary SET strdata = 'ab' || char(10) || 'cd' WHERE curday = '2020-01-05' AND code = 1;"},
    {"line_feed_in_the_last_days", "UPDATE Diary SET strdata = 'ab' || char(10) || 'cd' WHERE curday = '2020-07-01' AND code = 1;"},
    {"paragraph_end_inside_a_run", "UPDATE Diary SET strdata = 'one' || char(13) || 'two' WHERE curday = '2020-01-07' AND code = 2;"},
    {"damaged_bytes", "UPDATE Diary SET strdata = CAST(X'61FF62C3' AS TEXT) WHERE curday = '2020-01-09' AND code = 1;"},
    {"stored_replacement_character", "UPDATE Diary SET strdata = 'a' || char(65533) || 'b' WHERE curday = '2020-01-09' AND code = 1;"},
    {"empty_run", "UPDATE Diary SET strdata = NULL WHERE curday = '2020-01-11' AND code = 1;"},
    {"unended_day", "DELETE FROM Diary WHERE curday = '2020-01-13' AND code > 1;"
                    "UPDATE Diary SET strdata = 'no end' WHERE curday = '2020-01-13';"},
    {"theme_without_entry", "UPDATE Diary SET keyid = 99 WHERE curday = '2020-01-15' AND code = 1;"},
    {"key_stored_as_blob", "UPDATE Diary SET curday = CAST(curday AS BLOB) WHERE curday = '2020-02-01';"},
    {"key_stored_as_blob_among_the_last_days", "UPDATE Diary SET curday = CAST(curday AS BLOB) WHERE curday = '2020-07-01';"},
    {"astral_characters", "UPDATE Diary SET strdata = 'x' || char(128512) || 'y' || char(13) WHERE curday = '2020-01-17' AND code = 1;"},
};

class LoadInParts : public ::testing::Test {
protected:
    // Writes the generated diary and then changes it with plain SQL, as another program would. A
    // failed ASSERT leaves only this helper, and the test goes on after it.
    void WriteDiary(int days, const std::string& sql = "") {
        auto model = NewFileDiary();
        GenerateDiary(*model, DiaryShape{.days = days, .charactersPerDay = 400, .firstYear = 2020});
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
        // The diary is let go before the statements run on it.
        model.reset();
        if (!sql.empty()) ExecuteSql(path, sql);
    }

    TempDir dir;
    std::string path = dir.File("diary.dry");
};

class LoadInPartsOf : public LoadInParts, public ::testing::WithParamInterface<Mending> {};

TEST_P(LoadInPartsOf, EndsInTheModelOfAWholeLoad) {
    WriteDiary(200, GetParam().sql);
    int wholeResult = -1;
    auto whole = OpenFileDiary(path, wholeResult);
    ASSERT_EQ(wholeResult, DiaryModel::kOpenWritable);
    const std::string bytes = ReadFileBytes(path);
    // The whole load must end before the next open, or its lock would keep the second model from
    // being writable.
    whole.reset();

    int result = -1;
    auto parts = OpenInParts(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    ASSERT_TRUE(parts->EnsureFullyLoaded());
    // parts still holds the diary during this open and the next, so only what they read is
    // compared and their results are not checked.
    EXPECT_EQ(Content(*parts), Content(*OpenFileDiary(path, wholeResult)));
    auto again = OpenFileDiary(path, wholeResult);
    EXPECT_EQ(Markings(*parts), Markings(*again));
    EXPECT_EQ(Themes(*parts), Themes(*again));
    EXPECT_EQ(parts->version, again->version);
    EXPECT_EQ(parts->InvariantViolation(), "");
    // The bytes were taken before the load in parts, so this covers its opening, the reading of
    // the rest and any mending in memory.
    EXPECT_EQ(ReadFileBytes(path), bytes) << "reading wrote to the file";
}

INSTANTIATE_TEST_SUITE_P(Diaries, LoadInPartsOf, ::testing::ValuesIn(kMendings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadInParts, TheLastDaysComeFirstAndTheRestBeforeThem) {
    WriteDiary(200);
    int result = -1;
    auto model = OpenInParts(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    ASSERT_FALSE(model->IsFullyLoaded());
    EXPECT_EQ(model->PageCount(), kDaysReadFirst);
    // 2020 is a leap year, so January to June have 182 days and the 200th day is 18 July.
    EXPECT_EQ(model->GetLastDate(), MakeDayDate(2020, 7, 18));
    // The boundary is exact: the oldest loaded day counts as held, while the first day of the
    // diary is still to come.
    EXPECT_TRUE(model->HoldsDaysFrom(model->pages.front().date));
    EXPECT_FALSE(model->HoldsDaysFrom(MakeDayDate(2020, 1, 1)));
    EXPECT_EQ(model->ExpectedDaysToCome(), 200 - kDaysReadFirst);
    // Rows stay as read until shown or edited.
    EXPECT_TRUE(model->GetRow(model->LastDay(), 0).IsPacked());

    std::vector<int> prepended;
    // The handler has to be told once, with the number of days put in front: 200 less the 64 read
    // first, so 136. The second EnsureFullyLoaded below must not call it again.
    model->SetDaysPrependedHandler([&](int count) { prepended.push_back(count); });
    ASSERT_TRUE(model->EnsureFullyLoaded());
    EXPECT_EQ(prepended, std::vector<int>{200 - kDaysReadFirst});
    EXPECT_EQ(model->PageCount(), 200);
    EXPECT_EQ(model->GetFirstDate(), MakeDayDate(2020, 1, 1));
    EXPECT_EQ(model->ExpectedDaysToCome(), 0);
    EXPECT_TRUE(model->EnsureFullyLoaded());
    EXPECT_EQ(prepended.size(), 1U);
}

TEST_F(LoadInParts, SmallDiariesAreReadWhole) {
    // The smallest diary and the largest one that leaves no rest. One day more than kDaysReadFirst
    // would be the first to be split.
    for (const int days : {1, kDaysReadFirst}) {
        WriteDiary(days);
        int result = -1;
        auto model = OpenInParts(path, result);
        ASSERT_EQ(result, DiaryModel::kOpenWritable);
        EXPECT_TRUE(model->IsFullyLoaded()) << days;
        EXPECT_EQ(model->PageCount(), days);
    }
}

TEST_F(LoadInParts, DaysAddedBeforeTheLoadedOnesJoinTheRest) {
    WriteDiary(200);
    int result = -1;
    auto model = OpenInParts(path, result);
    const DayDate stored = MakeDayDate(2020, 3, 1);
    const DayDate missing = MakeDayDate(2019, 12, 31);
    // The day is in the file but not yet loaded, so the model accepts it as new. When the rest
    // arrives, the stored day and this one must become a single page.
    EXPECT_TRUE(model->AddPage(stored));
    EXPECT_TRUE(model->AddPage(missing));
    // Refused although PageCount does not show the day yet: days waiting for the rest are checked
    // for duplicates too.
    EXPECT_FALSE(model->AddPage(missing));
    EXPECT_EQ(model->PageCount(), kDaysReadFirst);
    ASSERT_TRUE(model->EnsureFullyLoaded());
    // Only the day missing from the file adds to the 200. The other one was there already.
    EXPECT_EQ(model->PageCount(), 201);
    EXPECT_EQ(model->GetFirstDate(), missing);
    EXPECT_EQ(model->InvariantViolation(), "");
    // "\r" alone would be the empty page from AddPage. Anything else shows that the stored text
    // won over it.
    EXPECT_NE(DayText(model->GetPage(model->FindPageIndex(stored))), "\r");
}

TEST_F(LoadInParts, ASaveWaitsForTheRestAndKeepsEveryDay) {
    WriteDiary(300);
    int result = -1;
    const std::string before = Content(*OpenFileDiary(path, result));
    auto model = OpenInParts(path, result);
    ASSERT_FALSE(model->IsFullyLoaded());
    // The edit falls on a day already loaded while the rest is still unread. Saving just the
    // loaded days would lose the others.
    DiaryRow& row = model->GetRow(model->LastDay(), 0);
    row.InsertCharAt(0, u'#');
    model->GetPage(model->LastDay()).modified = true;
    model->modified = true;
    // The first round has to wait for the rest. The second writes the whole diary again with
    // everything loaded, and must neither lose the mark nor repeat it.
    for (const bool incremental : {true, false}) {
        ASSERT_EQ(model->SaveAs(model->fileName, incremental), DiaryModel::kSaved);
        EXPECT_TRUE(model->IsFullyLoaded());
        // Appended piece by piece: GCC 12 reports a false -Wrestrict for an insert in optimised builds.
        const std::size_t at = before.rfind('\n', before.size() - 2) + 12;
        // at is where the last day's text begins. The search skips the final line break and finds
        // the one before it, then 12 steps over that break and 11 characters: a break at 499 gives
        // 511.
        std::string expected(before, 0, at);
        expected.push_back('#');
        expected.append(before, at);
        EXPECT_EQ(Content(*OpenFileDiary(path, result)), expected) << incremental;
    }
}

TEST_F(LoadInParts, BothPartsReadOneStateOfTheFile) {
    WriteDiary(300);
    int result = -1;
    const std::string before = Content(*OpenFileDiary(path, result));
    auto model = OpenInParts(path, result);
    // Another program's write waits until the rest is read: the file cannot change between the parts.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The model keeps its read transaction open between the two parts, and that blocks the commit
    // of a write. No busy timeout is set on this connection, so the call returns at once.
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM Diary WHERE curday < '2020-03-01'", nullptr, nullptr, nullptr), SQLITE_BUSY);
    ASSERT_TRUE(model->EnsureFullyLoaded());
    EXPECT_EQ(Content(*model), before);
    // The same statement now succeeds: with the rest in memory the model no longer keeps the
    // database locked for reading.
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM Diary WHERE curday < '2020-03-01'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(LoadInParts, ClosingDuringTheRestStopsItAndLetsTheFileGo) {
    WriteDiary(2000);
    const std::string bytes = ReadFileBytes(path);
    // Closes once with the rest never started and once with its reading under way. The long diary
    // makes it likely that the thread is still busy then.
    for (const bool started : {false, true}) {
        int result = -1;
        auto model = OpenInParts(path, result);
        ASSERT_EQ(result, DiaryModel::kOpenWritable);
        if (started) model->StartReadingRest();
        // Has to stop the reading and release the lock before it returns, because the next open
        // follows without a pause.
        model.reset();
        auto next = OpenInParts(path, result);
        EXPECT_EQ(result, DiaryModel::kOpenWritable) << "the lock went with the model";
        EXPECT_TRUE(next->EnsureFullyLoaded());
        EXPECT_EQ(next->PageCount(), 2000);
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST_F(LoadInParts, AKillDuringTheRestLeavesTheFileUntouched) {
    WriteDiary(3000);
    const std::string bytes = ReadFileBytes(path);
    ChildProcess child([&] {
        int result = -1;
        auto model = OpenInParts(path, result);
        if (result != DiaryModel::kOpenWritable || model->IsFullyLoaded()) return 1;
        model->StartReadingRest();
        ChildProcess::SignalReady();
        // Long enough for the kill to arrive first, yet limited, so the child also ends by itself
        // should the test stop early.
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    });
    ASSERT_TRUE(child.WaitUntilReady());
    child.Kill();
    // A negative value stands for an end by a signal, so this rules out that the child returned an
    // exit code of its own.
    EXPECT_LT(child.Wait(), 0);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // The lock file may stay behind, but no journal or temporary copy may, since reading has no
    // reason to create one.
    for (const std::string& entry : FolderEntries(dir.Path()))
        EXPECT_TRUE(entry == "diary.dry" || entry == "diary.dry.lck") << entry;
    int result = -1;
    auto model = OpenInParts(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenWritable) << "the killed instance's lock is taken over";
    EXPECT_TRUE(model->EnsureFullyLoaded());
    EXPECT_EQ(model->PageCount(), 3000);
}

TEST_F(LoadInParts, ARestThatCannotBeReadIsNeverWritten) {
    // The impossible date sorts between 2020-01-31 and 2020-02-01 and so lies in the rest. The
    // last days are sound, and the open in parts succeeds.
    WriteDiary(200, "UPDATE Diary SET curday = '2020-01-32' WHERE curday = '2020-01-10';");
    const std::string bytes = ReadFileBytes(path);
    int result = -1;
    OpenFileDiary(path, result);
    EXPECT_EQ(result, DiaryModel::kOpenFailed) << "a whole load fails on the key";
    const LogCapture log;
    auto model = OpenInParts(path, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // Gives the incremental save below something to write, so it cannot come back early for lack
    // of changes.
    model->GetPage(model->LastDay()).modified = true;
    EXPECT_FALSE(model->EnsureFullyLoaded());
    EXPECT_TRUE(model->RestFailed());
    EXPECT_FALSE(model->IsFullyLoaded());
    // No day of the failed rest joins the model, not even those before the bad key.
    EXPECT_EQ(model->PageCount(), kDaysReadFirst);
    EXPECT_FALSE(log.Messages().empty());
    // The model holds 64 of 200 days. A full save would replace the file with these and lose the
    // other 136, so both kinds of save have to refuse.
    for (const bool incremental : {true, false})
        EXPECT_EQ(model->SaveAs(model->fileName, incremental), DiaryModel::kSaveWriteFailed);
    // A copy under a new name is refused as well, because it would look like a complete diary.
    EXPECT_EQ(model->SaveAs(Utf8ToUtf16(dir.File("copy.dry")), false), DiaryModel::kSaveWriteFailed);
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

}  // namespace
}  // namespace veldrin::test
