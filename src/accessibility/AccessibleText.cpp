#include "accessibility/AccessibleText.h"

#include <algorithm>

namespace veldrin {
namespace {

const std::u16string kNoHeader;

}  // namespace

AccessibleText::AccessibleText(const DiaryViewContext& context, HeaderFunction header)
    : context_(context), header_(std::move(header)) {}

void AccessibleText::Count() const {
    const DiaryModel& model = Model();
    if (countedModel_ == &model && static_cast<int>(headers_.size()) == model.PageCount()) return;
    dayStarts_.clear();
    headers_.clear();
    dayStarts_.reserve(static_cast<std::size_t>(model.PageCount()) + 1);
    headers_.reserve(static_cast<std::size_t>(model.PageCount()));
    int offset = 0;
    for (const DiaryPage& page : model.pages) {
        auto cached = headerCache_.find(page.date);
        if (cached == headerCache_.end()) cached = headerCache_.emplace(page.date, header_(page.date)).first;
        headers_.push_back(&cached->second);
        dayStarts_.push_back(offset);
        offset += static_cast<int>(cached->second.size()) + 1 + page.TextLength();
    }
    dayStarts_.push_back(offset);
    countedModel_ = &model;
}

int AccessibleText::Length() const {
    Count();
    return dayStarts_.back();
}

int AccessibleText::DayStart(int day) const {
    Count();
    return dayStarts_[static_cast<std::size_t>(std::clamp(day, 0, DayCount()))];
}

const std::u16string& AccessibleText::HeaderOf(int day) const {
    Count();
    return day >= 0 && day < DayCount() ? *headers_[static_cast<std::size_t>(day)] : kNoHeader;
}

int AccessibleText::DayTextStart(int day) const {
    return DayStart(day) + static_cast<int>(HeaderOf(day).size()) + (day >= 0 && day < DayCount() ? 1 : 0);
}

int AccessibleText::DayAt(int offset) const {
    Count();
    if (DayCount() == 0) return -1;
    const auto after = std::upper_bound(dayStarts_.begin(), dayStarts_.end() - 1, offset);
    return std::clamp(static_cast<int>(after - dayStarts_.begin()) - 1, 0, DayCount() - 1);
}

bool AccessibleText::IsInHeader(int offset) const {
    const int day = DayAt(offset);
    return day >= 0 && offset >= DayStart(day) && offset < DayTextStart(day);
}

int AccessibleText::RowStart(int day, int row) const {
    const DiaryPage& page = Model().GetPage(day);
    int offset = DayTextStart(day);
    const int rows = std::min(row, page.RowCount());
    for (int r = 0; r < rows; ++r) offset += page.rows[static_cast<std::size_t>(r)].TextLength();
    return offset;
}

int AccessibleText::OffsetOf(const EditorPosition& position) const {
    if (DayCount() == 0) return 0;
    if (position.day < 0) return 0;
    if (position.day >= DayCount()) return Length();
    const DiaryPage& page = Model().GetPage(position.day);
    if (position.row < 0) return DayStart(position.day);
    if (position.row >= page.RowCount()) return DayStart(position.day + 1);
    const int length = page.rows[static_cast<std::size_t>(position.row)].TextLength();
    return RowStart(position.day, position.row) + std::clamp(position.column, 0, length);
}

EditorPosition AccessibleText::RangeEndAt(int offset) const {
    const int day = DayAt(offset);
    if (day < 0) return {};
    const DiaryPage& page = Model().GetPage(day);
    if (offset < DayTextStart(day) || page.RowCount() == 0) return {day, 0, 0};
    int start = DayTextStart(day);
    for (int r = 0; r < page.RowCount(); ++r) {
        const int length = page.rows[static_cast<std::size_t>(r)].TextLength();
        if (offset < start + length) return {day, r, offset - start};
        start += length;
    }
    return {day, page.RowCount() - 1, page.rows.back().TextLength()};
}

EditorPosition AccessibleText::PositionAt(int offset) const {
    EditorPosition position = RangeEndAt(offset);
    if (DayCount() == 0) return position;
    const DiaryPage& page = Model().GetPage(position.day);
    if (page.RowCount() == 0) return position;
    const DiaryRow& row = page.rows[static_cast<std::size_t>(position.row)];
    position.column = std::min(position.column, row.EndColumn());
    return position;
}

std::u16string AccessibleText::Text(int start, int end) const {
    start = std::max(start, 0);
    end = std::min(end, Length());
    std::u16string text;
    if (start >= end) return text;
    text.reserve(static_cast<std::size_t>(end - start));
    // Appends the part of piece (which begins at offset at) that lies in [start, end).
    auto take = [&](std::u16string_view piece, int at) {
        const int from = std::max(start, at);
        const int to = std::min(end, at + static_cast<int>(piece.size()));
        if (from < to) text.append(piece.substr(static_cast<std::size_t>(from - at), static_cast<std::size_t>(to - from)));
    };
    for (int day = DayAt(start); day >= 0 && day < DayCount() && DayStart(day) < end; ++day) {
        int at = DayStart(day);
        take(HeaderOf(day), at);
        at += static_cast<int>(HeaderOf(day).size());
        take(std::u16string_view(&kLineBreak, 1), at++);
        for (const DiaryRow& row : Model().GetPage(day).rows) {
            const int length = row.TextLength();
            if (at + length > start && at < end) {
                const std::size_t before = text.size();
                take(row.Text(), at);
                std::replace(text.begin() + static_cast<std::ptrdiff_t>(before), text.end(), kCR, kLineBreak);
            }
            at += length;
        }
    }
    return text;
}

int AccessibleText::ClampToCharacter(int offset) const {
    const int length = Length();
    if (length == 0) return 0;
    return std::clamp(offset, 0, length - 1);
}

AccessibleText::Span AccessibleText::LineAt(int offset) const {
    offset = ClampToCharacter(offset);
    const int day = DayAt(offset);
    if (day < 0) return {};
    if (offset < DayTextStart(day)) return {DayStart(day), DayTextStart(day)};
    int start = DayTextStart(day);
    for (const DiaryRow& row : Model().GetPage(day).rows) {
        const int end = start + row.TextLength();
        if (offset < end) return {start, end};
        start = end;
    }
    return {start, DayStart(day + 1)};
}

AccessibleText::Span AccessibleText::ParagraphAt(int offset) const {
    offset = ClampToCharacter(offset);
    const int day = DayAt(offset);
    if (day < 0) return {};
    if (offset < DayTextStart(day)) return {DayStart(day), DayTextStart(day)};
    int paragraphStart = DayTextStart(day);
    int start = paragraphStart;
    for (const DiaryRow& row : Model().GetPage(day).rows) {
        const int end = start + row.TextLength();
        if (row.EndsParagraph()) {
            if (offset < end) return {paragraphStart, end};
            paragraphStart = end;
        }
        start = end;
    }
    return {paragraphStart, DayStart(day + 1)};
}

}  // namespace veldrin
