// The day-by-day merges as tables of cases: what each side did to a day, and what the merged diary holds.
#include "MergeTestUtil.h"

#include "merge/DayFingerprint.h"
#include "merge/DiaryBase.h"
#include "merge/DiaryMerge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace veldrin::test {
namespace {

const std::string kLabel = "laptop";
// Joins two versions of one day: the first CR closes our last paragraph, the separator text is a
// paragraph of its own, and the second CR closes it before their version begins. It is built from
// kLabel and used by the tables below, so it has to stay between them: objects in one file are
// initialised in the order they are defined.
const std::string kSep = "\r" + Utf16ToUtf8(MergeSeparatorText(Utf8ToUtf16(kLabel))) + "\r";

using Themes = std::vector<std::pair<std::string, int>>;
// A theme's id is its position in this list, and the marks in the day texts use that id: "[1|a]"
// is an "a" in Urgent. The number beside the name is the theme's colour and plays no part in the
// id.
const Themes kThemes = {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}};

// ---------------------------------------------------------------- three-way

struct ThreeWayCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two rows of a table may share one.
    const char* name;
    // The last state both sides had in common, then the two diaries that grew out of it. Ours is
    // the one merged into.
    DiaryText base, ours, theirs;
    DiaryText expected;
    // Days on which neither version could stand for both, so the merged day holds the two with the
    // separator between them.
    std::vector<int> bothVersions;
    std::vector<int> modified;  // days that differ from theirs, the file on disk
    std::vector<int> deleted;   // days on disk that the merged diary has no text for
};

// GoogleTest finds this through the parameter's namespace and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ThreeWayCase& c, std::ostream* out) { *out << c.name; }

class ThreeWayMerge : public ::testing::TestWithParam<ThreeWayCase> {};

// Runs one row of the table: build the three diaries, merge theirs into ours in place, then check
// the text, the report and the marks that tell a later save what to write.
TEST_P(ThreeWayMerge, KeepsEveryChangeOfEitherSide) {
    const ThreeWayCase& c = GetParam();
    // The merge gets the common state as a DiaryBase, which answers for a date with a fingerprint,
    // or with kNoDay if the day had no text.
    const DiaryBase base = DiaryBase::Of(*ModelOf(c.base));
    // Our side as the view leaves it: paragraphs wrapped into rows, which must not count as a change.
    auto ours = ModelOf(c.ours, 3);
    // Built without wrapping, unlike ours, so equal days reach the merge cut into different rows.
    const auto theirs = ModelOf(c.theirs);

    const MergeReport report = MergeDiaryChanges(*ours, base, *theirs, Utf8ToUtf16(kLabel));

    EXPECT_EQ(Describe(*ours), Describe(c.expected));
    EXPECT_EQ(DaysOf(report.bothVersions), c.bothVersions);
    // Measured against theirs and not against ours before the merge: in ChangedThereOnly our day 2
    // is replaced, yet the list is empty because the result is what the disk already holds.
    EXPECT_EQ(ModifiedDays(*ours), c.modified);
    EXPECT_EQ(DaysOf({ours->deletedDays.begin(), ours->deletedDays.end()}), c.deleted);
    // The flag has to be set for a difference in the themes alone as well. ThemeRenamedHere has no
    // modified and no deleted day, but the file on disk still calls the theme Urgent.
    EXPECT_EQ(ours->modified, !c.modified.empty() || !c.deleted.empty() || c.expected.themes != c.theirs.themes);
    EXPECT_EQ(ours->InvariantViolation(), "");
}

// The map keeps the days in date order and allows one text per day; a case names its themes only
// where they differ from the usual three.
DiaryText Days(std::map<int, std::string> days, Themes themes = kThemes) { return DiaryText{std::move(themes), std::move(days)}; }

