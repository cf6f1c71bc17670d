/*
 * Moves the keyboard focus between the parts of the window and among the controls inside a part.
 * Step goes from part to part, skipping those with nothing to focus; an event filter on the
 * controls handles Tab, the arrows, Escape, Enter and the menu keys. Part 0 is the home widget, so
 * the parts passed in are numbered from 1. Their controls are asked for anew at each move, and
 * those hidden or disabled are left out.
 */
#include "frame/KeyboardPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

namespace veldrin {
namespace {

constexpr char kRaisedForFocus[] = "raisedForFocus";

bool CanTakeFocus(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

bool Holds(const QWidget* control, const QWidget* focused) {
    return control && focused && (control == focused || control->isAncestorOf(focused));
}

}  // namespace

KeyboardPaths::KeyboardPaths(QWidget& home, std::vector<Part> parts, QObject* parent)
    : QObject(parent), home_(home) {
    parts_.push_back({[this] { return QList<QWidget*>{&home_}; }, false, false});
    for (Part& part : parts) parts_.push_back(std::move(part));
    // Home gets no filter and keeps its keys. The filter goes on the controls listed at this
    // moment, so they must exist by now.
    for (std::size_t i = 1; i < parts_.size(); ++i) {
        if (!parts_[i].cycles && !parts_[i].escapesHome) continue;
        for (QWidget* control : parts_[i].controls()) {
            control->installEventFilter(this);
            // Tab focus alone makes the control reachable by keyboard while a click on it still
            // leaves the focus where it was.
            if (parts_[i].cycles && control->focusPolicy() == Qt::NoFocus) control->setFocusPolicy(Qt::TabFocus);
        }
    }
}

QList<QWidget*> KeyboardPaths::Reachable(int part) const {
    QList<QWidget*> controls = parts_[static_cast<std::size_t>(part)].controls();
    controls.removeIf([](const QWidget* control) { return !CanTakeFocus(control); });
    return controls;
}

// A control itself before one that holds it: the day buttons lie inside the view.
int KeyboardPaths::FocusedPart() const {
    const QWidget* focused = QApplication::focusWidget();
    // The first pass looks for the focused control itself in all parts, the second for one that
    // contains it. In a single pass home, being part 0, would claim a button inside it that
    // belongs to a later part.
    for (const bool exact : {true, false}) {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            for (const QWidget* control : parts_[i].controls())
                if (exact ? control == focused : Holds(control, focused)) return static_cast<int>(i);
    }
    return -1;
}

bool KeyboardPaths::Focus(int part, bool last) {
    const QList<QWidget*> controls = Reachable(part);
    if (controls.isEmpty()) return false;
    // Going backwards enters a cycling part at its last control; a part that does not cycle is
    // always entered at its first.
    QWidget* target = last && parts_[static_cast<std::size_t>(part)].cycles ? controls.back() : controls.front();
    target->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void KeyboardPaths::Step(int direction) {
    const int count = static_cast<int>(parts_.size());
    // Focus outside all parts counts as being at home.
    const int from = std::max(FocusedPart(), 0);
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again: from part 0 of 4 going back, -1 becomes 3. The last step of the
        // loop returns to the starting part.
        const int part = ((from + direction * step) % count + count) % count;
        if (Focus(part, direction < 0)) return;
    }
}

bool KeyboardPaths::MoveWithin(int part, QWidget* from, int direction) {
    const QList<QWidget*> controls = Reachable(part);
    const qsizetype at = controls.indexOf(from);
    // False lets the key go on to the control, as when it is not among the focused part's
    // controls.
    if (controls.isEmpty() || at < 0) return false;
    const qsizetype count = controls.size();
    // Wraps at both ends: after the last of three, (2 + 1) % 3 is 0. A lone control gets the focus
    // again and the key is used up.
    controls[((at + direction) % count + count) % count]->setFocus(direction > 0 ? Qt::TabFocusReason
                                                                                  : Qt::BacktabFocusReason);
    return true;
}

// A flat button with the focus stands out as a raised one: the style's own mark of the focus on a flat
// tool button is too faint to find.
void KeyboardPaths::ShowFocus(QWidget& control, bool focused) {
    if (auto* button = qobject_cast<QToolButton*>(&control)) {
        if (focused && button->autoRaise()) {
            button->setAutoRaise(false);
            // The property marks the buttons raised here, so that one which was never flat is not
            // flattened when it loses the focus.
            button->setProperty(kRaisedForFocus, true);
        } else if (!focused && button->property(kRaisedForFocus).toBool()) {
            button->setAutoRaise(true);
            button->setProperty(kRaisedForFocus, false);
        }
    }
}

bool KeyboardPaths::eventFilter(QObject* watched, QEvent* event) {
    // Focus changes are only observed; the event still reaches the control.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType())
        ShowFocus(*static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
    auto* control = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped so that it does not count as a held modifier.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int part = FocusedPart();
    // Covers both home (0) and focus in no part (-1).
    if (part <= 0) return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && parts_[static_cast<std::size_t>(part)].escapesHome) {
        home_.setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Combinations with Ctrl are left to others, such as shortcuts.
    if (!parts_[static_cast<std::size_t>(part)].cycles || (modifiers & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Right: return MoveWithin(part, control, 1);
    case Qt::Key_Backtab:
    case Qt::Key_Left: return MoveWithin(part, control, -1);
    default: break;
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Controls that are not buttons keep every key other than the ones handled above.
    if (!button) return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The button is seen to go down, and the click follows shortly after this handler has
        // returned.
        button->animateClick();
        return true;
    }
    auto* withMenu = qobject_cast<QToolButton*>(control);
    const bool opensMenu = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Down;
    // Without a menu, F4 and Down go on to the button as usual.
    if (withMenu && withMenu->menu() && opensMenu) {
        withMenu->showMenu();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace veldrin
