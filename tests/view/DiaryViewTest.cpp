// The diary view on real widgets, driven by keys: typing and Enter re-wrap and move the caret, Shift
// selects, read-only refuses changes, input methods and AltGr type while Alt combinations do nothing,
// the caret is drawn at its character, stays in the window through scrolling, resizing and zooming,
// and lives with the focus, and "today" puts it on the last line.
#include "ViewTestHost.h"
#include "editing/CaretPosition.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <string>

namespace veldrin::test {
namespace {

class DiaryViewKeys : public DiaryViewFixture {
protected:
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QTest::sendKeyEvent(QTest::Click, &View(), key, text, modifiers);
        host->Settle();
    }

    void Commit(const QString& text, const QString& preedit = {}) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(text);
        QApplication::sendEvent(&View(), &event);
        host->Settle();
    }

    // The caret's bar in view coordinates, where the caret's position says it must stand.
    QRect ExpectedCaretBar() {
        const EditorPosition caret = Caret();
        const QPoint at = host->ToView(host->BoundaryPoint(caret.day, caret.row, caret.column));
        return {at.x(), host->RowAt(caret.day, caret.row).top, 2, State().lineHeight};
    }

    bool CaretOnScreen() { return IsRowOnScreen(host->context, Caret().day, Caret().row); }

    // The caret's bar lies wholly in the view.
    bool CaretBarInTheWindow() { return View().rect().contains(View().CaretRect()); }

