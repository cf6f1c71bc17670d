// The frame's printing and text-analysis commands.
#include "frame/CMainFrame.h"

#include "model/Log.h"
#include "view/CDiaryView.h"

namespace veldrin {

void CMainFrame::OnFilePrint() {
    LogDebug("CMainFrame::OnFilePrint");
    FocusView();
}

void CMainFrame::OnFilePageSetup() { FocusView(); }

void CMainFrame::OnFilterText() { FocusView(); }

void CMainFrame::OnCloseView() { FocusView(); }

}  // namespace veldrin
