// The Surface over a QPainter: the view's off-screen picture (a QImage) or a printer page.
#pragma once

#include "platform/Surface.h"

#include <QColor>
#include <QFont>

#include <memory>
#include <utility>

class QPaintDevice;
class QPainter;

namespace veldrin {

class QtFontFace;

// A font made by a QtSurface. Its face (font, metrics, advance cache) is shared with the surface
// that selects it, so the surface stays usable even when the font object goes first.
class QtSurfaceFont final : public SurfaceFont {
public:
    const QFont& Font() const;

private:
    friend class QtSurface;
    explicit QtSurfaceFont(std::shared_ptr<const QtFontFace> face) : face_(std::move(face)) {}

    std::shared_ptr<const QtFontFace> face_;
};

class QtSurface final : public Surface {
public:
    // Paints on device with a painter of its own, active for the surface's lifetime.
    explicit QtSurface(QPaintDevice* device);
    // Paints with a painter that stays the caller's (a print job keeps one across its pages).
    explicit QtSurface(QPainter& painter);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    int DpiX() const override;
    int DpiY() const override;

    std::unique_ptr<SurfaceFont> CreateFont(const FontSpec& fontSpec) override;
    void SelectFont(const SurfaceFont& font) override;
    bool GetTextMetrics(TextMetrics& metrics) override;
    bool MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) override;

    void SetTextColour(ColorRef colour) override;
    void SetBackgroundColour(ColorRef colour) override;
    void TextOut(int x, int y, std::u16string_view text) override;
    void FillRect(const Rect& rect, ColorRef colour) override;
    void DrawWavyLine(const Rect& area, ColorRef colour) override;
    void ClipTo(const Rect& rect) override;
    void ClearClip() override;

    QPainter& Painter() { return *painter_; }

private:
    std::unique_ptr<QPainter> ownedPainter_;
    QPainter* painter_;
    QPaintDevice* device_;
    std::shared_ptr<const QtFontFace> face_;
    QColor textColour_{Qt::black};
    QColor backgroundColour_{Qt::white};
};

}  // namespace veldrin
