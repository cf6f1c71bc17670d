// The view's side of a load in two parts: the scroll range counts the days still to come, a move past
// the loaded days waits for them and lands where it would in the whole diary, and when the rest comes
// in every position the view keeps moves with its day.
#include "CommandFixture.h"
#include "FakeDiaryRest.h"
#include "editing/CaretCommand.h"
#include "editing/RestOfLoad.h"
#include "editing/ScrollMapping.h"
#include "editing/ScrollerCommand.h"

namespace veldrin::test {
namespace {

// June 2024: the 1st to the 10th still to come, the 11th to the 14th loaded; three lines a day.
class RestOfLoad : public CommandFixture {
protected:
    RestOfLoad() { LoadInParts(); }

    // A fresh model of the loaded days, the rest to come, and a fresh state.
    void LoadInParts() {
        context.model = MakeModel();
        context.state = std::make_unique<EditorState>();
        calls = {};
        for (int day = 11; day <= 14; ++day) AddDayOfLines(day, 3);
        std::vector<DiaryPage> rest;
        for (int day = 1; day <= 10; ++day) {
            std::vector<DiaryRow> rows;
            for (int i = 0; i < 3; ++i) rows.push_back(NumberedRow(i));
            rest.push_back(Page(2024, 6, day, std::move(rows)));
        }
        Model().BeginRestOfLoad(std::make_unique<FakeDiaryRest>(std::move(rest), calls), MakeDayDate(2024, 6, 11), 10);
        FollowRestOfLoad(context);
    }

    int DayOfMonth(int day) { return CalendarDateOf(Model().GetPage(day).date).day; }

    FakeDiaryRest::Calls calls;
};

TEST_F(RestOfLoad, TheScrollRangeHoldsTheDaysToCome) {
    // Ten days to come at the loaded days' four units each.
    EXPECT_EQ(UnitsToCome(Model()), 40);
    EXPECT_EQ(TotalScrollUnits(Model()), 56);
    EXPECT_EQ(ScrollPositionOfTop(Model(), {0, -1, 0}), 40);
    EXPECT_EQ(ScrollPositionOfTop(Model(), {1, 0, 0}), 45);
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 45), EditorPosition(1, 0, 0));
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 12), EditorPosition(0, -1, 0));
    EXPECT_EQ(calls.waits, 0) << "mapping the loaded days waits for nothing";
    ASSERT_TRUE(Model().EnsureFullyLoaded());
    EXPECT_EQ(UnitsToCome(Model()), 0);
    EXPECT_EQ(TotalScrollUnits(Model()), 56);
    EXPECT_EQ(FindPosFromScrollInfo(Model(), 45), EditorPosition(11, 0, 0));
}

TEST_F(RestOfLoad, MovesWithinTheLoadedDaysWaitForNothing) {
    State().viewTop = {1, 0, 0};
    State().caret = {1, 1, 0};
    for (const int kind : {ScrollerCommand::kLineDown, ScrollerCommand::kPageDown, ScrollerCommand::kBottom,
                           ScrollerCommand::kNextDay, ScrollerCommand::kLineUp})
        RunScrollerCommand(context, kind);
    RunScrollerCommand(context, ScrollerCommand::kGoToDate, MakeDayDate(2024, 6, 12));
    for (const int kind : {CaretCommand::kRight, CaretCommand::kDown, CaretCommand::kUp, CaretCommand::kLeft})
        RunCaretCommand(context, kind);
    EXPECT_EQ(calls.waits, 0);
    EXPECT_EQ(calls.starts, 0);
    EXPECT_FALSE(Model().IsFullyLoaded());
}

