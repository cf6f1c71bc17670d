// The ways through the main window without a mouse. The window is a ring of parts: the diary view, the
// ribbon (its buttons, the zoom list and the ribbon toggle), the day scroller's buttons, the themes
// palette and the find bar. Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous part that can
// take the focus; inside the ribbon and the day buttons, Tab, Shift+Tab and the arrow keys go from control
// to control, Enter presses a button, Down (or Alt+Down, F4) opens a button's menu; Esc in any part goes
// back to the view. Tab in the view types blanks, as it always did.
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace veldrin {

class KeyboardPaths : public QObject {
    Q_OBJECT

public:
    using Controls = std::function<QList<QWidget*>()>;

    struct Part {
        Controls controls;
        bool cycles = false;      // Tab and the arrows move among its controls
        bool escapesHome = true;  // Esc goes back to the view (a part may handle Esc itself)
    };

    // home is the view: the first part, and where Esc goes.
    KeyboardPaths(QWidget& home, std::vector<Part> parts, QObject* parent = nullptr);

    // The part after (direction > 0) or before the one holding the focus gets it.
    void Step(int direction);
    // Which part holds the focus: 0 the view, 1.. the parts in order; -1 none.
    int FocusedPart() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> Reachable(int part) const;
    bool Focus(int part, bool last);
    bool MoveWithin(int part, QWidget* from, int direction);
    static void ShowFocus(QWidget& control, bool focused);

    QWidget& home_;
    std::vector<Part> parts_;  // parts_[0] is the view
};

}  // namespace veldrin
