#include "editing/CEditCaret.h"

#include "editing/CaretPosition.h"
#include "state/DiaryViewContext.h"
#include "model/Log.h"
#include "platform/CaretHost.h"
#include "platform/Geometry.h"

namespace veldrin {

namespace {

// (day, row) of a visible-row bound, pulled into the model; a header counts as its day's first row.
EditorPosition VisibleRowInModel(const DiaryModel& model, const EditorPosition& bound) {
    return ClampCaretToModel(model, {bound.day, bound.row, 0});
}

}  // namespace

CEditCaret::CEditCaret(CaretHost& host, DiaryViewContext& context, int dpiX)
    : host_(host), context_(&context), leftOffset_(PointsToPixels(kLeftOffsetPoints, dpiX)) {}

void CEditCaret::CreateEditCaret() {
    LogDebug("CEditCaret::CreateEditCaret");
    if (height_ != 0 && !created_) {
        const int systemWidth = host_.SystemCaretWidth();
        const int width = systemWidth < kMinimumWidth ? kMinimumWidth : systemWidth;
        created_ = host_.CreateCaret(width, height_);
        ShowEditCaret(false);
    }
    RepositionEditCaret();
}

void CEditCaret::DestroyEditCaret() {
    LogDebug("CEditCaret::DestroyEditCaret");
    if (!created_) return;
    HideEditCaret(true);
    host_.DestroyCaret();
    shown_ = false;
    created_ = false;
}

bool CEditCaret::SelectionKeepsHidden(bool force) const { return !force && context_->state->selectionActive; }

void CEditCaret::ShowEditCaret(bool force) {
    LogDebug("CEditCaret::ShowEditCaret");
    if (SelectionKeepsHidden(force) || !created_ || shown_) return;
    host_.ShowCaret();
    shown_ = true;
}

void CEditCaret::HideEditCaret(bool force) {
    LogDebug("CEditCaret::HideEditCaret");
    if (SelectionKeepsHidden(force) || !created_ || !shown_) return;
    LogDebug("CEditCaret::HideEditCaret - hiding");
    host_.HideCaret();
    shown_ = false;
}

void CEditCaret::RepositionEditCaret() {
    LogDebug("CEditCaret::RepositionEditCaret");
    if (!created_ || !PullCaretIntoView()) return;
    ComputePixelPosition();
    HideEditCaret(false);
    host_.SetCaretPos(x_, y_);
    ShowEditCaret(false);
}

// Scrolling by scroll bar, wheel or page keys drags the caret along with the visible rows; it keeps
// its column where the new row is long enough.
bool CEditCaret::PullCaretIntoView() {
    const DiaryModel& model = *context_->model;
    EditorState& state = *context_->state;
    if (model.PageCount() == 0) return false;

    EditorPosition caret = ClampCaretToModel(model, state.caret, context_->graphemes);
    caret.column = state.caret.column;
    const EditorPosition first = VisibleRowInModel(model, state.firstVisible);
    // Rows wholly on screen only: when the bottom edge cuts a day's header, its first row lies below.
    const EditorPosition last = VisibleRowInModel(model, LastRowOnScreen(*context_));
    if (RowBefore(caret.day, caret.row, first.day, first.row)) {
        caret.day = first.day;
        caret.row = first.row;
    } else if (RowBefore(last.day, last.row, caret.day, caret.row)) {
        caret.day = last.day;
        caret.row = last.row;
    }
    if (RowCountOf(model, caret.day) == 0) return false;
    caret.column = CaretColumnInRow(model.GetRow(caret.day, caret.row), caret.column, context_->graphemes);
    state.caret = caret;
    return true;
}

void CEditCaret::ComputePixelPosition() {
    const EditorPosition& caret = context_->state->caret;
    const DiaryRow& row = context_->model->GetRow(caret.day, caret.row);
    // A row not laid out yet has fewer extents than characters: it starts at the left edge.
    x_ = row.ExtentAt(caret.column) + leftOffset_;
    y_ = row.top;
}

bool CEditCaret::IsCaretInView() const {
    const EditorPosition& caret = context_->state->caret;
    return IsRowOnScreen(*context_, caret.day, caret.row);
}

}  // namespace veldrin
