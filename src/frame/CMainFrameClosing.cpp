// The orderly close's guard: a close that arrives while the save question is up is ignored.
#include "frame/CMainFrame.h"

#include "model/Log.h"

#include <QCloseEvent>
#include <QWindow>

namespace veldrin {

// Qt marks the window as closing while the question waits for its answer and lets any further close
// through as accepted, without asking the frame: the window's own close events are watched instead.
void CMainFrame::GuardCloseQuestion() {
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

bool CMainFrame::IgnoredWhileClosing(QObject* watched, QEvent* event) {
    if (!m_closing || event->type() != QEvent::Close || watched != windowHandle()) return false;
    LogDebug("CMainFrame: a close while the save question is up is ignored");
    event->ignore();
    return true;
}

}  // namespace veldrin
