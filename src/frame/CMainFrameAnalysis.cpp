// The frame's text-analysis commands: the analysis context in the view, and back.
#include "frame/CMainFrame.h"

#include "model/Log.h"
#include "view/CDiaryView.h"

namespace veldrin {

void CMainFrame::OnFilterText() { FocusView(); }

void CMainFrame::OnCloseView() { FocusView(); }

}  // namespace veldrin
