/*
 * Checks how a diary page becomes stored runs of text and how a number is read from stored text.
 * RunsOf has a page's runs appended to column arrays and gathers them into one value per run,
 * which the tests compare with a written list or with the runs of a second page. Runs are numbered
 * from 1 within a page and end where the theme changes or the paragraph ends.
 */
#include "storage/DiaryFormat.h"

#include "../model/ModelTestUtil.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

struct StoredRun {
    int code;
    std::string text;
    int keyid;
    friend bool operator==(const StoredRun&, const StoredRun&) = default;
};

std::vector<StoredRun> RunsOf(const DiaryPage& page) {
    format::RunRows rows;
    format::AppendPageRuns(page, rows);
    std::vector<StoredRun> runs;
    // The columns are parallel: index i in each belongs to the same run, and each run must carry
    // the page's date.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.curday[i], FormatDayDate(page.date));
        runs.push_back({rows.code[i], rows.strdata[i], rows.keyid[i]});
    }
    return runs;
}

TEST(DiaryFormat, ParagraphsBecomeRunsOfEqualThemes) {
    // A page of one empty paragraph gives no runs, though two empty paragraphs give two. A last
    // paragraph without its \r gets one: "tail" is stored as "tail\r".
    struct Case { const char* name; DiaryPage page; std::vector<StoredRun> runs; };
    const Case cases[] = {
        {"themes 0 0 1 1 0 and the end", Page(2024, 1, 2, {ThemedRow("abcde\r", {0, 0, 1, 1, 0, 0})}),
         {{1, "ab", 0}, {2, "cd", 1}, {3, "e\r", 0}}},
        {"codes run on across paragraphs", Page(2024, 1, 2, {Row("one\r"), ThemedRow("tw", {0, 2}), Row("o\r", 2)}),
         {{1, "one\r", 0}, {2, "t", 0}, {3, "wo\r", 2}}},
        {"an end of its own theme", Page(2024, 1, 2, {ThemedRow("ab\r", {1, 1, 0})}), {{1, "ab", 1}, {2, "\r", 0}}},
        {"empty page", DiaryPage::WithEmptyParagraph(MakeDayDate(2024, 1, 2)), {}},
        {"two empty paragraphs", Page(2024, 1, 2, {Row("\r"), Row("\r")}), {{1, "\r", 0}, {2, "\r", 0}}},
        {"last paragraph without its end", Page(2024, 1, 2, {Row("x\r"), Row("tail", 3)}),
         {{1, "x\r", 0}, {2, "tail\r", 3}}},
        {"non-ASCII as UTF-8", Page(2024, 1, 2, {Row("Grüße, мир\r")}), {{1, "Grüße, мир\r", 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunsOf(c.page), c.runs) << c.name;
}

TEST(DiaryFormat, InfoNumbersAreTheLeadingDigits) {
    struct Case { const char* text; int value; };
    // A leading minus counts and text after the number is ignored; where no number stands in
    // front, the result is 0.
    const Case cases[] = {{"1", 1}, {"2x", 2}, {"", 0}, {"abc", 0}, {"12", 12}, {"-1", -1}};
    for (const Case& c : cases) EXPECT_EQ(format::ParseInfoNumber(c.text), c.value) << c.text;
}

// A row still as it was read is written from its UTF-8: the same runs as from its text in UTF-16, also
// where a run starts inside a character beyond the first plane (its halves are written as U+FFFD).
TEST(DiaryFormat, PackedRowsWriteTheRunsOfTheirText) {
    struct Row {
        std::string utf8;
        // Each run is a start and a theme. Starts count UTF-16 units, not bytes: {7, 0} in "Grüße,
        // Привет" begins at П, which is byte 9 of the UTF-8.
        std::vector<ThemeRuns::Run> runs;
    };
    const std::vector<Row> rows = {
        {"plain\r", {{0, 0}}},
        {"Grüße, Привет\r", {{0, 1}, {2, 3}, {7, 0}}},
        {"x\xF0\x9F\x98\x80y\r", {{0, 0}, {1, 2}, {3, 0}}},
        {"x\xF0\x9F\x98\x80y\r", {{0, 0}, {2, 4}}},
        {"unended", {{0, 2}}},
    };
    RowPacker packer;
    for (const Row& row : rows) {
        const std::u16string text = Utf8ToUtf16(row.utf8);
        const int length = static_cast<int>(text.size());
        DiaryPage packed(MakeDayDate(2024, 3, 5));
        packed.rows.push_back(packer.Pack(row.utf8, length, row.runs));
        DiaryPage wide(packed.date);
        wide.rows.emplace_back(text, ThemeRuns::FromRuns(row.runs, length));
        EXPECT_EQ(RunsOf(packed), RunsOf(wide)) << row.utf8;
        EXPECT_TRUE(packed.rows.front().IsPacked()) << "writing leaves the row packed";
    }
}

}  // namespace
}  // namespace veldrin::test
