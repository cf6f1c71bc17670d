/*
 * Answers assistive technology about a diary view by translating between flat character offsets
 * and the view's days, rows and columns. No text or offset is kept here between calls; both are
 * fetched through the view's Accessibility(). Questions about a piece of text go through SpanAt,
 * which finds the span, and Answer, which turns it into a string and two offsets. Edits all end in
 * replaceText, and caret and selection changes are handed to the view.
 */
#include "view/DiaryViewAccessible.h"

#include "layout/ViewFormatter.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"
#include "view/ViewAccessibility.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace veldrin {
namespace {

// Qt asks with the class names of an object from its own class up through its bases. The exact
// match on CDiaryView is what makes the static_cast below valid; nullptr leaves other widgets to
// other factories.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(CDiaryView::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    return new DiaryViewAccessible(static_cast<CDiaryView*>(object));
}

// The piece of text around position p that lies between two boundaries of the given kind.
std::pair<int, int> SegmentAround(QTextBoundaryFinder::BoundaryType type, const QString& text, int p) {
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(p);
    // At a boundary p itself is the start, since toPreviousBoundary would step into the piece
    // before. In "ab cd" by words, p = 1 gives {0, 2} and p = 2 gives {2, 3}, the space.
    int start = finder.isAtBoundary() ? p : finder.toPreviousBoundary();
    if (start < 0) start = 0;
    finder.setPosition(p);
    int end = finder.toNextBoundary();
    // The finder returns -1 when no boundary follows, so p at the text's end yields an empty span
    // there.
    if (end < 0 || end <= p) end = static_cast<int>(text.size());
    return {start, end};
}

QString ColourText(ColorRef colour) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(RedOf(colour)).arg(GreenOf(colour)).arg(BlueOf(colour));
}

}  // namespace