    void Wheel(int delta) {
        const QPointF at(100, 50);
        QWheelEvent event(at, View().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
        host->Settle();
    }

    // What the frame does when a zoom is chosen from its list.
    void Zoom(int percent) {
        View().SetZoom(percent);
        View().ForceRecalcView();
        View().Refresh();
        host->Settle();
    }

    // The rows of the diary in order, as (day, row, 0).
    std::vector<EditorPosition> AllRows() {
        std::vector<EditorPosition> rows;
        for (int day = 0; day < host->Model().PageCount(); ++day)
            for (int row = 0; row < host->Model().GetPage(day).RowCount(); ++row) rows.push_back({day, row, 0});
        return rows;
    }
};

// A day of one paragraph of count numbered words: long enough to wrap onto several rows.
DiaryPage DayOfWords(int year, int month, int day, int count) {
    std::string paragraph;
    for (int i = 0; i < count; ++i) paragraph += "word" + std::to_string(i) + " ";
    return DayOf(year, month, day, {paragraph, "short"});
}

TEST_F(DiaryViewKeys, TypingEnterAndBackspaceEditAtTheCaret) {
    Open({DayOf(2024, 3, 1, {"Hello world"})});
    PutCaret({0, 0, 5});
    QTest::keyClicks(&View(), "abc");
    EXPECT_EQ(host->TextOf(0, 0), "Helloabc world\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 8));
    // What the window shows of the typed letters is the new picture.
    host->Settle();
    const QRect typed = host->CellsOf(0, 0, 5, 8);
    EXPECT_GT(InkIn(View().Picture(), typed).black, 0.01);
    EXPECT_EQ(View().grab(typed).toImage().convertToFormat(QImage::Format_RGB32),
              View().Picture().copy(typed).convertToFormat(QImage::Format_RGB32));
    Press(Qt::Key_Return);
    EXPECT_EQ(host->RowsOf(0), "Helloabc\r| world\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 1, 0));
    Press(Qt::Key_Tab);
    EXPECT_EQ(host->RowsOf(0), "Helloabc\r|     world\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 1, 4));
    Press(Qt::Key_Delete);
    EXPECT_EQ(host->RowsOf(0), "Helloabc\r|    world\r");
    // Shift+Tab types blanks too instead of taking the focus to the next widget.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host->RowsOf(0), "Helloabc\r|        world\r");
    EXPECT_TRUE(View().hasFocus());
    for (int i = 0; i < 4; ++i) Press(Qt::Key_Backspace);
    for (int i = 0; i < 5; ++i) Press(Qt::Key_Backspace);
    EXPECT_EQ(host->RowsOf(0), "Helloabcworld\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 8));
    EXPECT_TRUE(host->Model().modified);
}

// The word being typed moves to a new line once it no longer fits, and the caret goes with it.
TEST_F(DiaryViewKeys, TypingPastTheRightEdgeWrapsAndTheCaretFollows) {
    Open({DayOf(2024, 3, 1, {""})});
    PutCaret({0, 0, 0});
    const int width = host->TextRect().Width();
    std::string typed;
    while (host->Model().GetPage(0).RowCount() == 1 && typed.size() < 400) {
        const char ch = typed.size() % 6 == 5 ? ' ' : static_cast<char>('a' + typed.size() % 26);
        QTest::keyClick(&View(), ch);
        typed += ch;
    }
    ASSERT_EQ(host->Model().GetPage(0).RowCount(), 2) << "typed: " << typed;
    const std::string second = host->TextOf(0, 1);
    // The second row holds the word that did not fit, the caret behind its last character.
    EXPECT_EQ(typed.substr(typed.rfind(' ') + 1) + "\r", second);
    EXPECT_EQ(Caret(), EditorPosition(0, 1, static_cast<int>(second.size()) - 1));
    EXPECT_EQ(host->TextOf(0, 0) + second, typed + "\r");
    for (int row = 0; row < 2; ++row) EXPECT_LE(host->RowAt(0, row).Extents().back(), width) << row;
    EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
    EXPECT_TRUE(View().IsCaretDrawn());
}

// Days of three lines: window heights a few pixels apart cut a line or the header of the day after.
std::vector<DiaryPage> ShortDays() {
    return {DayOfLines(2024, 3, 1, 3), DayOfLines(2024, 3, 2, 3), DayOfLines(2024, 3, 3, 3), DayOfLines(2024, 3, 4, 3)};
}

class DiaryViewAtTheBottom : public DiaryViewKeys {
protected:
    // For every height over a few days' worth: the caret at the end of the last line on screen, then
    // the key; the caret must stand in the window where its row was drawn. Counts the layouts whose
    // bottom edge cut a header.
    void PressAtTheBottomOfEveryHeight(Qt::Key key) {
        const int lineHeight = State().lineHeight;
        for (int height = 100; height < 100 + 8 * lineHeight; ++height) {
            SCOPED_TRACE(::testing::Message() << "height " << height);
            View().resize(ViewTestHost::kViewWidth, height);
            State().viewTop = {0, -1, 0};
            View().Refresh();
            const EditorPosition last = LastRowOnScreen(host->context);
            PutCaret({last.day, last.row, host->RowAt(last.day, last.row).EndColumn()});
            ASSERT_TRUE(CaretOnScreen());
            if (host->Formatter().LastLaidOut().row < 0) ++headerCuts;
            Press(key);
            EXPECT_TRUE(QRect(0, 0, ViewTestHost::kViewWidth, height).contains(View().CaretRect()))
                << "caret " << Caret() << " at y " << View().CaretRect().y() << ", view top " << ViewTop();
            EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
        }
    }

    int headerCuts = 0;
};

// Keys that move the caret onto a line below the window scroll the view so that the caret stays in
// the window, whatever the bottom edge cuts: a line or the next day's header.
TEST_F(DiaryViewAtTheBottom, DownAndEnterKeepTheCaretInTheWindow) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Down ? "Down" : "Enter");
        Open(ShortDays());
        PressAtTheBottomOfEveryHeight(key);
    }
    EXPECT_GT(headerCuts, 0);
}

// From the end of a day's last line Right goes to the next day's first line, which lies below the
// blank line and the header that separate the days.
TEST_F(DiaryViewAtTheBottom, RightAtTheEndOfTheLastLineKeepsTheCaretInTheWindow) {
    Open(ShortDays());
    PressAtTheBottomOfEveryHeight(Qt::Key_Right);
    EXPECT_GT(headerCuts, 0);
}

// Scrolling up by a line, a page or a wheel notch drags a caret that would fall below the window onto
// the last row wholly in it, also when the bottom edge cuts a day's header (that day's first row lies
// below the window then).
TEST_F(DiaryViewAtTheBottom, ScrollingUpKeepsTheCaretInTheWindow) {
    struct Way {
        const char* name;
        std::function<void()> scroll;
    };
    const Way ways[] = {{"Ctrl+Up", [this] { Press(Qt::Key_Up, Qt::ControlModifier); }},
                        {"Page Up", [this] { Press(Qt::Key_PageUp); }},
                        {"wheel", [this] { Wheel(120); }}};
    Open(ShortDays());
    const int lineHeight = State().lineHeight;
    for (int height = 100; height < 100 + 6 * lineHeight; ++height) {
        for (const Way& way : ways) {
            SCOPED_TRACE(::testing::Message() << way.name << ", height " << height);
            View().resize(ViewTestHost::kViewWidth, height);
            State().viewTop = {3, 2, 0};
            PutCaret({3, 2, 4});
            for (int step = 0; step < 20 && ViewTop() != EditorPosition(0, -1, 0); ++step) {
                way.scroll();
                if (host->Formatter().LastLaidOut().row < 0) ++headerCuts;
                ASSERT_TRUE(CaretBarInTheWindow())
                    << "caret " << Caret() << " at y " << View().CaretRect().y() << ", view top " << ViewTop();
                ASSERT_EQ(View().CaretRect(), ExpectedCaretBar());
                ASSERT_TRUE(View().IsCaretDrawn());
            }
        }
    }
    EXPECT_GT(headerCuts, 0);
}

// A zoom change re-wraps with the new font and moves the lines: a caret that was on screen, on the
// first or the last line, is drawn wholly in the window at its character afterwards, also when the
// bottom edge now cuts a day's header.
TEST_F(DiaryViewAtTheBottom, AVisibleCaretStaysInTheWindowAcrossZoomChanges) {
    std::vector<DiaryPage> days = {DayOfWords(2024, 3, 1, 30)};
    for (int day = 2; day <= 9; ++day) days.push_back(DayOfLines(2024, 3, day, 2));
    Open(std::move(days));
    for (int height = 120; height < 330; height += 5) {
        View().resize(ViewTestHost::kViewWidth, height);
        for (const bool onLastLine : {true, false}) {
            Zoom(100);
            State().viewTop = {0, -1, 0};
            View().Refresh();
            const EditorPosition row = onLastLine ? LastRowOnScreen(host->context) : State().firstVisible;
            PutCaret({row.day, row.row, 2});
            ASSERT_TRUE(CaretOnScreen());
            for (const int percent : {150, 200, 125, 75}) {
                SCOPED_TRACE(::testing::Message() << "height " << height << ", to " << percent << "%, caret on the "
                                                  << (onLastLine ? "last" : "first") << " line");
                Zoom(percent);
                if (host->Formatter().LastLaidOut().row < 0) ++headerCuts;
                ASSERT_EQ(State().zoom, percent);
                EXPECT_TRUE(CaretOnScreen());
                ASSERT_TRUE(CaretBarInTheWindow()) << "caret " << Caret() << " at y " << View().CaretRect().y();
                EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
                EXPECT_EQ(View().CaretRect().height(), State().lineHeight);
                EXPECT_TRUE(View().IsCaretDrawn());
            }
        }
    }
    EXPECT_GT(headerCuts, 0);
}

TEST_F(DiaryViewKeys, ShiftArrowsSelectAndTheSelectionIsWhiteOnBlack) {
    Open({DayOf(2024, 3, 1, {"Selecting some text here", "second"})});
    PutCaret({0, 0, 2});
    for (int i = 0; i < 3; ++i) Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(State().selectionActive);
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 0, 2));
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 0, 5));
    const InkShare selected = InkIn(View().Picture(), host->CellsOf(0, 0, 2, 5));
    EXPECT_GT(selected.black, 0.6);
    EXPECT_GT(selected.white, 0.05);  // the letters
    EXPECT_LT(InkIn(View().Picture(), host->CellsOf(0, 0, 5, 9)).black, 0.3);
    EXPECT_LT(InkIn(View().Picture(), host->CellsOf(0, 0, 0, 2)).black, 0.3);

    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(State().selectionEnd, EditorPosition(0, 1, 5));
    EXPECT_GT(InkIn(View().Picture(), host->CellsOf(0, 1, 0, 5)).black, 0.6);
    Press(Qt::Key_Left);
    EXPECT_FALSE(State().selectionActive);
    EXPECT_EQ(Caret(), EditorPosition(0, 1, 4));
    EXPECT_LT(InkIn(View().Picture(), host->CellsOf(0, 0, 2, 5)).black, 0.3);
}