// Each move reaches past the first loaded day; it lands as in the whole diary (day 10 is the 11th).
TEST_F(RestOfLoad, MovesPastTheLoadedDaysWaitAndLandInTheWholeDiary) {
    struct Case {
        const char* name;
        std::function<void(DiaryViewContext&)> move;
        EditorPosition caretBefore;
        EditorPosition top;
        EditorPosition caret;
    };
    const auto scroll = [](int kind) { return [kind](DiaryViewContext& c) { RunScrollerCommand(c, kind); }; };
    const auto goTo = [](DiaryViewContext& c) { RunScrollerCommand(c, ScrollerCommand::kGoToDate, MakeDayDate(2024, 6, 3)); };
    const Case cases[] = {
        {"Ctrl+Home", scroll(ScrollerCommand::kTop), {0, 1, 1}, {0, -1, 0}, {0, 0, 0}},
        {"a line up from the first header", scroll(ScrollerCommand::kLineUp), {0, 1, 1}, {9, 2, 0}, {10, 1, 1}},
        {"a page up", scroll(ScrollerCommand::kPageUp), {0, 1, 1}, {9, 2, 0}, {10, 1, 1}},
        {"one day up", scroll(ScrollerCommand::kPreviousDay), {0, 1, 1}, {9, -1, 0}, {10, 1, 1}},
        {"a date before the loaded days", goTo, {0, 1, 1}, {2, -1, 0}, {2, 0, 0}},
        {"Up from the first row",
         [](DiaryViewContext& c) { RunCaretCommand(c, CaretCommand::kUp); }, {0, 0, 1}, {10, -1, 0}, {9, 2, 1}},
        {"Left from the first character",
         [](DiaryViewContext& c) { RunCaretCommand(c, CaretCommand::kLeft); }, {0, 0, 0}, {10, -1, 0}, {9, 2, 2}},
    };
    for (const Case& c : cases) {
        LoadInParts();
        State().viewTop = {0, -1, 0};
        State().caret = c.caretBefore;
        State().visibleLineCount = 2;
        c.move(context);
        EXPECT_TRUE(Model().IsFullyLoaded()) << c.name;
        EXPECT_EQ(calls.takes, 1) << c.name;
        EXPECT_EQ(State().viewTop, c.top) << c.name;
        EXPECT_EQ(State().caret, c.caret) << c.name;
        EXPECT_EQ(DayOfMonth(0), 1) << c.name;
    }
}

TEST_F(RestOfLoad, EveryKeptPositionMovesWithItsDay) {
    State().viewTop = {1, 0, 0};
    State().caret = {2, 1, 1};
    State().selectionActive = true;
    State().selectionStart = {1, 2, 0};
    State().selectionEnd = {2, 1, 1};
    WithFormatter(200, 300).DoRecalcView();
    const EditorPosition laidOut = context.formatter->LastLaidOut();
    const int scrollInfoCalls = scroller.setScrollInfoCalls;
    ASSERT_TRUE(Model().EnsureFullyLoaded());
    EXPECT_EQ(State().viewTop, EditorPosition(11, 0, 0));
    EXPECT_EQ(State().caret, EditorPosition(12, 1, 1));
    EXPECT_EQ(State().selectionStart, EditorPosition(11, 2, 0));
    EXPECT_EQ(State().selectionEnd, EditorPosition(12, 1, 1));
    EXPECT_EQ(context.formatter->LastLaidOut().day, laidOut.day + 10);
    EXPECT_GT(scroller.setScrollInfoCalls, scrollInfoCalls) << "the scroll range settles";
    EXPECT_EQ(DayOfMonth(State().viewTop.day), 12);
}

TEST_F(RestOfLoad, AWaitStartsTheRestAndAFailedOneKeepsTheLoadedDays) {
    FakeDiaryRest::Calls failing;
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 6, 11, {NumberedRow(0)}));
    model->BeginRestOfLoad(std::make_unique<FakeDiaryRest>(std::vector<DiaryPage>{}, failing, 2, false),
                           MakeDayDate(2024, 6, 11), 5);
    EXPECT_FALSE(model->TakeRestIfRead());
    EXPECT_FALSE(model->EnsureFullyLoaded());
    EXPECT_EQ(failing.starts, 1);
    EXPECT_EQ(failing.waits, 2);
    EXPECT_TRUE(model->RestFailed());
    EXPECT_EQ(model->PageCount(), 1);
    EXPECT_EQ(model->ExpectedDaysToCome(), 0);
}

}  // namespace
}  // namespace veldrin::test
