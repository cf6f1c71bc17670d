// Counting in slices from an anchor round the diary: the first match at or after the anchor, the
// neighbours of a place going round, the number of a match.
#include "../model/ModelTestUtil.h"
#include "DiaryGenerator.h"
#include "search/MatchCounter.h"
#include "text/CaseFolding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace veldrin {

inline std::ostream& operator<<(std::ostream& out, const DiaryMatch& m) {
    return out << "{" << m.day << ", " << m.start << ", " << m.end << "}";
}

}  // namespace veldrin

namespace veldrin::test {
namespace {

class Counter : public ::testing::Test {
protected:
    // Five days; "rain" twice on day 1 (at 0 and 9), once on day 3 (at 3).
    void SetUp() override {
        model = MakeModel();
        model->pages.push_back(Page(2024, 6, 1, {Row("sun\r")}));
        model->pages.push_back(Page(2024, 6, 2, {Row("rain and "), Row("rain\r")}));
        model->pages.push_back(Page(2024, 6, 3, {Row("dry\r")}));
        model->pages.push_back(Page(2024, 6, 4, {Row("no rain\r")}));
        model->pages.push_back(Page(2024, 6, 5, {Row("wind\r")}));
    }

    void CountFrom(int day, int offset) {
        counter.Start(*model, day, offset);
        counter.RunToEnd(*model, search);
    }

    DiaryMatch Neighbour(int day, int offset, bool forward) {
        return counter.Neighbour(*model, search, day, offset, forward);
    }

    std::unique_ptr<DiaryModel> model;
    DiarySearch search{u"RAIN", false};
    MatchCounter counter;
};

TEST_F(Counter, FindsTheFirstMatchAtOrAfterTheAnchorGoingRound) {
    struct Case {
        int day;
        int offset;
        DiaryMatch first;
    };
    const Case cases[] = {
        {0, 0, {1, 0, 4}},   // a later day
        {1, 0, {1, 0, 4}},   // at the anchor itself
        {1, 1, {1, 9, 13}},  // later in the anchor's day
        {2, 0, {3, 3, 7}},
        {3, 4, {1, 0, 4}},   // round the end of the diary
        {4, 0, {1, 0, 4}},
    };
    for (const Case& c : cases) {
        CountFrom(c.day, c.offset);
        EXPECT_EQ(counter.FirstFromAnchor(), c.first) << c.day << "," << c.offset;
        EXPECT_EQ(counter.Total(), 3);
    }
}

TEST_F(Counter, TheOnlyMatchBeforeTheAnchorIsFoundLast) {
    model->pages.erase(model->pages.begin() + 3);  // day 1 holds every match now
    CountFrom(1, 10);
    EXPECT_EQ(counter.FirstFromAnchor(), (DiaryMatch{1, 0, 4}));
}

TEST_F(Counter, CountsOneDayASliceWhenTheDeadlineHasPassed) {
    counter.Start(*model, 0, 0);
    const auto past = MatchCounter::Clock::now() - std::chrono::seconds(1);
    int slices = 0;
    while (!counter.Advance(*model, search, past)) {
        ++slices;
        if (slices == 2) {
            EXPECT_EQ(counter.FirstFromAnchor(), (DiaryMatch{1, 0, 4}));  // known before the end
        }
        ASSERT_LT(slices, 10);
    }
    EXPECT_EQ(slices, 4);  // five days, the fifth completes the count
    EXPECT_EQ(counter.Total(), 3);
}

TEST_F(Counter, NeighboursGoRoundTheDiary) {
    CountFrom(0, 0);
    struct Case {
        int day;
        int offset;
        bool forward;
        DiaryMatch match;
    };
    const Case cases[] = {
        {0, 0, true, {1, 0, 4}},
        {1, 1, true, {1, 9, 13}},
        {1, 10, true, {3, 3, 7}},
        {3, 4, true, {1, 0, 4}},    // round the end
        {3, 3, false, {1, 9, 13}},  // strictly before
        {1, 9, false, {1, 0, 4}},
        {1, 0, false, {3, 3, 7}},   // round the start
        {2, 0, false, {1, 9, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Neighbour(c.day, c.offset, c.forward), c.match) << c.day << "," << c.offset << "," << c.forward;
}

TEST_F(Counter, ASingleMatchIsItsOwnNeighbour) {
    search = DiarySearch(u"no rain", false);
    CountFrom(0, 0);
    EXPECT_EQ(counter.Total(), 1);
    EXPECT_EQ(Neighbour(3, 1, true), (DiaryMatch{3, 0, 7}));
    EXPECT_EQ(Neighbour(3, 0, false), (DiaryMatch{3, 0, 7}));
}

TEST_F(Counter, NumbersMatchesFromTheStartOfTheDiary) {
    CountFrom(2, 0);
    EXPECT_EQ(counter.OrdinalOf(*model, search, {1, 0, 4}), 1);
    EXPECT_EQ(counter.OrdinalOf(*model, search, {1, 9, 13}), 2);
    EXPECT_EQ(counter.OrdinalOf(*model, search, {3, 3, 7}), 3);
    EXPECT_EQ(counter.OrdinalOf(*model, search, {3, 2, 7}), 0);  // not a match
}

TEST_F(Counter, AnUnfinishedCountAnswersNothing) {
    counter.Start(*model, 0, 0);
    EXPECT_FALSE(counter.IsDone());
    EXPECT_FALSE(Neighbour(0, 0, true).IsValid());
    EXPECT_EQ(counter.OrdinalOf(*model, search, {1, 0, 4}), 0);
}

TEST_F(Counter, AnEmptyDiaryOrAnAbsentWordHasNoMatch) {
    search = DiarySearch(u"snow", false);
    CountFrom(0, 0);
    EXPECT_TRUE(counter.IsDone());
    EXPECT_EQ(counter.Total(), 0);
    EXPECT_FALSE(counter.FirstFromAnchor().IsValid());
    EXPECT_FALSE(Neighbour(0, 0, true).IsValid());

    model->pages.clear();
    CountFrom(0, 0);
    EXPECT_TRUE(counter.IsDone());
    EXPECT_EQ(counter.Total(), 0);
}

// A generated diary: the counts in slices equal a plain count of the folded text of every day.
TEST(CounterOnAGeneratedDiary, AgreesWithAPlainCountOfTheFoldedText) {
    auto model = MakeModel();
    GenerateDiary(*model, DiaryShape{.days = 120, .charactersPerDay = 900});
    DiarySearch search(u"STRASSE", false);
    MatchCounter counter;
    counter.Start(*model, 60, 0);
    while (!counter.Advance(*model, search, MatchCounter::Clock::now())) {
    }
    int expected = 0;
    for (const DiaryPage& page : model->pages) {
        std::u16string text;
        for (const DiaryRow& row : page.rows) text += row.Text();
        const std::u16string folded = CaseFold(text);
        for (auto at = folded.find(u"strasse"); at != std::u16string::npos; at = folded.find(u"strasse", at + 7)) ++expected;
    }
    EXPECT_GT(expected, 20);
    EXPECT_EQ(counter.Total(), expected);
}

}  // namespace
}  // namespace veldrin::test
