// The command protocol and the view commands: re-wrap, layout, and the refresh with the caret.
#include "CommandFixture.h"
#include "editing/ViewCommand.h"

namespace veldrin::test {
namespace {

// A command that reports its execution and its destruction.
class ProbeCommand : public Command {
public:
    // The counters belong to the test and are held by reference, because the executor destroys the
    // command before the test can look at the results.
    ProbeCommand(bool result, int& executed, bool& destroyed)
        : result_(result), executed_(executed), destroyed_(destroyed) {}
    ~ProbeCommand() override { destroyed_ = true; }
    bool Execute() override {
        ++executed_;
        return result_;
    }

private:
    bool result_;
    int& executed_;
    bool& destroyed_;
};

TEST(CommandExecutor, RefusesANullCommand) { EXPECT_FALSE(CommandExecutor::Execute(nullptr)); }

TEST(CommandExecutor, RunsTheCommandOnceAndDestroysIt) {
    // Both results are tried, since the command's own answer has to come back unchanged, and a
    // command that returns false must be destroyed just like one that succeeds.
    for (const bool result : {true, false}) {
        SCOPED_TRACE(result);
        int executed = 0;
        bool destroyed = false;
        EXPECT_EQ(CommandExecutor::Execute(std::make_unique<ProbeCommand>(result, executed, destroyed)), result);
        EXPECT_EQ(executed, 1);
        EXPECT_TRUE(destroyed);
    }
}

class ViewCommands : public CommandFixture {
protected:
    // Ten characters of ten pixels each, which is what makes the paragraph of day 0 break after
    // "aaaa bbbb ".
    static constexpr int kTextWidth = 100;

    // Day 0 holds one paragraph that wraps into "aaaa bbbb " | "cccc dddd\r"; day 1 is short.
    ViewCommands() {
        AddDay(1, {Row("aaaa bbbb cccc dddd\r")});
        AddDay(2, {Row("xyz\r")});
    }
};

TEST_F(ViewCommands, ReformatDayKeepsTheCaretOnItsCharacter) {
    WithFormatter(kTextWidth, 300);
    State().caret = {0, 0, 12};  // before the third "c"
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kReformatDay, 0));
    EXPECT_EQ(Rows(Model().GetPage(0)), "aaaa bbbb |cccc dddd\r");
    EXPECT_EQ(Model().GetPage(0).formattedWidth, kTextWidth);
    // The first wrapped row holds ten characters, so offset 12 in the unwrapped row becomes row 1,
    // offset 12 - 10 = 2.
    EXPECT_EQ(State().caret, EditorPosition(0, 1, 2));
    EXPECT_EQ(Model().GetPage(1).formattedWidth, 0);  // only the day asked for
}

TEST_F(ViewCommands, RecalcViewLaysOutWithoutPainting) {
    WithFormatter(kTextWidth, 300);
    WithCaret().CreateEditCaret();
    // Read after CreateEditCaret, so that a move made while creating the caret does not count
    // against the command.
    const int moves = caretHost.moves;
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRecalcView));
    EXPECT_EQ(State().lineHeight, kLineHeight);
    // The second row of day 0 exists only once the paragraph has been wrapped. Its place, one
    // header and one row step below the top of the text, shows that the layout ran as well.
    EXPECT_EQ(Model().GetRow(0, 1).top, kTextTop + kHeaderHeight + kStep);
    EXPECT_EQ(State().lastVisible, EditorPosition(1, 0, 0));
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(caretHost.moves, moves);
}

TEST_F(ViewCommands, RefreshLaysOutPaintsAndPlacesTheCaret) {
    WithFormatter(kTextWidth, 300);
    WithCaret().CreateEditCaret();
    State().caret = {0, 0, 12};
    // Starts as true so that the check below also fails if the window is never repainted. The
    // callback samples the caret at the moment of painting, when it has to be hidden; after the
    // command it must be visible again.
    bool caretVisibleDuringPaint = true;
    window.onRepaint = [&] { caretVisibleDuringPaint = caretHost.Visible(); };
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRefresh, window));
    EXPECT_EQ(window.repaints, 1);
    EXPECT_FALSE(caretVisibleDuringPaint);
    EXPECT_TRUE(caretHost.Visible());
    EXPECT_TRUE(caret->IsShown());
    // the caret was re-wrapped onto the second line: after "cc"
    EXPECT_EQ(State().caret, EditorPosition(0, 1, 2));
    // Two characters of ten pixels to the right of the text's left edge, matching the offset 2 the
    // caret got from wrapping.
    EXPECT_EQ(caretHost.x, kTextLeft + 2 * 10);
    EXPECT_EQ(caretHost.y, kTextTop + kHeaderHeight + kStep);
}

TEST_F(ViewCommands, RefreshKeepsTheCaretHiddenDuringASelection) {
    WithFormatter(kTextWidth, 300);
    WithCaret().CreateEditCaret();
    // The caret is hidden before the refresh and the count of shows is taken afterwards, so a
    // single show by the command, even one followed by another hide, would be noticed.
    caret->HideEditCaret(true);
    State().selectionActive = true;
    State().selectionEnd = {0, 0, 3};
    const int shows = caretHost.shows;
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRefresh, window));
    EXPECT_EQ(window.repaints, 1);
    EXPECT_EQ(caretHost.shows, shows);
    EXPECT_FALSE(caret->IsShown());
}

TEST_F(ViewCommands, RecalcAndPaintLeavesTheCaretAlone) {
    WithFormatter(kTextWidth, 300);
    WithCaret().CreateEditCaret();
    // A copy of the whole host, not a reference, so its counters stay as they were before the
    // command ran.
    const FakeCaretHost before = caretHost;
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRecalcAndPaint, window));
    EXPECT_EQ(window.repaints, 1);
    EXPECT_EQ(State().lastVisible, EditorPosition(1, 0, 0));
    EXPECT_EQ(caretHost.hides, before.hides);
    EXPECT_EQ(caretHost.shows, before.shows);
    EXPECT_EQ(caretHost.moves, before.moves);
}

TEST_F(ViewCommands, WithoutAFormatterOnlyTheCaretIsHandled) {
    WithCaret().CreateEditCaret();
    // Without a formatter the four commands still report success, but the paragraph stays in one
    // row and the window is not repainted. Together they move the caret exactly once.
    const int moves = caretHost.moves;
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kReformatDay, 0));
    EXPECT_EQ(Model().GetPage(0).RowCount(), 1);
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRecalcView));
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRecalcAndPaint, window));
    EXPECT_TRUE(RunViewCommand(context, ViewCommand::kRefresh, window));
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(caretHost.moves, moves + 1);
}

TEST_F(ViewCommands, KindsOutsideTheTableChangeNothing) {
    WithFormatter(kTextWidth, 300);
    // Each unknown kind is tried both with a window and with a day number as argument. A formatter
    // is attached on purpose: the width and line height that remain 0 show that no layout took
    // place, not that none was possible.
    for (const int kind : {-1, 4, 17}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(RunViewCommand(context, kind, window));
        EXPECT_FALSE(RunViewCommand(context, kind, 0));
    }
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(Model().GetPage(0).formattedWidth, 0);
    EXPECT_EQ(State().lineHeight, 0);
}

}  // namespace
}  // namespace veldrin::test
