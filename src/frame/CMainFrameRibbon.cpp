// The ribbon bar and the themes palette in the frame's window tree.
#include "frame/CMainFrame.h"

#include "frame/CGroupToolbox.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "view/CDiaryView.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace veldrin {
namespace {

void FillPlace(QWidget& place, QWidget& content) {
    auto* layout = new QVBoxLayout(&place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&content);
}

}  // namespace

void CMainFrame::InstallRibbonAndPalette() {
    auto* ribbon = new CRibbonBar(*m_context, m_ribbonplace);
    m_ribbonbar = ribbon;
    FillPlace(*m_ribbonplace, *ribbon);
    auto* palette = new CGroupToolbox(*m_context, m_paletteplace);
    FillPlace(*m_paletteplace, *palette);

    // "Posting" a command: the frame runs it once the sender's handler has returned.
    connect(ribbon, &CRibbonBar::commandForFrame, this, [this](int id) {
        QMetaObject::invokeMethod(this, [this, id] { OnRibbonCommand(id); }, Qt::QueuedConnection);
    });
    connect(palette, &CGroupToolbox::commandForFrame, this, [this](int id) {
        QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
    });
    // A renamed or recoloured theme takes effect at once; the view shows the new colours.
    connect(palette, &CGroupToolbox::themesChanged, this, [this] {
        OnThemesChanged();
        m_view->update();
    });
    connect(this, &CMainFrame::paletteRefillRequested, palette, &CGroupToolbox::Refill);
    connect(this, &CMainFrame::markThemeChanged, ribbon, &CRibbonBar::ShowMarkTheme);
    connect(this, &CMainFrame::analysisModeChanged, ribbon,
            [ribbon](bool analysis) { analysis ? ribbon->SetAnalysisMode() : ribbon->SetNormalMode(); });
    // Queued: the context's read-only flag is final once the mode change has been handled.
    connect(this, &CMainFrame::analysisModeChanged, palette, &CGroupToolbox::UpdateEnabledState,
            Qt::QueuedConnection);

    // Focus given to the palette's pane goes to the theme list; from there Tab cycles through the
    // palette's controls.
    m_paletteplace->setFocusProxy(palette);
    m_view->PlaceCalendarAt(QPoint(ribbon->Button(commands::kNewDate)->x(), 0));
    ribbon->SetNormalMode();
}

}  // namespace veldrin