void InstallDiaryViewAccessible(CDiaryView& view) {
    // The factory serves the whole program, so it is installed on the first call only, however
    // many views follow.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
    // The query must come after the factory is installed, or it could itself make and cache an
    // interface of a base class. Deleting a wrong one from Qt's cache lets the next query reach
    // MakeInterface.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&view);
    if (made && !dynamic_cast<DiaryViewAccessible*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// The role stays EditableText in a read-only view too; state() and interface_cast tell the two
// apart.
DiaryViewAccessible::DiaryViewAccessible(CDiaryView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

CDiaryView& DiaryViewAccessible::View() const { return *static_cast<CDiaryView*>(widget()); }

void* DiaryViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as void*, so the cast must name the exact interface: each base lies at
    // its own address within the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // Asked at every query, so a change of the read-only state counts from the next one. When
    // read-only, the request falls through to the base class.
    if (type == QAccessible::EditableTextInterface && !View().Accessibility().IsReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DiaryViewAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name: return View().Accessibility().Name();
    case QAccessible::Description:
        return QString::fromStdU16String(ResourceString(strings::kAccessibleDiaryHelp).Text());
    default: return QAccessibleWidget::text(type);
    }
}

QAccessible::State DiaryViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The same test as in interface_cast, so the state announced and the interface offered agree.
    const bool readOnly = View().Accessibility().IsReadOnly();
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

// ---------------------------------------------------------------- caret and selection

void DiaryViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const auto selected = View().Accessibility().Selection();
    // Only index 0 can exist; for others, or with nothing selected, both offsets stay -1.
    if (selectionIndex != 0 || !selected) return;
    *startOffset = selected->first;
    *endOffset = selected->second;
}

int DiaryViewAccessible::selectionCount() const { return View().Accessibility().Selection() ? 1 : 0; }

void DiaryViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void DiaryViewAccessible::removeSelection(int selectionIndex) {
    // The selection is dropped by placing the caret where it already stands.
    if (selectionIndex == 0) View().PlaceCaret(View().Context().state->caret);
}

// The view holds one selection: any index sets it.
void DiaryViewAccessible::setSelection(int, int startOffset, int endOffset) {
    const AccessibleText& text = View().Accessibility().Text();
    // Offsets may come in either order; once swapped, the direction of the selection is lost.
    if (startOffset > endOffset) std::swap(startOffset, endOffset);
    if (startOffset == endOffset) {
        View().PlaceCaret(text.PositionAt(startOffset));
        return;
    }
    View().SelectRange(text.RangeEndAt(startOffset), text.RangeEndAt(endOffset));
}

int DiaryViewAccessible::cursorPosition() const { return View().Accessibility().CaretOffset(); }

void DiaryViewAccessible::setCursorPosition(int position) {
    View().PlaceCaret(View().Accessibility().Text().PositionAt(position));
}

// ---------------------------------------------------------------- text

QString DiaryViewAccessible::text(int startOffset, int endOffset) const {
    return QString::fromStdU16String(View().Accessibility().Text().Text(startOffset, endOffset));
}

int DiaryViewAccessible::characterCount() const { return View().Accessibility().Text().Length(); }

// Words, sentences and characters (grapheme clusters) never reach across a paragraph end.
DiaryViewAccessible::Span DiaryViewAccessible::SpanAt(int offset, QAccessible::TextBoundaryType type) const {
    const AccessibleText& text = View().Accessibility().Text();
    const int count = text.Length();
    // Tested before the range check: the whole text is the answer even for an offset outside it.
    if (type == QAccessible::NoBoundary) return {0, count};
    // An offset equal to count is valid, being the caret's place after the last character. {-1,
    // -1} means no answer.
    if (offset < 0 || offset > count || count == 0) return {-1, -1};
    if (type == QAccessible::LineBoundary) {
        const AccessibleText::Span line = text.LineAt(offset);
        return {line.start, line.end};
    }
    const AccessibleText::Span paragraph = text.ParagraphAt(offset);
    if (type == QAccessible::ParagraphBoundary) return {paragraph.start, paragraph.end};
    // Lines and paragraphs are already answered, so the end of the text still has those; smaller
    // pieces are empty here.
    if (offset == count) return {count, count};
    // The finder sees one paragraph, so offsets are made relative and shifted back afterwards.
    // With a paragraph from 20, offset 25 is looked up at 5, and a word {3, 8} becomes {23, 28}.
    const QString content = QString::fromStdU16String(text.Text(paragraph.start, paragraph.end));
    QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
    if (type == QAccessible::WordBoundary) kind = QTextBoundaryFinder::Word;
    if (type == QAccessible::SentenceBoundary) kind = QTextBoundaryFinder::Sentence;
    const auto [start, end] = SegmentAround(kind, content, offset - paragraph.start);
    return {paragraph.start + start, paragraph.start + end};
}

QString DiaryViewAccessible::Answer(const Span& span, int* startOffset, int* endOffset) const {
    *startOffset = span.start;
    *endOffset = span.end;
    // The offsets are already written, so the caller gets them with an empty answer as well.
    if (span.start < 0 || span.end <= span.start) return QString();
    return text(span.start, span.end);
}

QString DiaryViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const {
    return Answer(SpanAt(offset, boundaryType), startOffset, endOffset);
}

QString DiaryViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const {
    const Span here = SpanAt(offset, boundaryType);
    // A start of 0 or less covers both the first piece and the -1 of a failed lookup. Otherwise
    // the character just before this piece lies in the one wanted.
    if (boundaryType == QAccessible::NoBoundary || here.start <= 0) return Answer({-1, -1}, startOffset, endOffset);
    return Answer(SpanAt(here.start - 1, boundaryType), startOffset, endOffset);
}

QString DiaryViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const {
    const Span here = SpanAt(offset, boundaryType);
    const int count = characterCount();
    // With no next piece, or a failed lookup, the answer is an empty span at the text's end, not
    // -1.
    if (boundaryType == QAccessible::NoBoundary || here.start < 0 || here.end >= count)
        return Answer({count, count}, startOffset, endOffset);
    return Answer(SpanAt(here.end, boundaryType), startOffset, endOffset);
}

// A theme shows as its background colour, as on the page.
QString DiaryViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const AccessibleText& text = View().Accessibility().Text();
    *startOffset = *endOffset = offset;
    if (offset < 0 || offset >= text.Length() || text.IsInHeader(offset)) {
        if (offset >= 0 && offset < text.Length()) {
            // In a header the range reported is the whole header, without attributes, so a reader
            // can step over it at once.
            const int day = text.DayAt(offset);
            *startOffset = text.DayStart(day);
            *endOffset = text.DayTextStart(day);
        }
        return QString();
    }
    const EditorPosition at = text.RangeEndAt(offset);
    const DiaryModel& model = text.Model();
    const DiaryRow& row = model.GetRow(at.day, at.row);
    // Columns count from the row's start: offset 120 at column 5 means the row starts at 115. If
    // the theme's run begins at column 3 and goes on for 4 characters from column 5, the range is
    // 118 to 124.
    const int rowStart = offset - at.column;
    int first = at.column;
    while (first > 0 && row.KeyIdAt(first - 1) == row.KeyIdAt(at.column)) --first;
    *startOffset = rowStart + first;
    *endOffset = rowStart + at.column + row.GetRunLength(at.column);
    const ColorRef colour = View().PageColoursShown().Theme(model.ThemeColourIndex(row.KeyIdAt(at.column)));
    return QStringLiteral("background-color:%1;color:%2;")
        .arg(ColourText(colour), ColourText(View().PageColoursShown().text));
}

