// The frame's printing commands: page setup (57606) and print (57607) on the printer state the frame
// keeps until the program ends.
#include "frame/CMainFrame.h"

#include "model/Log.h"
#include "printing/FramePrinting.h"
#include "view/CDiaryView.h"

namespace veldrin {

void CMainFrame::OnFilePrint() {
    LogDebug("CMainFrame::OnFilePrint");
    m_view->HidePickers();
    m_printing->Print(this, Context());
    LogDebug("CMainFrame::OnFilePrint #7");
    FocusView();
}

void CMainFrame::OnFilePageSetup() {
    m_view->HidePickers();
    m_printing->PageSetup(this);
    FocusView();
}

}  // namespace veldrin
