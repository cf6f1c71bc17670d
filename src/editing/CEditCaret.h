// The blinking text cursor of the diary view. Keeps its own shown/created flags so that show and hide
// calls never pile up in the host's hide count, stays hidden while a selection exists, and places
// itself at the caret's character after pulling the caret into the rows on screen.
#pragma once

#include "model/EditorPosition.h"

namespace veldrin {

class CaretHost;
struct DiaryViewContext;

class CEditCaret {
public:
    // dpiX: horizontal dots per inch of the view's screen, for the text area's left inset.
    CEditCaret(CaretHost& host, DiaryViewContext& context, int dpiX);
    virtual ~CEditCaret() = default;
    CEditCaret(const CEditCaret&) = delete;
    CEditCaret& operator=(const CEditCaret&) = delete;

    // The analysis view installs its own context in the same view; the caret follows it.
    void SetContext(DiaryViewContext& context) { context_ = &context; }
    // The caret is as high as a text line; 0 until the view's first layout.
    void SetHeight(int height) { height_ = height; }

    void CreateEditCaret();
    void DestroyEditCaret();
    // force: show or hide even while a selection exists (mouse press and drag).
    void ShowEditCaret(bool force);
    void HideEditCaret(bool force);
    void RepositionEditCaret();
    // The caret's row lies between the first and the last visible row.
    bool IsCaretInView() const;

    int LeftOffset() const { return leftOffset_; }
    int Height() const { return height_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    bool IsShown() const { return shown_; }
    bool IsCreated() const { return created_; }

    static constexpr int kMinimumWidth = 2;
    static constexpr int kLeftOffsetPoints = 15;

private:
    bool SelectionKeepsHidden(bool force) const;
    // Moves the caret onto the rows on screen; false when the model has no row to stand on.
    bool PullCaretIntoView();
    void ComputePixelPosition();

    CaretHost& host_;
    DiaryViewContext* context_;
    int leftOffset_;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool shown_ = false;
    bool created_ = false;
};

}  // namespace veldrin
