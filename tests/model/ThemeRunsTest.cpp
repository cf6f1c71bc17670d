// Theme ids as runs: every operation must give the ids a plain per-character list would, in the
// canonical form (runs start at 0, change theme at every start, none empty).
#include "model/ThemeRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace veldrin::test {
namespace {

// The reference: one id per character, changed the plain way.
struct Reference {
    // One theme id for each character, so the size of the list is the text length.
    std::vector<int> ids;

    void Insert(int index, int count, int theme) { ids.insert(ids.begin() + index, static_cast<std::size_t>(count), theme); }
    void Erase(int start, int count) {
        // The count is cut to what remains after start; at the end of the list that is zero and
        // nothing happens.
        count = std::min(count, static_cast<int>(ids.size()) - start);
        if (count > 0) ids.erase(ids.begin() + start, ids.begin() + start + count);
    }
    void Fill(int start, int count, int theme) {
        count = std::min(count, static_cast<int>(ids.size()) - start);
        if (count > 0) std::fill_n(ids.begin() + start, count, theme);
    }
    int Length() const { return static_cast<int>(ids.size()); }
};

// Compares the runs with the plain list in several ways: validity, expanded ids, number of runs,
// and the theme and run end at every index. The expected number of runs is the number of changes
// between neighbours plus one, or zero for an empty list. An ASSERT here leaves only this helper,
// so a caller that must stop has to ask for fatal failures itself.
void ExpectSame(const ThemeRuns& runs, const Reference& reference, const std::string& step) {
    ASSERT_TRUE(runs.IsValid(reference.Length())) << step;
    ASSERT_EQ(runs.Expand(reference.Length()), reference.ids) << step;
    int changes = 0;
    for (std::size_t i = 1; i < reference.ids.size(); ++i) changes += reference.ids[i] != reference.ids[i - 1];
    EXPECT_EQ(runs.Count(reference.Length()), reference.ids.empty() ? 0 : changes + 1) << step;
    for (int i = 0; i < reference.Length(); ++i) {
        ASSERT_EQ(runs.ThemeAt(i), reference.ids[static_cast<std::size_t>(i)]) << step << " at " << i;
        // The run end is exclusive: the first index after i with another theme, or the length.
        int end = i + 1;
        while (end < reference.Length() && reference.ids[static_cast<std::size_t>(end)] == reference.ids[static_cast<std::size_t>(i)]) ++end;
        ASSERT_EQ(runs.RunEnd(i, reference.Length()), end) << step << " at " << i;
    }
}

TEST(ThemeRuns, FromIdsMergesNeighboursOfOneTheme) {
    const ThemeRuns runs = ThemeRuns::FromIds({3, 3, 0, 0, 0, 3, 7});
    // The runs start at 0, 2, 5 and 6. Theme 3 occurs in two of them, because only neighbours are
    // merged.
    EXPECT_EQ(runs.Count(7), 4);
    EXPECT_EQ(runs.At(1).start, 2);
    EXPECT_EQ(runs.At(3).theme, 7);
    EXPECT_EQ(runs.Expand(7), (std::vector<int>{3, 3, 0, 0, 0, 3, 7}));
}

TEST(ThemeRuns, FromRunsDropsEmptyRunsAndJoinsRepeatedThemes) {
    // The pairs are start and theme. The run {0, 5} is empty because the next one also starts at
    // 0, {2, 1} repeats the theme before it, and {6, 9} starts at the length and covers nothing.
    // What remains is theme 1 from 0 and theme 2 from 4.
    const ThemeRuns runs = ThemeRuns::FromRuns({{0, 5}, {0, 1}, {2, 1}, {4, 2}, {6, 9}}, 6);
    EXPECT_TRUE(runs.IsValid(6));
    EXPECT_EQ(runs.Expand(6), (std::vector<int>{1, 1, 1, 1, 2, 2}));
}

TEST(ThemeRuns, IdsBeyondAnyLimitOfTheFormatKeepWorking) {
    ThemeRuns runs = ThemeRuns::FromIds({0, INT_MAX, INT_MAX, 70000});
    // The last argument is the length before the insertion, so the ids are expanded with 5
    // afterwards.
    runs.Insert(2, 1, INT_MAX, 4);
    EXPECT_EQ(runs.Expand(5), (std::vector<int>{0, INT_MAX, INT_MAX, INT_MAX, 70000}));
}

TEST(ThemeRuns, EmptyRunsHaveNoRunAndGiveThemeZero) {
    ThemeRuns runs;
    EXPECT_EQ(runs.Count(0), 0);
    EXPECT_EQ(runs.LastTheme(0), 0);
    runs.Append(3, 4, 0);
    EXPECT_EQ(runs.Expand(3), (std::vector<int>{4, 4, 4}));
    // Erasing everything must bring back the state without runs, so that the next Append starts
    // again at 0.
    runs.Erase(0, 3, 3);
    EXPECT_TRUE(runs.IsValid(0));
    runs.Append(1, 0, 0);
    EXPECT_EQ(runs.Expand(1), std::vector<int>{0});
}

TEST(ThemeRuns, SliceAndAppendRoundTrip) {
    const std::vector<int> ids = {1, 1, 2, 2, 2, 0, 1, 1};
    const ThemeRuns runs = ThemeRuns::FromIds(ids);
    // The cuts at 0 and 8 leave one side empty. A cut inside a run, such as 3 within the 2s, makes
    // head and tail meet on one theme, and Append must join them again for IsValid to hold.
    for (int cut = 0; cut <= 8; ++cut) {
        ThemeRuns head = runs.Slice(0, cut);
        const ThemeRuns tail = runs.Slice(cut, 8 - cut);
        EXPECT_EQ(tail.Expand(8 - cut), std::vector<int>(ids.begin() + cut, ids.end())) << cut;
        head.Append(tail, 8 - cut, cut);
        EXPECT_TRUE(head.IsValid(8)) << cut;
        EXPECT_EQ(head.Expand(8), ids) << cut;
    }
}

TEST(ThemeRuns, RemapJoinsRunsThatBecomeOneTheme) {
    ThemeRuns runs = ThemeRuns::FromIds({0, 1, 1, 2, 0});
    // Turning 1 into 0 makes the first two runs equal, so four runs become three. The last 0 stays
    // apart because the 2 lies between.
    runs.Remap([](int theme) { return theme == 1 ? 0 : theme; }, 5);
    EXPECT_TRUE(runs.IsValid(5));
    EXPECT_EQ(runs.Count(5), 3);
    EXPECT_EQ(runs.Expand(5), (std::vector<int>{0, 0, 0, 2, 0}));
}

// Random edits against the plain list, so that every boundary case of splitting and joining runs meets
// the reference.
TEST(ThemeRuns, RandomEditsMatchAPlainList) {
    // The fixed seed makes a failing round come up again on the next run with the same library.
    std::mt19937 random(15);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 200; ++round) {
        ThemeRuns runs;
        Reference reference;
        for (int step = 0; step < 40; ++step) {
            const int length = reference.Length();
            const int theme = pick(0, 3);
            // Start may equal the length, which tests insertion at the very end and erasing or
            // filling where nothing is left.
            const int start = pick(0, length);
            const int count = pick(0, 6);
            std::string name;
            switch (pick(0, 4)) {
            case 0:
                // Empty insertions are left out and the step is skipped; the other operations do
                // get a count of zero.
                if (count == 0) continue;
                runs.Insert(start, count, theme, length);
                reference.Insert(start, count, theme);
                name = "insert";
                break;
            case 1:
                runs.Append(count, theme, length);
                reference.Insert(length, count, theme);
                name = "append";
                break;
            case 2:
                runs.Erase(start, count, length);
                reference.Erase(start, count);
                name = "erase";
                break;
            case 3:
                runs.Fill(start, count, theme, length);
                reference.Fill(start, count, theme);
                name = "fill";
                break;
            default: {
                // Cut to the text left, because the iterators built from it below must not pass
                // the end of the reference.
                const int sliceCount = std::min(count, length - start);
                const ThemeRuns slice = runs.Slice(start, sliceCount);
                Reference sliced{std::vector<int>(reference.ids.begin() + start, reference.ids.begin() + start + sliceCount)};
                ExpectSame(slice, sliced, "slice");
                // The slice comes from the same runs, so its first theme often equals the last one
                // and the join is exercised.
                runs.Append(slice, sliceCount, length);
                reference.ids.insert(reference.ids.end(), sliced.ids.begin(), sliced.ids.end());
                name = "append slice";
            }
            }
            ExpectSame(runs, reference, name + " in round " + std::to_string(round));
            // Once the two differ, further steps would only report the same failure again, so the
            // whole test ends here.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace veldrin::test
