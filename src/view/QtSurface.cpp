#include "view/QtSurface.h"

#include "text/Utf.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <unordered_map>

namespace veldrin {

namespace {

QColor ToQColor(ColorRef colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QFont::Weight ToQtWeight(int weight) {
    return static_cast<QFont::Weight>(weight == 0 ? 400 : std::clamp(weight, 1, 1000));
}

QFont MakeQFont(const FontSpec& fontSpec, int dpiY) {
    QFont font(QString::fromStdU16String(fontSpec.face));
    font.setPixelSize(std::max(1, std::abs(MulDiv(fontSpec.tenthsOfPoint, dpiY, 720))));
    font.setWeight(ToQtWeight(fontSpec.weight));
    font.setKerning(false);
    // Fully hinted advances are whole pixels: a line's extents are exact sums of single advances,
    // and glyphs sit on whole pixels, so runs drawn one by one give the pixels of the whole line.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool StartsPair(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

// A text layout does not draw these as a glyph in place: a tab jumps to a tab stop, line and paragraph
// ends break the line or vanish. Measured and drawn as a space, they keep extents cumulative.
bool IsDrawnAsSpace(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

// The unit drawn for a character that is not part of a surrogate pair.
char16_t DrawnUnit(char16_t c) {
    if (IsDrawnAsSpace(c)) return u' ';
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) return kReplacementChar;
    return c;
}

QString DrawnText(std::u16string_view text) {
    QString drawn(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = drawn.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsPair(text, i)) {
            *out++ = QChar(text[i]);
            *out++ = QChar(text[++i]);
        } else {
            *out++ = QChar(DrawnUnit(text[i]));
        }
    }
    return drawn;
}

TextMetrics IntegerMetrics(const QFont& font, QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    TextMetrics result;
    result.ascent = metrics.ascent();
    result.height = metrics.ascent() + metrics.descent();
    result.externalLeading = std::max(0, metrics.leading());
    result.averageCharWidth = metrics.averageCharWidth();
    return result;
}

struct CharAdvance {
    qreal advance = 0;
    std::size_t units = 1;
};

}  // namespace

// One font on one device: its metrics and a memo of the advances of the characters met so far, so that
// measuring a long paragraph costs a table look-up per character.
class QtFontFace {
public:
    QtFontFace(const QFont& font, QPaintDevice* device)
        : font_(font), metrics_(font, device), integerMetrics_(IntegerMetrics(font, device)) {}

    const QFont& Font() const { return font_; }
    const TextMetrics& Metrics() const { return integerMetrics_; }

    // The character starting at text[i]: one unit, or two for a surrogate pair.
    CharAdvance AdvanceAt(std::u16string_view text, std::size_t i) const {
        if (StartsPair(text, i)) return {PairAdvance(text[i], text[i + 1]), 2};
        return {UnitAdvance(DrawnUnit(text[i])), 1};
    }

private:
    static constexpr qreal kUnknown = -1;
    using AdvancePage = std::array<qreal, 256>;

    qreal UnitAdvance(char16_t c) const {
        std::unique_ptr<AdvancePage>& page = pages_[c >> 8];
        if (!page) {
            page = std::make_unique<AdvancePage>();
            page->fill(kUnknown);
        }
        qreal& advance = (*page)[c & 0xFF];
        if (advance == kUnknown) advance = Measure(QString(QChar(c)));
        return advance;
    }

    qreal PairAdvance(char16_t high, char16_t low) const {
        const char32_t code = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
        const auto found = pairAdvances_.find(code);
        if (found != pairAdvances_.end()) return found->second;
        const QChar pair[] = {QChar(high), QChar(low)};
        return pairAdvances_.emplace(code, Measure(QString(pair, 2))).first->second;
    }

    // Through the text layout, as drawing goes, rather than the font's bare glyph advance.
    qreal Measure(const QString& character) const { return metrics_.horizontalAdvance(character); }

