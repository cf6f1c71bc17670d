// The numbering of scroll units: a header and every line of every day count one each.
#include "CommandFixture.h"
#include "editing/ScrollMapping.h"
#include "platform/ScrollBar.h"

namespace veldrin::test {
namespace {

class ScrollMapping : public CommandFixture {};

// Keeps the last range and position it was given, so a test can read back what ApplyScrollInfo
// set. Both start at -1, a value no test here expects, so a call that is left out makes the check
// fail instead of passing by chance.
class RecordingScrollBar final : public ScrollBar {
public:
    int maximum = -1;
    int position = -1;
    void SetRange(int max) override { maximum = max; }
    void SetPosition(int pos) override { position = pos; }
    int Position() const override { return position; }
    bool TrackPosition(int& pos) const override {
        pos = position;
        return true;
    }
};

TEST_F(ScrollMapping, OneDayOfOneLineHasTheRangeZeroToOne) {
    AddDayOfLines(1, 1);
    EXPECT_EQ(TotalScrollUnits(Model()), 2);
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 0), EditorPosition(0, -1, 0));
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 1), EditorPosition(0, 0, 0));
    RecordingScrollBar bar;
    // The maximum is the last valid unit, not the count: two units give 0 to 1. The top {0, 0, 0}
    // is the first row, which comes after its header and so is unit 1.
    ApplyScrollInfo(bar, Model(), {0, 0, 0});
    EXPECT_EQ(bar.maximum, 1);
    EXPECT_EQ(bar.position, 1);
}

TEST_F(ScrollMapping, HeadersAndRowsOfSeveralDays) {
    AddDayOfLines(1, 2);
    AddDayOfLines(2, 3);
    AddDayOfLines(3, 1);
    // Day 0 takes units 0 to 2 (header and two rows), day 1 takes 3 to 6 and day 2 takes 7 and 8,
    // nine in all. Each pair is checked in both directions.
    const std::vector<std::pair<EditorPosition, int>> units = {
        {{0, -1, 0}, 0}, {{0, 0, 0}, 1}, {{0, 1, 0}, 2}, {{1, -1, 0}, 3}, {{1, 0, 0}, 4},
        {{1, 2, 0}, 6},  {{2, -1, 0}, 7}, {{2, 0, 0}, 8},
    };
    for (const auto& [top, unit] : units) {
        SCOPED_TRACE(::testing::Message() << top);
        EXPECT_EQ(ScrollPositionOfTop(Model(), top), unit);
        EXPECT_EQ(FindPosFromScrollInfo(Model(), unit), top);
    }
    EXPECT_EQ(TotalScrollUnits(Model()), 9);
}

TEST_F(ScrollMapping, EveryUnitMapsBackToItself) {
    // The days get 2, 3, 4, 1, 2 and 3 lines, so with six headers there are 21 units, and the loop
    // crosses day borders after days of different lengths.
    for (int day = 1; day <= 6; ++day) AddDayOfLines(day, day % 4 + 1);
    const int total = TotalScrollUnits(Model());
    for (int unit = 0; unit < total; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(ScrollPositionOfTop(Model(), FindPosFromScrollInfo(Model(), unit)), unit);
    }
}

TEST_F(ScrollMapping, ADayOfTenLinesTakesElevenUnits) {
    AddDayOfLines(1, 10);
    AddDayOfLines(2, 1);
    EXPECT_EQ(TotalScrollUnits(Model()), 13);
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 10), EditorPosition(0, 9, 0));
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 11), EditorPosition(1, -1, 0));
}

// A thumb dragged to or past the end shows the diary's last line, never a day that does not exist.
TEST_F(ScrollMapping, UnitsBeyondTheLastDayMapToItsLastRow) {
    AddDayOfLines(1, 2);
    AddDayOfLines(2, 4);
    // The two days take 3 + 5 = 8 units, so 7 is the last valid one and 8 is the first past the
    // end.
    for (const int unit : {8, 9, 100}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(FindPosFromScrollInfo(Model(), unit), EditorPosition(1, 3, 0));
    }
    EXPECT_EQ(FindPosFromScrollInfo(Model(), -1), EditorPosition(0, -1, 0));
}

TEST_F(ScrollMapping, AnEmptyDiary) {
    EXPECT_EQ(TotalScrollUnits(Model()), 0);
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 0), EditorPosition(0, -1, 0));
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 5), EditorPosition(0, -1, 0));
    RecordingScrollBar bar;
    ApplyScrollInfo(bar, Model(), {0, -1, 0});
    // Total minus one would be -1 here, but the range is expected to stop at 0.
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(bar.position, 0);
}

TEST_F(ScrollMapping, TheFakeScrollerUsesTheMapping) {
    AddDayOfLines(1, 3);
    AddDayOfLines(2, 2);
    // Day 0 takes units 0 to 3, the header of day 1 is 4 and its rows are 5 and 6. The top is thus
    // unit 6, which is also the maximum.
    State().viewTop = {1, 1, 0};
    scroller.SetScrollInfo();
    EXPECT_EQ(scroller.maximum, 6);
    EXPECT_EQ(scroller.position, 6);
    EXPECT_EQ(scroller.FindPosFromScrollInfo(5), EditorPosition(1, 0, 0));
}

}  // namespace
}  // namespace veldrin::test