// The columns are base, ours, theirs, expected, then the days with both versions, modified and
// deleted. In OtherThemesAddedUnderOneIdOnEachSide both sides add a theme as id 3: Home keeps it,
// Work moves to 4, and their "[3|work]" becomes "[4|work]". Day 1 then counts as modified, since
// its ids differ from the disk's. In ThemeDeletedThereStillUsedHere day 1 follows their deletion,
// but Urgent stays in the list because our changed day 2 still uses it.
const ThreeWayCase kThreeWayCases[] = {
    {"NothingChanged", Days({{1, "a"}}), Days({{1, "a"}}), Days({{1, "a"}}), Days({{1, "a"}}), {}, {}, {}},
    {"ChangedHereOnly", Days({{1, "a"}, {2, "b"}}), Days({{1, "a!"}, {2, "b"}}), Days({{1, "a"}, {2, "b"}}),
     Days({{1, "a!"}, {2, "b"}}), {}, {1}, {}},
    {"ChangedThereOnly", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}, {2, "b?"}}),
     Days({{1, "a"}, {2, "b?"}}), {}, {}, {}},
    {"DifferentDaysOnEachSide", Days({{1, "a"}, {2, "b"}}), Days({{1, "a!"}, {2, "b"}}), Days({{1, "a"}, {2, "b?"}}),
     Days({{1, "a!"}, {2, "b?"}}), {}, {1}, {}},
    {"SameChangeOnBothSides", Days({{1, "a"}}), Days({{1, "a b"}}), Days({{1, "a b"}}), Days({{1, "a b"}}), {}, {}, {}},
    {"DifferentChangesOfOneDay", Days({{1, "old"}}), Days({{1, "old, here"}}), Days({{1, "old, there"}}),
     Days({{1, "old, here" + kSep + "old, there"}}), {1}, {1}, {}},
    {"ParagraphsAddedThereAlsoHoldOurs", Days({{1, "a"}}), Days({{1, "a\rb"}}), Days({{1, "a\rb\rc"}}),
     Days({{1, "a\rb\rc"}}), {}, {}, {}},
    {"ParagraphsAddedHereAlsoHoldTheirs", Days({{1, "a"}}), Days({{1, "a\rb\rc"}}), Days({{1, "a\rc"}}),
     Days({{1, "a\rb\rc"}}), {}, {1}, {}},
    {"NewDaysOnBothSides", Days({{1, "a"}}), Days({{1, "a"}, {3, "mine"}}), Days({{1, "a"}, {2, "theirs"}}),
     Days({{1, "a"}, {2, "theirs"}, {3, "mine"}}), {}, {3}, {}},
    {"NewDayOfOneDateOnBothSides", Days({}), Days({{5, "mine"}}), Days({{5, "theirs"}}),
     Days({{5, "mine" + kSep + "theirs"}}), {5}, {5}, {}},
    {"ErasedThereUnchangedHere", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}}),
     Days({{1, "a"}}), {}, {}, {}},
    {"ErasedHereUnchangedThere", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}}), Days({{1, "a"}, {2, "b"}}),
     Days({{1, "a"}}), {}, {}, {2}},
    {"ErasedHereChangedThere", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}}), Days({{1, "a"}, {2, "b and more"}}),
     Days({{1, "a"}, {2, "b and more"}}), {}, {}, {}},
    {"ErasedThereChangedHere", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}, {2, "b and more"}}), Days({{1, "a"}}),
     Days({{1, "a"}, {2, "b and more"}}), {}, {2}, {}},
    {"ErasedOnBothSides", Days({{1, "a"}, {2, "b"}}), Days({{1, "a"}}), Days({{1, "a"}}), Days({{1, "a"}}), {}, {}, {}},
    {"MarkedThereOnly", Days({{1, "one two"}}), Days({{1, "one two"}}), Days({{1, "one [1|two]"}}),
     Days({{1, "one [1|two]"}}), {}, {}, {}},
    {"MarkedDifferentlyOnEachSide", Days({{1, "one two"}}), Days({{1, "[2|one] two"}}), Days({{1, "one [1|two]"}}),
     Days({{1, "[2|one] two" + kSep + "one [1|two]"}}), {1}, {1}, {}},
    {"ThemeAddedThere", Days({{1, "a"}}), Days({{1, "a"}}),
     Days({{1, "a [3|work]"}}, {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Work", 4}}),
     Days({{1, "a [3|work]"}}, {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Work", 4}}), {}, {}, {}},
    {"OtherThemesAddedUnderOneIdOnEachSide", Days({{1, "a"}}),
     Days({{1, "a"}, {2, "[3|home]"}}, {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Home", 5}}),
     Days({{1, "a [3|work]"}}, {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Work", 4}}),
     Days({{1, "a [4|work]"}, {2, "[3|home]"}},
          {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Home", 5}, {"Work", 4}}),
     {}, {1, 2}, {}},
    {"ThemeRenamedThere", Days({{1, "[1|a]"}}), Days({{1, "[1|a]"}}),
     Days({{1, "[1|a]"}}, {{"Main text", 0}, {"Dringend", 3}, {"Special", 2}}),
     Days({{1, "[1|a]"}}, {{"Main text", 0}, {"Dringend", 3}, {"Special", 2}}), {}, {}, {}},
    {"ThemeRenamedHere", Days({{1, "[1|a]"}}), Days({{1, "[1|a]"}}, {{"Main text", 0}, {"Today", 1}, {"Special", 2}}),
     Days({{1, "[1|a]"}, {2, "[1|b]"}}), Days({{1, "[1|a]"}, {2, "[1|b]"}}, {{"Main text", 0}, {"Today", 1}, {"Special", 2}}),
     {}, {}, {}},
    {"ThemeDeletedThereAndUnused", Days({{1, "[1|a] [2|b]"}}), Days({{1, "[1|a] [2|b]"}}),
     Days({{1, "a [1|b]"}}, {{"Main text", 0}, {"Special", 2}}), Days({{1, "a [1|b]"}}, {{"Main text", 0}, {"Special", 2}}),
     {}, {}, {}},
    {"ThemeDeletedThereStillUsedHere", Days({{1, "[1|a]"}, {2, "b"}}), Days({{1, "[1|a]"}, {2, "b [1|!]"}}),
     Days({{1, "a"}, {2, "b"}}, {{"Main text", 0}, {"Special", 2}}),
     Days({{1, "a"}, {2, "b [1|!]"}}), {}, {2}, {}},
};

// The generator names each test after its case instead of its index, so a failure can be found in
// the table and one case can be run by filter.
INSTANTIATE_TEST_SUITE_P(Cases, ThreeWayMerge, ::testing::ValuesIn(kThreeWayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- two-way

struct TwoWayCase {
    const char* name;
    // There is no base here, so a day missing on one side cannot be told from an erased one and is
    // kept.
    DiaryText ours, theirs;
    DiaryText expected;
    std::vector<int> bothVersions;
    // Days that differ from ours as it was before the merge, unlike the three-way list, which
    // compares with theirs.
    std::vector<int> modified;
};

void PrintTo(const TwoWayCase& c, std::ostream* out) { *out << c.name; }

class TwoWayMerge : public ::testing::TestWithParam<TwoWayCase> {};

// Here theirs is the side wrapped into rows, the reverse of the three-way test, so the cuts must
// not matter on that side either.
TEST_P(TwoWayMerge, AddsEveryDayOfTheOtherDiary) {
    const TwoWayCase& c = GetParam();
    auto ours = ModelOf(c.ours);
    const auto theirs = ModelOf(c.theirs, 2);

    const MergeReport report = MergeDiary(*ours, *theirs, Utf8ToUtf16(kLabel));

    EXPECT_EQ(Describe(*ours), Describe(c.expected));
    EXPECT_EQ(DaysOf(report.bothVersions), c.bothVersions);
    EXPECT_EQ(ModifiedDays(*ours), c.modified);
    // Ties the model's flag to the report: a merge that added nothing, as in SameDiary, must leave
    // the diary unmodified.
    EXPECT_EQ(ours->modified, report.ChangedTarget());
    EXPECT_EQ(ours->InvariantViolation(), "");
}

// In ThemesJoinByName, Special is id 2 there and 1 here, so "[2|s]" becomes "[1|s]"; Urgent is new
// here and is appended as 2, and Work follows as 3. Theme 0 is matched by its place, so "Main
// text" is not added beside "Haupttext". When a name exists on both sides, our colour stays:
// Urgent keeps 4 and not 1.
const TwoWayCase kTwoWayCases[] = {
    {"SameDiary", Days({{1, "a"}, {2, "[1|b]"}}), Days({{1, "a"}, {2, "[1|b]"}}), Days({{1, "a"}, {2, "[1|b]"}}), {}, {}},
    {"DaysOnlyThere", Days({{2, "b"}}), Days({{1, "a"}, {3, "c"}}), Days({{1, "a"}, {2, "b"}, {3, "c"}}), {}, {1, 3}},
    {"DayDiffers", Days({{1, "mine"}}), Days({{1, "yours"}}), Days({{1, "mine" + kSep + "yours"}}), {1}, {1}},
    {"ThemeMarkingDiffers", Days({{1, "word"}}), Days({{1, "[1|word]"}}), Days({{1, "word" + kSep + "[1|word]"}}), {1}, {1}},
    {"TheirsAlreadyHeldHere", Days({{1, "a\rb\rc"}}), Days({{1, "a\rc"}}), Days({{1, "a\rb\rc"}}), {}, {}},
    {"OursHeldInTheirs", Days({{1, "a\rc"}}), Days({{1, "a\rb\rc"}}), Days({{1, "a\rb\rc"}}), {}, {1}},
    {"ThemesJoinByName", Days({{1, "a"}}, {{"Haupttext", 0}, {"Special", 2}}),
     Days({{2, "[1|u] [2|s] [3|w]"}}, {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}, {"Work", 3}}),
     Days({{1, "a"}, {2, "[2|u] [1|s] [3|w]"}}, {{"Haupttext", 0}, {"Special", 2}, {"Urgent", 1}, {"Work", 3}}), {}, {2}},
    {"ThemeColourStaysOurs", Days({{1, "a"}}, {{"Main text", 0}, {"Urgent", 4}}),
     Days({{2, "[1|b]"}}, {{"Main text", 0}, {"Urgent", 1}}),
     Days({{1, "a"}, {2, "[1|b]"}}, {{"Main text", 0}, {"Urgent", 4}}), {}, {2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoWayMerge, ::testing::ValuesIn(kTwoWayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A placeholder page (today's, as the view adds it) holds no text: the other side's day takes it.
TEST(TwoWayMergeTest, FillsAnEmptyPage) {
    auto ours = ModelOf(Days({{1, "a"}}));
    // The page exists but has no text, so this takes another path than a date that is missing
    // altogether.
    ours->AddPage(March(2));
    const auto theirs = ModelOf(Days({{2, "b"}}));
    const MergeReport report = MergeDiary(*ours, *theirs, u"x");
    EXPECT_EQ(Describe(*ours), Describe(Days({{1, "a"}, {2, "b"}})));
    EXPECT_TRUE(report.bothVersions.empty());
    // The day counts as taken even though its page was already there.
    EXPECT_EQ(report.daysTaken, 1);
}

// Merging one copy twice, as when a conflict copy is offered again, adds nothing the second time.
TEST(TwoWayMergeTest, MergingTheSameCopyAgainChangesNothing) {
    // The first merge leaves day 1 as "mine", "more", the separator, "mine", "other". Their
    // "mine", "other" is then held in it, so the second merge has nothing to add.
    auto ours = ModelOf(Days({{1, "mine\rmore"}, {2, "b"}}));
    const auto theirs = ModelOf(Days({{1, "mine\rother"}, {3, "c"}}));
    MergeDiary(*ours, *theirs, u"copy");
    const std::vector<std::string> once = Describe(*ours);
    // The first merge did change the diary; without this reset the last check would see its flag
    // and not that of the second merge.
    ours->ClearModified();

    const MergeReport again = MergeDiary(*ours, *theirs, u"copy");

    EXPECT_EQ(Describe(*ours), once);
    EXPECT_FALSE(again.ChangedTarget());
    EXPECT_FALSE(ours->modified);
}

// The merged page is laid out afresh; the other side's rows keep their text but none of its layout.
TEST(TwoWayMergeTest, BothVersionsAreLaidOutAfresh) {
    auto ours = ModelOf(Days({{1, "mine"}}));
    // A width other than 0 stands for a page already laid out. Starting from 0, the test would
    // pass even if the merge never reset it.
    ours->pages[0].formattedWidth = 300;
    const auto theirs = ModelOf(Days({{1, "yours"}}));
    MergeDiary(*ours, *theirs, u"x");
    EXPECT_EQ(ours->pages[0].formattedWidth, 0);
    // The rows are checked as well as the page, since each one carries a width of its own.
    for (const DiaryRow& row : ours->pages[0].rows) EXPECT_EQ(row.formattedWidth, 0);
}

// ---------------------------------------------------------------- fingerprints and the base

TEST(DayFingerprintTest, SeesTextAndThemesButNotRows) {
    // The same text cut into rows of another length; only text and themes may count, or wrapping
    // would look like an edit.
    EXPECT_EQ(DayFingerprint(PageOf(1, "one two\rthree")), DayFingerprint(PageOf(1, "one two\rthree", 2)));
    EXPECT_NE(DayFingerprint(PageOf(1, "one two")), DayFingerprint(PageOf(1, "one [1|two]")));
    EXPECT_NE(DayFingerprint(PageOf(1, "one [1|two]")), DayFingerprint(PageOf(1, "one [2|two]")));
    // The same letters with the paragraph end moved by one, so the CR has to be part of the
    // fingerprint.
    EXPECT_NE(DayFingerprint(PageOf(1, "ab\rc")), DayFingerprint(PageOf(1, "a\rbc")));
    // The same text and the same two themes, but on the other letter: where a run starts counts,
    // not just which themes occur.
    EXPECT_NE(DayFingerprint(PageOf(1, "[1|a]b")), DayFingerprint(PageOf(1, "a[1|b]")));
    // A day with one empty paragraph equals a day that does not exist, which is what lets a merge
    // fill a placeholder page.
    EXPECT_EQ(DayFingerprint(DiaryPage::WithEmptyParagraph(March(1))), kNoDay);
    EXPECT_NE(DayFingerprint(PageOf(1, "\r\r")), kNoDay);  // two empty paragraphs are text
}

// A day as a load leaves it (UTF-8 rows in a packed block) and the same day in UTF-16, as an edit leaves
// it, are the same day to a merge; a lone surrogate is not the U+FFFD that UTF-8 would make of it.
TEST(DayFingerprintTest, IsTheSameForADayAsReadAndInUtf16) {
    struct Row {
        std::string utf8;
        // Each run is its first column and its theme id, and it lasts until the next run starts or
        // the row ends.
        std::vector<ThemeRuns::Run> runs;
    };
    // Plain ASCII, then one paragraph over two rows with two-byte letters and a four-byte emoji,
    // then two empty paragraphs that differ only in theme.
    const std::vector<std::vector<Row>> days = {
        {{"plain\r", {{0, 0}}}},
        {{"Grüße, Привет ", {{0, 1}, {2, 3}}}, {"und \xF0\x9F\x98\x80 mehr\r", {{0, 3}, {4, 0}}}},
        {{"\r", {{0, 0}}}, {"\r", {{0, 2}}}},
    };
    for (const std::vector<Row>& rows : days) {
        RowPacker packer;
        DiaryPage packed(March(1));
        DiaryPage wide(March(1));
        for (const Row& row : rows) {
            const std::u16string text = Utf8ToUtf16(row.utf8);
            // Counted in UTF-16 units and not in bytes: the emoji is four bytes in the packed row
            // but two units here.
            const int length = static_cast<int>(text.size());
            packed.rows.push_back(packer.Pack(row.utf8, length, row.runs));
            wide.rows.emplace_back(text, ThemeRuns::FromRuns(row.runs, length));
        }
        // Without a packed row the next check would compare UTF-16 with UTF-16 and prove nothing.
        ASSERT_TRUE(packed.rows.front().IsPacked());
        EXPECT_EQ(DayFingerprint(packed), DayFingerprint(wide)) << rows.front().utf8;
        EXPECT_TRUE(packed.rows.front().IsPacked()) << "a fingerprint reads the row as it is";
    }
    DiaryPage lone(March(1));
    // The length of 4 counts the lone surrogate as one unit, beside the two letters and the CR.
    // The second row differs from this one in that unit alone.
    lone.rows.emplace_back(std::u16string{u'a', 0xD800, u'b', u'\r'}, ThemeRuns::FromRuns({{0, 0}}, 4));
    DiaryPage replaced(March(1));
    replaced.rows.emplace_back(std::u16string{u'a', kReplacementChar, u'b', u'\r'}, ThemeRuns::FromRuns({{0, 0}}, 4));
    EXPECT_NE(DayFingerprint(lone), DayFingerprint(replaced));
}

TEST(DiaryBaseTest, FollowsAnIncrementalSave) {
    auto model = ModelOf(Days({{1, "a"}, {2, "b"}, {3, "c"}}));
    // Taken before the edits below, so the base still describes the old state and has something to
    // catch up with.
    DiaryBase base = DiaryBase::Of(*model);
    model->pages[0] = PageOf(1, "a changed");
    model->pages[0].modified = true;
    // Index 1 is day 2. Once its page is gone, only the entry in deletedDays tells the base that
    // the day was removed.
    model->pages.erase(model->pages.begin() + 1);
    model->deletedDays.insert(March(2));
    // No page changes with the new name, so the base has to take over the themes apart from the
    // days.
    model->keyGroups[1].name = u"Renamed";

    base.AfterIncrementalSave(*model);

    // Updating only the changed days must end in the same base as building it anew from the whole
    // diary.
    EXPECT_EQ(base.days, DiaryBase::Of(*model).days);
    EXPECT_EQ(base.themes, model->keyGroups);
    EXPECT_EQ(base.DayOf(March(2)), kNoDay);
}

}  // namespace
}  // namespace veldrin::test
