// The frame's side of crash recovery: the restore question after a diary was opened and at start-up,
// and the immediate write for an end that leaves no time.
#include "frame/CMainFrame.h"

#include "editing/DiaryEditor.h"
#include "frame/RecoveryController.h"
#include "model/Log.h"
#include "view/CDiaryView.h"

namespace veldrin {

bool CMainFrame::WriteRecoveryNow() { return m_recovery->WriteNow(); }

// A diary never saved has no name to be found by: the changes of each are offered once per start.
void CMainFrame::OfferRecovery(bool atStartUp) {
    LogDebug("CMainFrame::OfferRecovery");
    if (IsAnalysisOpen()) return;
    if (m_recovery->OfferRestore()) ShowRestoredDiary();
    if (atStartUp)
        m_recovery->OfferNewDiaryRestores([this] { return m_view->NewDiary(); }, [this] { ShowRestoredDiary(); });
}

// The restored days may have replaced or removed any day and the themes may differ: the view starts
// afresh at today, the palette shows the themes, and the title the "*".
void CMainFrame::ShowRestoredDiary() {
    emit paletteRefillRequested();
    SetMarkTheme(0);
    m_view->ResetView();
    m_view->GoToToday();
    m_view->Editor().UpdateTitle();
}

}  // namespace veldrin
