// The main window's part of the overview: the View menu's two commands and the overview's panes.
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "frame/FrameOverview.h"
#include "text/StringIds.h"

#include <QAction>

namespace veldrin {

void CMainFrame::CreateOverviewActions() {
    AddCommand(commands::kViewStatistics, strings::kMenuStatistics, nullptr, [this] { m_overview->ShowStatistics(); });
    AddCommand(commands::kViewPastYears, strings::kMenuPastYears, nullptr, [this] { m_overview->TogglePastYears(); });
    Action(commands::kViewPastYears)->setCheckable(true);
}

void CMainFrame::InstallOverview() {
    m_overview = new FrameOverview(*this, m_settings);
    connect(m_overview, &FrameOverview::pastYearsShown, this, [this](bool shown) {
        SetChecked(commands::kViewPastYears, shown);
        ApplyCommandStates();
    });
    m_overview->Install();
}

}  // namespace veldrin
