// The light grey-and-white scheme of the main window laid over standard widgets: the fixed colours,
// gradient bands, dialog backgrounds and splitters with coloured bars.
#pragma once

#include "model/ThemeColours.h"

#include <QColor>
#include <QSplitter>
#include <QWidget>

class QPainter;

namespace veldrin {

// 0x00BBGGRR values, as everywhere else in the program.
inline constexpr ColorRef kPanelColour = 0xEBE9E7;          // palette, splitter bars, pane title bottom, edges
inline constexpr ColorRef kPaneTitleTopColour = 0xDBD4CE;   // top of the pane title gradient
inline constexpr ColorRef kBandColour = 0xF9F7F5;           // default band fill
inline constexpr ColorRef kWhiteColour = 0xFFFFFF;          // ribbon and About box background

QColor QColorFromColorRef(ColorRef colour);

// A two-colour gradient: colourFrom at the top (or left) edge, colourTo at the bottom (or right) edge.
struct CGradientColor {
    bool gradient = false;
    ColorRef colourFrom = 0;
    ColorRef colourTo = 0;
};

// A linear fill of area from the gradient's colourFrom to its colourTo; Qt::Vertical runs top to
// bottom, Qt::Horizontal left to right.
void FillGradient(QPainter& painter, const QRect& area, const CGradientColor& colours, Qt::Orientation direction);

// The dialog's background colour, as the frame paints it (FrameColours.h); labels draw no background of
// their own, so they show it behind their text.
void SetDialogBackground(QWidget& dialog, ColorRef colour);

// A band behind captions: a vertical gradient, or a plain fill when the gradient is off, edged left and
// right by a 1-pixel line of the panel colour.
class CColoredGroupBoxCtrl : public QWidget, public CGradientColor {
public:
    explicit CColoredGroupBoxCtrl(QWidget* parent = nullptr);

    // The plain fill; a band whose gradient is on keeps drawing its gradient.
    void SetFillColour(ColorRef colour);
    ColorRef FillColour() const { return fillColour_; }
    // Turns the gradient on with its two colours.
    void SetGradient(ColorRef from, ColorRef to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRef fillColour_ = kBandColour;
};

// A splitter whose bar is drawn in the panel colour. Single-pane mode hides the other pane, and its bar
// goes with it, so the remaining pane fills the whole splitter. Qt::Horizontal gives left and right panes
// (a vertical bar), Qt::Vertical top and bottom panes.
class CColorSplitterWindowT : public QSplitter {
public:
    static constexpr int kPaneNone = -1;   // both panes shown
    static constexpr int kPaneFirst = 0;   // left, or top
    static constexpr int kPaneSecond = 1;  // right, or bottom

    explicit CColorSplitterWindowT(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetSplitterPanes(QWidget* first, QWidget* second);
    // The extent of the first pane; kept while a pane is hidden and applied again when both show. It is
    // clamped so that both panes keep their minimum sizes within the splitter.
    void SetSplitterPos(int position);
    int GetSplitterPos() const;
    // kPaneFirst or kPaneSecond shows that pane alone; kPaneNone shows both.
    void SetSinglePaneMode(int pane);
    int GetSinglePaneMode() const;

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool BothPanesShown() const;
    int Extent() const;
    int MinimumExtentOf(const QWidget& pane) const;
    int MaximumExtentOf(const QWidget& pane) const;
    int ClampedPosition(int position) const;
    void ApplyPosition();

    int position_ = -1;  // -1 until a position is set
    bool positionPending_ = false;
};

}  // namespace veldrin
