// The matches of a day: within paragraphs, across the rows a paragraph is wrapped or stored in and
// across theme runs, never across a paragraph end; and positions for day offsets.
#include "../model/ModelTestUtil.h"
#include "search/DiarySearch.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

std::vector<TextMatch> Matches(const std::string& pattern, const DiaryPage& page, bool matchCase = false) {
    DiarySearch search(Utf8ToUtf16(pattern), matchCase);
    return search.MatchesInDay(page);
}

DiaryPage Day(std::vector<DiaryRow> rows) { return Page(2024, 6, 1, std::move(rows)); }

TEST(DiarySearch, MatchesWithinParagraphsWhateverTheRowsAndThemes) {
    struct Case {
        const char* what;
        std::string pattern;
        DiaryPage page;
        std::vector<TextMatch> matches;
    };
    const Case cases[] = {
        {"one row", "rain", Day({Row("no rain today\r")}), {{3, 7}}},
        {"across theme runs", "rain today",
         Day({ThemedRow("no rain today\r", {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0})}), {{3, 13}}},
        {"across wrapped lines", "rain today", Day({Row("no rain "), Row("today\r")}), {{3, 13}}},
        {"across stored runs of themes", "RAINTODAY", Day({Row("no rain", 1), Row("today\r", 2)}), {{3, 12}}},
        {"not across a paragraph end", "rain today", Day({Row("no rain\r"), Row("today\r")}), {}},
        {"in the second paragraph", "today", Day({Row("no rain\r"), Row("today\r")}), {{8, 13}}},
        {"not into an empty paragraph", "rain", Day({Row("\r"), Row("rain\r")}), {{1, 5}}},
        {"German across lines", "GRÜSSE AUS", Day({Row("viele Grü"), Row("ße aus Köln\r")}), {{6, 15}}},
        {"Russian across themes", "ДОБРОЕ УТРО", Day({Row("Доброе ", 1), Row("утро!\r", 0)}), {{0, 11}}},
        {"surrogate pair across lines", "a\U0001F600b", Day({Row("xa\xF0\x9F\x98\x80"), Row("b\r")}), {{1, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.pattern, c.page), c.matches) << c.what;
}

TEST(DiarySearch, AMatchCasePatternKeepsItsCase) {
    const DiaryPage page = Day({Row("Rain and rain\r")});
    EXPECT_EQ(Matches("rain", page, true), (std::vector<TextMatch>{{9, 13}}));
    EXPECT_EQ(Matches("rain", page, false).size(), 2u);
}

TEST(DiarySearch, OffsetsAndPositionsWithinADay) {
    // Rows: "ab " (3), "cd\r" (3), "\r" (1), "ef\r" (3).
    const DiaryPage page = Day({Row("ab "), Row("cd\r"), Row("\r"), Row("ef\r")});
    EXPECT_EQ(OffsetInDay(page, 0, 0), 0);
    EXPECT_EQ(OffsetInDay(page, 1, 1), 4);
    EXPECT_EQ(OffsetInDay(page, 3, 2), 9);
    EXPECT_EQ(StartPositionInDay(page, 5, 3), EditorPosition(5, 1, 0));
    EXPECT_EQ(StartPositionInDay(page, 5, 6), EditorPosition(5, 2, 0));
    // A range ending at a row boundary ends on the row it covers.
    EXPECT_EQ(EndPositionInDay(page, 5, 3), EditorPosition(5, 0, 3));
    EXPECT_EQ(EndPositionInDay(page, 5, 5), EditorPosition(5, 1, 2));
    EXPECT_EQ(EndPositionInDay(page, 5, 0), EditorPosition(5, 0, 0));
    // Past the end: the last row's end.
    EXPECT_EQ(EndPositionInDay(page, 5, 99), EditorPosition(5, 3, 3));
    EXPECT_EQ(StartPositionInDay(page, 5, 99), EditorPosition(5, 3, 3));
}

}  // namespace
}  // namespace veldrin::test
