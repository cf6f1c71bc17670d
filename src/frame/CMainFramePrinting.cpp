// The frame's printing commands.
#include "frame/CMainFrame.h"

#include "model/Log.h"
#include "view/CDiaryView.h"

namespace veldrin {

void CMainFrame::OnFilePrint() {
    LogDebug("CMainFrame::OnFilePrint");
    FocusView();
}

void CMainFrame::OnFilePageSetup() { FocusView(); }

}  // namespace veldrin
