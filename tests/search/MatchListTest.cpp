// Every match in date order, gathered in slices, and the line of context shown for each.
#include "../model/ModelTestUtil.h"
#include "DiaryGenerator.h"
#include "search/MatchList.h"

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Offsets count through a page's rows joined together: "Rain and " is nine units long, so the
// second match is 9 to 13, and "ra" plus "in\r" gives a match at 0 to 4 that crosses a row border.
TEST(MatchList, ListsEveryMatchInDateOrderAcrossRowsAndInSlices) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 6, 1, {Row("Rain and "), Row("rain\r")}));
    model->pages.push_back(Page(2024, 6, 2, {Row("dry\r")}));
    model->pages.push_back(Page(2024, 6, 3, {Row("ra"), Row("in\r"), Row("RAIN\r")}));
    DiarySearch search(u"rain", false);
    MatchLister lister;
    lister.Start(*model);
    // Starts at 1 because the loop counts the calls that return false and the last call, which
    // returns true, still took a slice. The deadline has already passed each time, so a call does
    // one page and stops: three pages, three slices.
    int slices = 1;
    while (!lister.Advance(*model, search, MatchLister::Clock::time_point::min())) ++slices;
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(lister.Matches(), (std::vector<DiaryMatch>{{0, 0, 4}, {0, 9, 13}, {2, 0, 4}, {2, 5, 9}}));

    // Time is unlimited here, so the false result comes from the page added after Start and not
    // from the deadline. No matches of the changed model may be shown as a finished list.
    lister.Start(*model);
    model->AddPage(MakeDayDate(2024, 6, 4));
    EXPECT_FALSE(lister.Advance(*model, search, MatchLister::Clock::time_point::max()));
    EXPECT_TRUE(lister.Matches().empty());
}

TEST(MatchList, FollowsTheFindOptions) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 6, 1, {Row("Rain rain\r")}));
    DiarySearch search(u"Rain", true);
    MatchLister lister;
    lister.Start(*model);
    lister.RunToEnd(*model, search);
    EXPECT_EQ(lister.Matches(), (std::vector<DiaryMatch>{{0, 0, 4}}));
}

// The offsets leave out the '|' signs: in "ab|cd\r" the match 1 to 3 is "bc", one letter from each
// row.
struct ContextCase {
    const char* day;  // rows split at '|'
    int start;
    int end;
    int width;
    const char* line;  // the match in brackets
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case that fails.
void PrintTo(const ContextCase& c, std::ostream* out) { *out << '"' << c.day << "\" " << c.start << " width " << c.width; }

class Context : public ::testing::TestWithParam<ContextCase> {};

TEST_P(Context, IsTheMatchsParagraphCutAroundIt) {
    const ContextCase& c = GetParam();
    std::vector<DiaryRow> rows;
    std::string text = c.day;
    // Cuts off one row per turn, bar included. What is left after the last bar becomes the final
    // row below, so a day without a bar still gives one row.
    for (std::size_t bar; (bar = text.find('|')) != std::string::npos; text.erase(0, bar + 1))
        rows.push_back(Row(text.substr(0, bar)));
    rows.push_back(Row(text));
    const DiaryPage page = Page(2024, 1, 1, rows);
    const MatchContext context = ContextOfMatch(page, DiaryMatch{0, c.start, c.end}, c.width);
    std::u16string shown = context.line;
    // The closing bracket goes in first: an opening one put before it would move the match's end
    // by one.
    shown.insert(static_cast<std::size_t>(context.matchEnd), u"]");
    shown.insert(static_cast<std::size_t>(context.matchStart), u"[");
    EXPECT_EQ(Utf16ToUtf8(shown), c.line);
}

// Width counts the text without the ellipses: 8 around "ab" shows two units before and four after,
// and at either edge of the paragraph the spare room goes to the other side. Outer blanks are
// dropped and a tab shows as a blank. The literals are split after \xA6 because a hex escape would
// swallow the digits that follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, Context,
    ::testing::Values(
        ContextCase{"first\r  second line here  \r|third\r", 15, 19, 80, "second [line] here"},
        ContextCase{"ab|cd\r", 1, 3, 80, "a[bc]d"},
        ContextCase{"0123456789abcdefghij\r", 10, 12, 8, "\xE2\x80\xA6" "89[ab]cdef\xE2\x80\xA6"},
        ContextCase{"0123456789abcdefghij\r", 0, 2, 8, "[01]234567\xE2\x80\xA6"},
        ContextCase{"0123456789abcdefghij\r", 18, 20, 8, "\xE2\x80\xA6" "cdefgh[ij]"},
        ContextCase{"tab\there\r", 4, 8, 80, "tab [here]"}));

}  // namespace
}  // namespace veldrin::test
