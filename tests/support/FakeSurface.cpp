/*
 * Computes text sizes by plain arithmetic and keeps what is drawn in lists. SelectFont copies the
 * font's spec into selectedFont_, from which GetTextMetrics and MeasureText take the height and
 * which TextOut records along with the current colours. Drawing does not measure, so the measuring
 * counters change only through MeasureText.
 */
#include "FakeSurface.h"

#include "text/Utf.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace veldrin::test {

namespace {

class FakeFont final : public SurfaceFont {
public:
    explicit FakeFont(FontSpec fontSpec) : fontSpec(std::move(fontSpec)) {}
    const FontSpec fontSpec;
};

bool StartsPair(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

}  // namespace

// 120 tenths of a point at 96 dpi give 120 * 96 / 720 = 16 pixels. A negative size counts as its
// absolute value, and the height is at least 1.
int FakeSurface::FontHeight(const FontSpec& fontSpec, int dpiY) {
    return std::max(1, std::abs(MulDiv(fontSpec.tenthsOfPoint, dpiY, 720)));
}

int FakeSurface::UnitWidth(std::u16string_view text, std::size_t i) const {
    if (i > 0 && StartsPair(text, i - 1)) return 0;
    const auto found = widthOverrides.find(text[i]);
    return found != widthOverrides.end() ? found->second : charWidth;
}

std::unique_ptr<SurfaceFont> FakeSurface::CreateFont(const FontSpec& fontSpec) {
    createdFonts.push_back(fontSpec);
    return std::make_unique<FakeFont>(fontSpec);
}

// The reference cast throws std::bad_cast for a font of another kind. The spec is copied, so the
// font need not outlive the call.
void FakeSurface::SelectFont(const SurfaceFont& font) {
    selectedFont_ = dynamic_cast<const FakeFont&>(font).fontSpec;
}

bool FakeSurface::GetTextMetrics(TextMetrics& metrics) {
    if (failTextMetrics) return false;
    const int height = FontHeight(selectedFont_, dpiY);
    metrics = {height, height * 3 / 4, externalLeading, charWidth};
    return true;
}

bool FakeSurface::MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) {
    ++measureCalls;
    // The call is already counted here: with measureFailsAfter = 2 the third call is the first to
    // fail. A failed call leaves fit, extents and size untouched.
    if (NextMeasureFails()) return false;
    measuredUnits += static_cast<long>(text.size());
    int total = 0;
    int sixteenths = 0;
    std::size_t fitting = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = start + (StartsPair(text, start) ? 2 : 1);
        // The first half of a pair gets the width before the pair, so the pair's whole width
        // appears only at its second half.
        if (extents != nullptr && end - start == 2) extents[start] = total;
        for (std::size_t i = start; i < end; ++i) {
            if (sixteenthsWide <= 0) total += UnitWidth(text, i);
            else if (UnitWidth(text, i) > 0) sixteenths += sixteenthsWide;
        }
        // The running sum is rounded, not each width: at 100 sixteenths the extents are 6 and then
        // 13, not 12.
        if (sixteenthsWide > 0) total = (sixteenths + 8) / 16;
        if (extents != nullptr) extents[end - 1] = total;
        // Only a prefix can fit, and a surrogate pair fits whole or not at all.
        if (fitting == start && total <= maxWidth) fitting = end;
        start = end;
    }
    fit = static_cast<int>(fitting);
    size = {total, FontHeight(selectedFont_, dpiY)};
    return true;
}

void FakeSurface::TextOut(int x, int y, std::u16string_view text) {
    textOuts.push_back({x, y, std::u16string(text), textColour_, backgroundColour_, selectedFont_});
}

void FakeSurface::FillRect(const Rect& rect, ColorRef colour) { fillRects.push_back({rect, colour}); }

}  // namespace veldrin::test
