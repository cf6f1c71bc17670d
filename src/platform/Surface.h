// A place to draw and measure text: the window's off-screen picture, a printer page, or a fake.
// Coordinates are device pixels; colours are 0x00BBGGRR values.
#pragma once

#include "model/ThemeColours.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace veldrin {

struct FontSpec {
    std::u16string face = u"Arial";
    int tenthsOfPoint = 100;
    int weight = 400;  // 400 normal, 700 bold; 0 counts as normal
};

// A font made by a surface for itself; only that surface can select it.
class SurfaceFont {
public:
    virtual ~SurfaceFont() = default;
};

struct TextMetrics {
    int height = 0;           // ascent + descent, in pixels
    int ascent = 0;
    int externalLeading = 0;  // recommended space between lines
    int averageCharWidth = 0;
};

struct TextSize {
    int cx = 0;
    int cy = 0;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // Pixel height of the font = MulDiv(tenthsOfPoint, DpiY(), 720).
    virtual std::unique_ptr<SurfaceFont> CreateFont(const FontSpec& fontSpec) = 0;
    // The font used by the text operations below until another is selected; it must outlive its use.
    virtual void SelectFont(const SurfaceFont& font) = 0;
    virtual bool GetTextMetrics(TextMetrics& metrics) = 0;

    // Measures text in the selected font. extents[i] receives the width of characters 0..i together
    // (room for text.size() entries); fit receives how many leading characters fit into maxWidth;
    // size receives the width and height of the whole text. A surrogate pair is one character: its
    // first unit gets the extent before it, so fit never separates the two units.
    virtual bool MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) = 0;

    virtual void SetTextColour(ColorRef colour) = 0;
    virtual void SetBackgroundColour(ColorRef colour) = 0;
    // Draws text with its top-left at (x, y) after filling its cells (one font height tall) with the
    // background colour; the characters line up with the extents MeasureText gives.
    virtual void TextOut(int x, int y, std::u16string_view text) = 0;
    virtual void FillRect(const Rect& rect, ColorRef colour) = 0;
    // A wavy line across area, as high as area, over what is drawn there: the mark of a misspelled word
    // on screen. A surface with no use for it (paper) draws nothing.
    virtual void DrawWavyLine(const Rect& area, ColorRef colour) {
        (void)area;
        (void)colour;
    }
    // Drawing reaches only rect until ClearClip. A surface that cannot clip draws everything.
    virtual void ClipTo(const Rect& rect) { (void)rect; }
    virtual void ClearClip() {}
};

}  // namespace veldrin
