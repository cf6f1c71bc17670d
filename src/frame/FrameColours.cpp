#include "frame/FrameColours.h"

#include "frame/ColouredControls.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <vector>

namespace veldrin {
namespace {

QColor Mix(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The light scheme's white surfaces take the palette's base, its panels the window; the band between
// them lies between, and the pane title's darker top is a shade darker than the window.
QColor DarkSchemeColour(ColorRef colour, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    switch (colour) {
    case kWhiteColour: return base;
    case kBandColour: return Mix(base, window);
    case kPanelColour: return window;
    case kPaneTitleTopColour: return window.darker(130);
    default: return QColorFromColorRef(colour);
    }
}

// Keeps a widget's background roles on the painted colour when the application's palette changes (the
// desktop switched between light and dark): the roles set by hand would otherwise stay as they were.
class FrameBackground final : public QObject {
public:
    FrameBackground(QWidget& widget, ColorRef colour, std::initializer_list<QPalette::ColorRole> roles)
        : QObject(&widget), widget_(widget), colour_(colour), roles_(roles) {
        widget.installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::ApplicationPaletteChange) Apply();
        return false;
    }

private:
    void Apply() {
        QPalette palette = widget_.palette();
        const QColor painted = FrameColour(colour_);
        for (const QPalette::ColorRole role : roles_) palette.setColor(role, painted);
        widget_.setPalette(palette);
    }

    QWidget& widget_;
    ColorRef colour_;
    std::vector<QPalette::ColorRole> roles_;
};

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::WindowText).lightness() >
           palette.color(QPalette::Active, QPalette::Window).lightness();
}

QColor FrameColour(ColorRef colour, const QPalette& palette) {
    return IsDarkPalette(palette) ? DarkSchemeColour(colour, palette) : QColorFromColorRef(colour);
}

QColor FrameColour(ColorRef colour) { return FrameColour(colour, QApplication::palette()); }

void SetFrameBackground(QWidget& widget, ColorRef colour, std::initializer_list<QPalette::ColorRole> roles,
                        bool autoFill) {
    const QObjectList children = widget.children();
    for (QObject* child : children)
        if (auto* earlier = dynamic_cast<FrameBackground*>(child)) delete earlier;
    new FrameBackground(widget, colour, roles);
    if (autoFill) widget.setAutoFillBackground(true);
}

}  // namespace veldrin
