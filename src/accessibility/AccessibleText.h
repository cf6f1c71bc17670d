// The diary as one text for assistive technology, as the view shows it: each day's header, a line
// break, then the day's text with every paragraph end as a line break. Offsets count UTF-16 units of
// that text; this class maps them to and from the model's positions. Day offsets are counted once and
// kept until Invalidate (call it after every change of the text or of the days), or until the context
// holds another model or another number of days. Every answer stays inside the model as it is.
#pragma once

#include "model/EditorPosition.h"
#include "state/DiaryViewContext.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veldrin {

class AccessibleText {
public:
    using HeaderFunction = std::function<std::u16string(const DayDate&)>;

    static constexpr char16_t kLineBreak = u'\n';

    // A piece of the text: [start, end).
    struct Span {
        int start = 0;
        int end = 0;
        bool operator==(const Span&) const = default;
    };

    // header gives a day's header text; the context must outlive this object.
    AccessibleText(const DiaryViewContext& context, HeaderFunction header);

    void Invalidate() { countedModel_ = nullptr; }
    const DiaryModel& Model() const { return *context_.model; }

    int Length() const;
    int DayCount() const { return Model().PageCount(); }
    // Where day's header begins; for day == DayCount(), the text's length.
    int DayStart(int day) const;
    // Where the day's own text begins, after its header and the header's line break.
    int DayTextStart(int day) const;
    // The day whose header or text holds offset; the last day for the text's end; -1 without days.
    int DayAt(int offset) const;
    bool IsInHeader(int offset) const;
    const std::u16string& HeaderOf(int day) const;

    // The offset before the position's character; a column at its row's length stands after the row.
    int OffsetOf(const EditorPosition& position) const;
    // The caret position of an offset: in a header, its day's first position; at the text's end, the
    // last day's last position.
    EditorPosition PositionAt(int offset) const;
    // As PositionAt, but the end of a day's text stays after its last paragraph end (a range end).
    EditorPosition RangeEndAt(int offset) const;

    // The text between two offsets, clipped to the text.
    std::u16string Text(int start, int end) const;
    // The visual line holding offset: a header with its line break, or one row of a day (wrapped rows
    // where the day is laid out, whole paragraphs elsewhere), a paragraph's end included.
    Span LineAt(int offset) const;
    // The paragraph holding offset: a header, or a day's paragraph, with its line break.
    Span ParagraphAt(int offset) const;
    // The last offset of the text that has a character: offset itself, one less at the text's end.
    int ClampToCharacter(int offset) const;

private:
    void Count() const;
    // The rows of day and the offset of each row's start.
    int RowStart(int day, int row) const;

    const DiaryViewContext& context_;
    HeaderFunction header_;
    mutable const DiaryModel* countedModel_ = nullptr;
    mutable std::vector<int> dayStarts_;                  // one per day, then the length
    mutable std::vector<const std::u16string*> headers_;  // one per day, into headerCache_
    mutable std::map<DayDate, std::u16string> headerCache_;
};

}  // namespace veldrin