TEST_F(DiaryViewKeys, ReadOnlyRefusesChangesButMovesAndSelects) {
    Open({DayOf(2024, 3, 1, {"Read only text", "more"}), DayOf(2024, 3, 2, {"last day"})}, true);
    PutCaret({0, 0, 4});
    const std::string before = host->RowsOf(0);
    struct Refused {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    for (const Refused& c : {Refused{"letter", Qt::Key_X, Qt::NoModifier, "x"},
                             Refused{"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
                             Refused{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
                             Refused{"Delete", Qt::Key_Delete, Qt::NoModifier, ""},
                             Refused{"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
                             Refused{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
                             Refused{"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "\t"}}) {
        SCOPED_TRACE(c.name);
        Press(c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(host->RowsOf(0), before);
        EXPECT_EQ(Caret(), EditorPosition(0, 0, 4));
    }
    Commit(QStringLiteral("é"));
    EXPECT_EQ(host->RowsOf(0), before);
    EXPECT_FALSE(host->Model().modified);

    Press(Qt::Key_Right);
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 5));
    Press(Qt::Key_Down);
    EXPECT_EQ(Caret(), EditorPosition(0, 1, 4));
    Press(Qt::Key_End);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 1, 4));
    EXPECT_EQ(State().selectionEnd, EditorPosition(1, 0, 0));
    Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_TRUE(State().selectionActive);
    EXPECT_EQ(State().selectionStart, EditorPosition(0, 0, 0));
    EXPECT_EQ(State().selectionEnd.day, 1);
    EXPECT_GT(InkIn(View().Picture(), host->CellsOf(1, 0, 0, 4)).black, 0.6);
    EXPECT_EQ(host->RowsOf(0), before);
}

TEST_F(DiaryViewKeys, InputMethodCommitsAreTyped) {
    Open({DayOf(2024, 3, 1, {"ab"})});
    PutCaret({0, 0, 1});
    Commit(QString(), QStringLiteral("e"));  // composing shows nothing in the diary yet
    EXPECT_EQ(host->TextOf(0, 0), "ab\r");
    Commit(QStringLiteral("é"));
    EXPECT_EQ(host->TextOf(0, 0), "aéb\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 2));
    // A character outside the basic plane arrives as two units and stays one character.
    Commit(QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(host->TextOf(0, 0), "aé\xF0\x9F\x98\x80" "b\r");
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 4));
    Press(Qt::Key_Left);
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 2));
    // The input method opens its candidates at the caret.
    EXPECT_EQ(View().inputMethodQuery(Qt::ImCursorRectangle).toRect(), View().CaretRect());
}

// AltGr is not Ctrl here: what it types is inserted. Ctrl with a letter types nothing.
TEST_F(DiaryViewKeys, AltGrTextIsTypedAndCtrlLettersAreNot) {
    struct KeyCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* inserted;
    };
    const KeyCase cases[] = {
        {"AltGr+Q as group switch", Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},
        {"AltGr+E without modifiers", static_cast<Qt::Key>(0x20AC), Qt::NoModifier, "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"AltGr+Shift", Qt::Key_Egrave, Qt::ShiftModifier | Qt::GroupSwitchModifier, "\xC3\x88", "\xC3\x88"},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, "\x02", ""},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1", ""},
        {"Ctrl+Alt+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", ""},
    };
    Open({DayOf(2024, 3, 1, {"xy"})});
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->Model().GetPage(0).rows = {Row("xy\r")};
        PutCaret({0, 0, 1});
        Press(c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(host->TextOf(0, 0), std::string("x") + c.inserted + "y\r");
        EXPECT_EQ(Caret().column, 1 + static_cast<int>(QString::fromUtf8(c.inserted).size()));
    }
}

// Alt combinations belong to the menus' mnemonics and the frame: none of them edits or moves.
TEST_F(DiaryViewKeys, AltCombinationsLeaveTheTextAndTheCaret) {
    struct AltCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    Open({DayOf(2024, 3, 1, {"Hello world", "second"})});
    for (const AltCase& c : {AltCase{"Alt+Delete", Qt::Key_Delete, Qt::AltModifier, ""},
                             AltCase{"Alt+Return", Qt::Key_Return, Qt::AltModifier, "\r"},
                             AltCase{"Alt+Left", Qt::Key_Left, Qt::AltModifier, ""},
                             AltCase{"Alt+x", Qt::Key_X, Qt::AltModifier, "x"},
                             AltCase{"Alt+Shift+Right", Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, ""},
                             AltCase{"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "\b"}}) {
        SCOPED_TRACE(c.name);
        PutCaret({0, 0, 5});
        Press(c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(host->RowsOf(0), "Hello world\r|second\r");
        EXPECT_EQ(Caret(), EditorPosition(0, 0, 5));
        EXPECT_FALSE(State().selectionActive);
        EXPECT_FALSE(host->Model().modified);
    }
}

// A day's first row at the top of the view with its header scrolled away, the caret at its start:
// Left and Up go to the previous day's last row and the view shows it, with a single press; what is
// typed next lands where the caret shows.
TEST_F(DiaryViewKeys, LeftAndUpAtATopLineDayStartGoToThePreviousDaysLastRow) {
    struct StartCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        EditorPosition caret;
        bool selects;
        const char* typedRow;  // day 0's last row after typing "Z"
    };
    for (const StartCase& c : {StartCase{"Left", Qt::Key_Left, Qt::NoModifier, {0, 4, 6}, false, "line 4Z\r"},
                               StartCase{"Up", Qt::Key_Up, Qt::NoModifier, {0, 4, 0}, false, "Zline 4\r"},
                               StartCase{"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, {0, 4, 6}, true, "line 4Z\r"}}) {
        SCOPED_TRACE(c.name);
        Open({DayOfLines(2024, 3, 1, 5), DayOfLines(2024, 3, 2, 5)});
        State().viewTop = {1, 0, 0};
        PutCaret({1, 0, 0});
        ASSERT_EQ(State().firstVisible, EditorPosition(1, 0, 0));
        ASSERT_TRUE(View().IsCaretDrawn());
        Press(c.key, c.modifiers);
        EXPECT_EQ(Caret(), c.caret);
        EXPECT_TRUE(CaretOnScreen());
        EXPECT_EQ(ViewTop(), EditorPosition(0, 4, 0));
        EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
        EXPECT_TRUE(CaretBarInTheWindow());
        EXPECT_EQ(State().selectionActive, c.selects);
        if (c.selects) {
            EXPECT_EQ(State().selectionStart, c.caret);
            EXPECT_EQ(State().selectionEnd, EditorPosition(1, 0, 0));
        } else {
            EXPECT_TRUE(View().IsCaretDrawn());
        }
        Press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
        EXPECT_EQ(host->TextOf(0, 4), c.typedRow);
        EXPECT_EQ(host->RowsOf(1), "line 0\r|line 1\r|line 2\r|line 3\r|line 4\r");
    }
}

// The previous day lies above the view and was wrapped for a wider window: Up still reaches its last
// row at the current width.
TEST_F(DiaryViewKeys, UpAtATopLineDayStartReachesTheLastRowOfADayWrappedForAnotherWidth) {
    std::string paragraph;
    for (int i = 0; i < 40; ++i) paragraph += "word" + std::to_string(i) + " ";
    Open({DayOf(2024, 3, 1, {paragraph}), DayOfLines(2024, 3, 2, 5)});
    State().viewTop = {1, 0, 0};
    PutCaret({1, 0, 0});
    const int rowsWide = host->Model().GetPage(0).RowCount();
    View().resize(300, 300);
    host->Settle();
    ASSERT_EQ(host->Model().GetPage(0).RowCount(), rowsWide);  // above the view: not re-wrapped yet
    Press(Qt::Key_Up);
    const int rows = host->Model().GetPage(0).RowCount();
    EXPECT_GT(rows, rowsWide);
    EXPECT_EQ(Caret(), EditorPosition(0, rows - 1, 0));
    EXPECT_TRUE(CaretOnScreen());
    EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
}

// Up over many day starts at the top of the view: every press moves the caret one row, and Shift
// selects exactly one more row each time.
TEST_F(DiaryViewKeys, EveryShiftUpSelectsOneMoreRowAcrossDayStarts) {
    Open({DayOfLines(2024, 3, 1, 3), DayOfLines(2024, 3, 2, 3), DayOfLines(2024, 3, 3, 3), DayOfLines(2024, 3, 4, 3),
          DayOfLines(2024, 3, 5, 3), DayOfLines(2024, 3, 6, 3)});
    const std::vector<EditorPosition> rows = AllRows();
    const std::size_t start = rows.size() - 3;  // the last day's first row
    State().viewTop = {rows[start].day, 0, 0};
    PutCaret(rows[start]);
    for (std::size_t presses = 1; presses <= start; ++presses) {
        SCOPED_TRACE(::testing::Message() << presses << " presses");
        Press(Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(Caret(), rows[start - presses]);
        EXPECT_EQ(State().selectionStart, rows[start - presses]);
        EXPECT_EQ(State().selectionEnd, rows[start]);
        EXPECT_TRUE(CaretOnScreen());
    }
}

// A new width re-wraps the text: the caret is drawn where its character now is, and typing goes there.
TEST_F(DiaryViewKeys, AfterAResizeTheCaretStandsAtItsCharacter) {
    Open({DayOfWords(2024, 3, 1, 40)});
    PutCaret(host->PositionOfOffset(0, 60));
    for (const QSize& size : {QSize(400, 300), QSize(300, 250), QSize(220, 200), QSize(480, 260), QSize(260, 300)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        View().resize(size);
        host->Settle();
        EXPECT_EQ(Caret(), host->PositionOfOffset(0, 60));
        EXPECT_TRUE(View().IsCaretDrawn());
        EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
        EXPECT_TRUE(CaretBarInTheWindow());
    }
    std::string expected = host->RowsOf(0);
    expected.erase(std::remove(expected.begin(), expected.end(), '|'), expected.end());
    expected.insert(60, "XY");
    QTest::keyClicks(&View(), "XY");
    std::string typed = host->RowsOf(0);
    typed.erase(std::remove(typed.begin(), typed.end(), '|'), typed.end());
    EXPECT_EQ(typed, expected);
}

// One text at one width gives one set of lines: typing "x" at a line's end and taking it back leaves
// the lines as they were, and as a resize away and back lays them out, with the real font's
// fractional advances.
TEST_F(DiaryViewKeys, TypingAndTakingBackAtALinesEndKeepsTheLines) {
    Open({DayOf(2024, 3, 1,
                {"Sphinx of black quartz, judge my vow; the five boxing wizards jump quickly while lazy "
                 "movers quit hard packing of jewelry boxes, and a wizard's job is to vex chumps quickly "
                 "in fog. Amazingly few discotheques provide jukeboxes; pack my box with five dozen "
                 "liquor jugs."})});
    for (const int width : {500, 463, 431, 402, 377, 341, 316, 290}) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        View().resize(width, 300);
        host->Settle();
        const std::string lines = host->RowsOf(0);
        for (int row = 0; row + 1 < host->Model().GetPage(0).RowCount(); ++row) {
            if (host->RowAt(0, row).EndsParagraph()) continue;
            PutCaret({0, row, host->RowAt(0, row).TextLength()});
            Press(Qt::Key_X, Qt::NoModifier, "x");
            Press(Qt::Key_Backspace);
            EXPECT_EQ(host->RowsOf(0), lines) << "at the end of row " << row;
        }
        View().resize(width + 37, 300);
        host->Settle();
        View().resize(width, 300);
        host->Settle();
        EXPECT_EQ(host->RowsOf(0), lines);
    }
}

// The caret steps over what Qt's own line edit steps over (a letter with its accent, a flag, an emoji
// with its skin tone, a joined family, a keycap, an Indic syllable, Hangul jamo), Shift+Right selects
// it whole and Delete takes it whole; Backspace takes what the line edit's Backspace takes, except
// that a flag goes whole rather than leave half of it.
TEST_F(DiaryViewKeys, CharactersAreSteppedOverAndDeletedAsQtsTextFieldsDo) {
    struct Sample { const char* name; QString text; bool flag; };
    const Sample samples[] = {
        {"accent", QStringLiteral(u"e\u0301"), false},
        {"flag", QStringLiteral(u"\U0001F1E9\U0001F1EA"), true},
        {"skin tone", QStringLiteral(u"\U0001F44D\U0001F3FD"), false},
        {"family", QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"), false},
        {"keycap", QStringLiteral(u"1\uFE0F\u20E3"), false},
        {"syllable", QStringLiteral(u"\u0915\u093F"), false},
        {"jamo", QStringLiteral(u"\u1100\u1161"), false},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const QString text = "a" + sample.text + sample.text + "b";
        const int first = 1;
        const int second = 1 + static_cast<int>(sample.text.size());
        const int end = second + static_cast<int>(sample.text.size());
        Open({DayOf(2024, 3, 1, {text.toStdString()})});
        auto row = [this] { return QString::fromStdU16String(std::u16string(host->RowAt(0, 0).Text())); };

        QLineEdit field(text);
        field.home(false);
        PutCaret({0, 0, 0});
        while (field.cursorPosition() < text.size()) {
            field.cursorForward(false);
            Press(Qt::Key_Right);
            EXPECT_EQ(Caret().column, field.cursorPosition());
        }
        PutCaret({0, 0, first});
        Press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(State().selectionEnd, EditorPosition(0, 0, second));

        field.setText(text);
        field.setCursorPosition(first);
        field.del();
        PutCaret({0, 0, first});
        Press(Qt::Key_Delete);
        EXPECT_EQ(row(), field.text() + "\r");

        field.setText(text);
        field.setCursorPosition(end);
        field.backspace();
        const QString expected = sample.flag ? "a" + sample.text + "b" : field.text();
        Open({DayOf(2024, 3, 1, {text.toStdString()})});
        PutCaret({0, 0, end});
        Press(Qt::Key_Backspace);
        EXPECT_EQ(row(), expected + "\r");
        EXPECT_EQ(Caret().column, sample.flag ? second : field.cursorPosition());
    }
}

TEST_F(DiaryViewKeys, CaretIsABarAtItsCharacterHiddenWhileSelecting) {
    Open({DayOf(2024, 3, 1, {"first", "ab    cd"})});
    PutCaret({0, 1, 4});
    ASSERT_TRUE(View().IsCaretDrawn());
    const QRect bar = View().CaretRect();
    EXPECT_EQ(bar.topLeft(), ExpectedCaretBar().topLeft());
    EXPECT_GE(bar.width(), 2);
    EXPECT_EQ(bar.height(), State().lineHeight);
    EXPECT_GT(InkIn(View().grab().toImage(), bar).black, 0.9);

    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(View().IsCaretDrawn());
    EXPECT_LT(InkIn(View().grab().toImage(), View().CaretRect()).black, 0.1);
    Press(Qt::Key_Right);
    EXPECT_TRUE(View().IsCaretDrawn());
    EXPECT_GT(InkIn(View().grab().toImage(), View().CaretRect()).black, 0.9);
}

TEST_F(DiaryViewKeys, CaretBlinks) {
    QApplication::setCursorFlashTime(100);
    Open({DayOf(2024, 3, 1, {"blink"})});
    PutCaret({0, 0, 2});
    bool seenOn = false;
    bool seenOff = false;
    for (int i = 0; i < 40 && !(seenOn && seenOff); ++i) {
        QTest::qWait(10);
        (View().IsCaretDrawn() ? seenOn : seenOff) = true;
    }
    EXPECT_TRUE(seenOn);
    EXPECT_TRUE(seenOff);
}

TEST_F(DiaryViewKeys, FocusOutDestroysTheCaretAndFocusInBringsItBack) {
    Open({DayOf(2024, 3, 1, {"fo    cus"})});
    PutCaret({0, 0, 4});
    ASSERT_TRUE(View().Caret().IsCreated());
    host->other->setFocus(Qt::TabFocusReason);
    host->Settle();
    EXPECT_FALSE(View().Caret().IsCreated());
    EXPECT_FALSE(View().IsCaretDrawn());
    EXPECT_LT(InkIn(View().grab().toImage(), ExpectedCaretBar()).black, 0.1);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, host->ToView(host->BoundaryPoint(0, 0, 1)));
    host->Settle();
    EXPECT_TRUE(View().hasFocus());
    EXPECT_TRUE(View().Caret().IsCreated());
    EXPECT_TRUE(View().IsCaretDrawn());
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 1));
}

// Today is added unless the view is read-only; the caret lands at the start of the last line of the
// last day, which is today unless the diary holds later days.
TEST_F(DiaryViewKeys, GoToTodayPutsTheCaretOnTheLastLineOfTheLastDay) {
    const CalendarDate today = CalendarDateOf(Today());
    struct TodayCase {
        const char* name;
        bool laterDay;
        bool readOnly;
        int pages;        // afterwards
        bool lastIsToday;
    };
    for (const TodayCase& c : {TodayCase{"past diary", false, false, 3, true},
                               TodayCase{"diary with a later day", true, false, 4, false},
                               TodayCase{"read-only past diary", false, true, 2, false},
                               TodayCase{"read-only with a later day", true, true, 3, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<DiaryPage> pages = {DayOfLines(2001, 1, 1, 30), DayOfLines(2002, 2, 2, 30)};
        if (c.laterDay) pages.push_back(DayOfLines(today.year + 10, 5, 5, 3));
        Open(std::move(pages), c.readOnly);
        PutCaret({0, 2, 1});
        View().GoToToday();
        host->Settle();
        const DiaryModel& model = host->Model();
        ASSERT_EQ(model.PageCount(), c.pages);
        EXPECT_EQ(model.FindPageIndex(Today()) >= 0 && model.GetPage(model.FindPageIndex(Today())).date == Today(),
                  !c.readOnly);
        EXPECT_EQ(model.GetPage(model.LastDay()).date == Today(), c.lastIsToday);
        EXPECT_EQ(Caret(), EditorPosition(model.LastDay(), model.GetPage(model.LastDay()).RowCount() - 1, 0));
        EXPECT_FALSE(State().selectionActive);
        EXPECT_TRUE(CaretOnScreen());
        EXPECT_TRUE(View().IsCaretDrawn());
        EXPECT_EQ(View().CaretRect(), ExpectedCaretBar());
    }
}

TEST_F(DiaryViewKeys, GoToTodayInAnEmptyReadOnlyDiaryChangesNothing) {
    Open({}, true);
    View().GoToToday();
    host->Settle();
    EXPECT_EQ(host->Model().PageCount(), 0);
    EXPECT_EQ(Caret(), EditorPosition(0, 0, 0));
}

}  // namespace
}  // namespace veldrin::test
