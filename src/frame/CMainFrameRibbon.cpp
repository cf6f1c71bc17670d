// The ribbon bar and the themes palette in the frame's window tree.
#include "frame/CMainFrame.h"

namespace veldrin {

void CMainFrame::InstallRibbonAndPalette() {}

}  // namespace veldrin