// ---------------------------------------------------------------- geometry

QRect DiaryViewAccessible::characterRect(int offset) const {
    CDiaryView& view = View();
    const QRect device = view.CharacterRectOnPicture(offset);
    if (device.isNull()) return {};
    const qreal scale = view.Scale();
    // Picture pixels become widget units, rounded outwards so that the character stays covered: at
    // scale 2, x 5 and width 6 span 2.5 to 5.5 and give 2 to 6.
    const QRect local = QRectF(device.x() / scale, device.y() / scale, device.width() / scale, device.height() / scale)
                            .toAlignedRect();
    return QRect(view.mapToGlobal(local.topLeft()), local.size());
}

int DiaryViewAccessible::offsetAtPoint(const QPoint& point) const {
    CDiaryView& view = View();
    // The way of characterRect reversed: screen to widget first, then times the scale to picture
    // pixels.
    const QPointF local = view.mapFromGlobal(QPointF(point));
    const qreal scale = view.Scale();
    return view.OffsetAtPicturePoint(QPoint(static_cast<int>(std::lround(local.x() * scale)),
                                         static_cast<int>(std::lround(local.y() * scale))));
}

void DiaryViewAccessible::scrollToSubstring(int startIndex, int) {
    View().ScrollToPosition(View().Accessibility().Text().PositionAt(startIndex));
}

// ---------------------------------------------------------------- editing

void DiaryViewAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void DiaryViewAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void DiaryViewAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (startOffset > endOffset) std::swap(startOffset, endOffset);
    const AccessibleText& accessible = View().Accessibility().Text();
    // A header is not text of the diary: what falls in one begins at its day's text.
    auto inText = [&](int offset) {
        // Clamping comes first, as the header lookup needs an offset within the text. If a day's
        // header runs from 0 to 12, the range 4 to 15 becomes 12 to 15, and 4 to 8 becomes an
        // empty range at 12.
        offset = std::clamp(offset, 0, accessible.Length());
        return accessible.IsInHeader(offset) ? accessible.DayTextStart(accessible.DayAt(offset)) : offset;
    };
    startOffset = inText(startOffset);
    endOffset = std::max(startOffset, inText(endOffset));
    View().ReplaceRange(startOffset, endOffset, text.toStdU16String());
}

}  // namespace veldrin
