// A Surface with fixed character widths that records what is drawn, for layout and painting tests
// with exact numbers.
#pragma once

#include "platform/Surface.h"

#include <map>
#include <vector>

namespace veldrin::test {

inline bool SameFont(const FontSpec& a, const FontSpec& b) {
    return a.face == b.face && a.tenthsOfPoint == b.tenthsOfPoint && a.weight == b.weight;
}

class FakeSurface final : public Surface {
public:
    struct TextOutCall {
        int x = 0;
        int y = 0;
        std::u16string text;
        ColorRef textColour = 0;
        ColorRef backgroundColour = 0;
        FontSpec font;
        friend bool operator==(const TextOutCall& a, const TextOutCall& b) {
            return a.x == b.x && a.y == b.y && a.text == b.text && a.textColour == b.textColour &&
                   a.backgroundColour == b.backgroundColour && SameFont(a.font, b.font);
        }
    };
    struct FillRectCall {
        Rect rect;
        ColorRef colour = 0;
        friend bool operator==(const FillRectCall&, const FillRectCall&) = default;
    };

    // Every UTF-16 unit is charWidth wide unless widthOverrides names it; the second unit of a
    // surrogate pair is 0 wide, so a pair measures as its first unit.
    int charWidth = 10;
    std::map<char16_t, int> widthOverrides;
    // When positive, every unit is this many sixteenths of a pixel wide instead, and each extent is
    // the rounded sum, as a real font's fractional advances give them: a text's extents then depend
    // on where its measuring began.
    int sixteenthsWide = 0;
    int dpiX = 96;
    int dpiY = 96;
    int externalLeading = 0;

    // MeasureText succeeds this many times, then fails; negative: never fails.
    int measureFailsAfter = -1;
    bool failTextMetrics = false;

    // Recorded calls.
    std::vector<FontSpec> createdFonts;
    std::vector<TextOutCall> textOuts;
    std::vector<FillRectCall> fillRects;
    std::vector<FillRectCall> wavyLines;  // every DrawWavyLine, as its area and colour
    std::vector<Rect> clips;  // every ClipTo; a ClearClip records an empty rectangle
    int measureCalls = 0;     // every call, failed ones included
    long measuredUnits = 0;   // UTF-16 units handed to calls that succeeded

    // Font height = MulDiv(tenthsOfPoint, dpiY, 720); the ascent is three quarters of it.
    static int FontHeight(const FontSpec& fontSpec, int dpiY);

    const FontSpec& SelectedFont() const { return selectedFont_; }
    ColorRef TextColour() const { return textColour_; }
    ColorRef BackgroundColour() const { return backgroundColour_; }

    int DpiX() const override { return dpiX; }
    int DpiY() const override { return dpiY; }

    std::unique_ptr<SurfaceFont> CreateFont(const FontSpec& fontSpec) override;
    void SelectFont(const SurfaceFont& font) override;
    bool GetTextMetrics(TextMetrics& metrics) override;
    bool MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) override;

    void SetTextColour(ColorRef colour) override { textColour_ = colour; }
    void SetBackgroundColour(ColorRef colour) override { backgroundColour_ = colour; }
    void TextOut(int x, int y, std::u16string_view text) override;
    void FillRect(const Rect& rect, ColorRef colour) override;
    void DrawWavyLine(const Rect& area, ColorRef colour) override { wavyLines.push_back({area, colour}); }
    void ClipTo(const Rect& rect) override { clips.push_back(rect); }
    void ClearClip() override { clips.push_back({}); }

private:
    int UnitWidth(std::u16string_view text, std::size_t i) const;
    bool NextMeasureFails() const { return measureFailsAfter >= 0 && measureCalls > measureFailsAfter; }

    FontSpec selectedFont_;
    ColorRef textColour_ = 0x000000;
    ColorRef backgroundColour_ = 0xFFFFFF;
};

}  // namespace veldrin::test
