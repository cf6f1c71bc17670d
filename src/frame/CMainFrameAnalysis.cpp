// The frame's text-analysis commands: the view shows, read-only, the text of one theme in a context
// of its own, and returns to the diary at its position and zoom when the analysis is closed.
#include "frame/CMainFrame.h"

#include "editing/DiaryEditor.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CFilterDialog.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "layout/ViewFormatter.h"
#include "model/Log.h"
#include "storage/DiaryFileStorage.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QComboBox>

namespace veldrin {
namespace {

constexpr int kAnalysisCommands[] = {commands::kColourMark, commands::kFilterText, commands::kNewDate,
                                     commands::kViewGroupToolbox, commands::kFileNew, commands::kFileOpen,
                                     commands::kFileSave, commands::kEditCut, commands::kEditPaste};

}  // namespace

bool CMainFrame::AskAnalysisRequest(AnalysisRequest& request) {
    if (analysisDialog) return analysisDialog(request);
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    CFilterDialog dialog(request, *m_context, owner);
    return dialog.exec() == QDialog::Accepted;
}

void CMainFrame::OnFilterText() {
    LogDebug("CMainFrame::OnFilterText");
    m_context->model->EnsureFullyLoaded();
    DiaryModel& diary = *m_context->model;
    AnalysisRequest request;
    request.from = diary.GetFirstDate();
    request.to = diary.GetLastDate();
    if (!AskAnalysisRequest(request)) {
        FocusView();
        return;
    }
    if (!request.useFrom) request.from = diary.GetFirstDate();
    if (!request.useTo) request.to = diary.GetLastDate();

    // The diary's own context is set aside; the view, editor, caret and scroller keep referring to
    // the same context object, which now holds the analysis.
    m_savedcontext = std::make_unique<DiaryViewContext>();
    m_savedcontext->scroller = m_context->scroller;
    m_savedcontext->editor = m_context->editor;
    m_savedcontext->caret = m_context->caret;
    m_savedcontext->state = std::move(m_context->state);
    m_savedcontext->model = std::move(m_context->model);
    m_savedcontext->readOnly = m_context->readOnly;
    m_savedcontext->graphemes = m_context->graphemes;
    m_context->formatter.reset();
    m_context->readOnly = true;
    m_context->state = std::make_unique<EditorState>();
    m_context->state->zoom = m_savedcontext->state->zoom;
    m_context->model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    m_context->model->Reset(false, false);
    m_savedcontext->model->ExtractThemeText(*m_context->model, request.keyId, request.from, request.to);
    m_context->model->InvalidateLayout();
    // The title and a printout keep the diary's name; the analysis never writes to that file.
    if (m_savedcontext->model->hasFileName) m_context->model->SetFileName(m_savedcontext->model->fileName);

    m_palettewasvisible = IsPaletteVisible();
    if (m_palettewasvisible) {
        m_vsplit->SetSinglePaneMode(CColorSplitterWindowT::kPaneFirst);
        SetChecked(commands::kViewGroupToolbox, false);
    }
    m_view->ForceRecalcView();
    m_view->Refresh();
    for (const int id : kAnalysisCommands) SetEnabled(id, false);
    SetEnabled(commands::kCloseView, true);
    emit analysisModeChanged(true);
    FocusView();
}

void CMainFrame::OnCloseView() {
    LogDebug("CMainFrame::OnCloseView");
    if (!m_savedcontext) return;
    m_view->HidePickers();
    SetEnabled(commands::kCloseView, false);
    m_context->formatter.reset();
    m_context->state = std::move(m_savedcontext->state);
    m_context->model = std::move(m_savedcontext->model);
    m_context->readOnly = m_savedcontext->readOnly;
    m_savedcontext.reset();
    if (m_palettewasvisible) {
        m_vsplit->SetSinglePaneMode(CColorSplitterWindowT::kPaneNone);
        SetChecked(commands::kViewGroupToolbox, true);
    }
    emit analysisModeChanged(false);
    for (const int id : kAnalysisCommands) SetEnabled(id, true);
    int index = 0;
    for (int i = 0; i < static_cast<int>(std::size(kZoomTable)); ++i)
        if (kZoomTable[i] == m_context->state->zoom) index = i;
    m_zoomcombo->setCurrentIndex(index);
    m_view->Editor().UpdateTitle();
    m_view->ForceRecalcView();
    m_view->Refresh();
    FocusView();
}

}  // namespace veldrin