    QFont font_;
    QFontMetricsF metrics_;
    TextMetrics integerMetrics_;
    mutable std::array<std::unique_ptr<AdvancePage>, 256> pages_;
    mutable std::unordered_map<char32_t, qreal> pairAdvances_;
};

const QFont& QtSurfaceFont::Font() const { return face_->Font(); }

QtSurface::QtSurface(QPaintDevice* device)
    : ownedPainter_(std::make_unique<QPainter>(device)), painter_(ownedPainter_.get()), device_(device) {
    face_ = std::make_shared<const QtFontFace>(MakeQFont(FontSpec{}, DpiY()), device_);
}

QtSurface::QtSurface(QPainter& painter) : painter_(&painter), device_(painter.device()) {
    assert(device_ != nullptr && "the painter must be active");
    face_ = std::make_shared<const QtFontFace>(MakeQFont(FontSpec{}, DpiY()), device_);
}

QtSurface::~QtSurface() = default;

int QtSurface::DpiX() const { return device_->logicalDpiX(); }
int QtSurface::DpiY() const { return device_->logicalDpiY(); }

std::unique_ptr<SurfaceFont> QtSurface::CreateFont(const FontSpec& fontSpec) {
    auto face = std::make_shared<const QtFontFace>(MakeQFont(fontSpec, DpiY()), device_);
    return std::unique_ptr<SurfaceFont>(new QtSurfaceFont(std::move(face)));
}

void QtSurface::SelectFont(const SurfaceFont& font) {
    const auto* qtFont = dynamic_cast<const QtSurfaceFont*>(&font);
    assert(qtFont != nullptr && "a font made by another kind of surface");
    if (qtFont != nullptr) face_ = qtFont->face_;
}

bool QtSurface::GetTextMetrics(TextMetrics& metrics) {
    metrics = face_->Metrics();
    return true;
}

bool QtSurface::MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size) {
    qreal total = 0;
    std::size_t fitting = 0;
    for (std::size_t start = 0; start < text.size();) {
        const CharAdvance character = face_->AdvanceAt(text, start);
        const std::size_t end = start + character.units;
        // The first unit of a pair keeps the extent before the pair, so no fit ends inside it.
        if (extents != nullptr && character.units == 2) extents[start] = qRound(total);
        total += character.advance;
        const int extent = qRound(total);
        if (extents != nullptr) extents[end - 1] = extent;
        if (fitting == start && extent <= maxWidth) fitting = end;
        start = end;
    }
    fit = static_cast<int>(fitting);
    size = {qRound(total), face_->Metrics().height};
    return true;
}

void QtSurface::SetTextColour(ColorRef colour) { textColour_ = ToQColor(colour); }
void QtSurface::SetBackgroundColour(ColorRef colour) { backgroundColour_ = ToQColor(colour); }

void QtSurface::TextOut(int x, int y, std::u16string_view text) {
    int fit = 0;
    TextSize size;
    MeasureText(text, 0, fit, nullptr, size);
    painter_->fillRect(QRect(x, y, size.cx, size.cy), backgroundColour_);
    painter_->setFont(face_->Font());
    painter_->setPen(textColour_);
    painter_->drawText(QPointF(x, y + face_->Metrics().ascent), DrawnText(text));
}

void QtSurface::FillRect(const Rect& rect, ColorRef colour) {
    painter_->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(colour));
}

// A zigzag whose corners lie on the area's top and bottom pixel rows, a corner every height - 1 pixels.
void QtSurface::DrawWavyLine(const Rect& area, ColorRef colour) {
    if (area.Width() <= 0 || area.Height() < 2) return;
    const int amplitude = area.Height() - 1;
    QPolygon zigzag;
    bool down = true;
    for (int x = area.left; x < area.right + amplitude; x += amplitude, down = !down)
        zigzag << QPoint(std::min(x, area.right), down ? area.top + amplitude : area.top);
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(QPen(ToQColor(colour), std::max(1, area.Height() / 3)));
    painter_->drawPolyline(zigzag);
    painter_->restore();
}

void QtSurface::ClipTo(const Rect& rect) { painter_->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height())); }

void QtSurface::ClearClip() { painter_->setClipping(false); }

}  // namespace veldrin
