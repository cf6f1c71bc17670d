// A diary file dropped on the window opens, after the question about unsaved changes, as Open does.
#include "frame/CMainFrame.h"

#include "frame/CommandIds.h"
#include "frame/DroppedDiary.h"
#include "model/Log.h"
#include "view/CDiaryView.h"
#include "view/FileCommandRunner.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMetaObject>

namespace veldrin {
namespace {

// Only while Open could be chosen: not while the analysis is shown.
bool TakeDrop(CMainFrame& frame, QDropEvent& event) {
    if (!frame.IsCommandEnabled(commands::kFileOpen) || !DroppedDiary(event.mimeData())) return false;
    event.acceptProposedAction();
    return true;
}

}  // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakeDrop(*this, *event)) event->ignore();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeDrop(*this, *event)) event->ignore();
}

// The drop ends before the diary opens: its questions must not hold up the program the file came from.
void CMainFrame::dropEvent(QDropEvent* event) {
    const std::optional<std::u16string> diary = DroppedDiary(event->mimeData());
    if (!diary || !TakeDrop(*this, *event)) {
        event->ignore();
        return;
    }
    QMetaObject::invokeMethod(this, [this, path = *diary] { OpenDroppedDiary(path); }, Qt::QueuedConnection);
}

void CMainFrame::OpenDroppedDiary(const std::u16string& path) {
    LogDebug("CMainFrame::OpenDroppedDiary");
    if (!IsCommandEnabled(commands::kFileOpen)) return;
    m_view->HidePickers();
    ShowReplacedDiary(m_view->OpenDiaryWith(FileCommandRunner::kOpenAfterQuestion, path));
    ApplyCommandStates();
}

}  // namespace veldrin
