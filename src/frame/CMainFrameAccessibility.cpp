// The main window without a mouse and for screen readers: Ctrl+Tab through its parts, Esc back to the
// view, the names of the frame's own controls, and the view told when it shows the analysis.
#include "frame/CMainFrame.h"

#include "frame/CGroupToolbox.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "frame/KeyboardPaths.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryDatePicker.h"
#include "view/CDiaryScroller.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

namespace veldrin {
namespace {

QString Spoken(int id) {
    QString text = QString::fromStdU16String(ResourceString(id).Text());
    return text.remove(QLatin1Char('&'));
}

}  // namespace

void CMainFrame::SetUpKeyboardPaths() {
    using QKS = QKeySequence;
    auto* palette = m_paletteplace->findChild<CGroupToolbox*>();
    std::vector<KeyboardPaths::Part> parts;
    parts.push_back({[this] {
                         QList<QWidget*> controls;
                         for (QToolButton* button : m_ribbonbar->Buttons()) controls.push_back(button);
                         controls.push_back(m_zoomcombo);
                         controls.push_back(m_ribbontoggle);
                         return controls;
                     },
                     true, true});
    parts.push_back({[this] {
                         CDiaryScroller& scroller = m_view->Scroller();
                         return QList<QWidget*>{scroller.Button(CDiaryScroller::kDayUpId),
                                                scroller.Button(CDiaryScroller::kGoToDateId),
                                                scroller.Button(CDiaryScroller::kDayDownId)};
                     },
                     true, true});
    parts.push_back({[palette] { return palette ? palette->TabStops() : QList<QWidget*>{}; }, false, true});
    // The find bar's Esc closes it and gives the view the match.
    parts.push_back({[this] {
                         CFindBar& bar = *m_findbar;
                         return QList<QWidget*>{&bar.Field(),       &bar.PreviousButton(), &bar.NextButton(),
                                                &bar.MatchCaseBox(), &bar.CloseButton()};
                     },
                     false, false});
    m_keyboardpaths = new KeyboardPaths(*m_view, std::move(parts), this);
    AddCommand(commands::kNextArea, 0, nullptr, [this] { m_keyboardpaths->Step(1); }, {QKS(Qt::CTRL | Qt::Key_Tab)});
    AddCommand(commands::kPreviousArea, 0, nullptr, [this] { m_keyboardpaths->Step(-1); },
               {QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});

    // On Linux a combo box is called by its value: what it is for goes in its description.
    m_zoomcombo->setAccessibleName(Spoken(strings::kAccessibleZoom));
    m_zoomcombo->setAccessibleDescription(Spoken(strings::kAccessibleZoom));
    m_ribbontoggle->setAccessibleName(Spoken(strings::kMenuRibbonToggle));
    m_ribbonplace->setAccessibleName(Spoken(strings::kAccessibleRibbon));
    connect(this, &CMainFrame::analysisModeChanged, m_view, &CDiaryView::SetAnalysisShown);
}

}  // namespace veldrin
