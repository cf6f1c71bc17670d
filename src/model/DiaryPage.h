// One day of the diary: its date and its text as rows.
#pragma once

#include "model/DayDate.h"
#include "model/DiaryRow.h"

#include <type_traits>
#include <vector>

namespace veldrin {

struct DiaryPage {
    DayDate date;
    std::vector<DiaryRow> rows;
    int formattedWidth = 0;  // layout: width the day was wrapped for; 0 = must be wrapped
    bool modified = false;   // changed since the last save or load
    bool removed = false;    // marked by a range deletion, erased right after

    DiaryPage() = default;
    explicit DiaryPage(const DayDate& day) : date(day) {}
    DiaryPage(const DiaryPage&) = default;
    DiaryPage& operator=(const DiaryPage&) = default;
    // The date only looks copy-only: moves must stay noexcept, or every insertion into a diary of
    // decades copies each page's text.
    DiaryPage(DiaryPage&&) noexcept = default;
    DiaryPage& operator=(DiaryPage&&) noexcept = default;

    // A page holding one empty paragraph (a single CR of theme 0).
    static DiaryPage WithEmptyParagraph(const DayDate& day);

    // Exactly one row whose text is exactly one CR.
    bool IsEmptyPage() const;
    int RowCount() const { return static_cast<int>(rows.size()); }
    // Characters of the day, CRs included.
    int TextLength() const;
};

static_assert(std::is_nothrow_move_constructible_v<DiaryRow> && std::is_nothrow_move_assignable_v<DiaryRow>);
static_assert(std::is_nothrow_move_constructible_v<DiaryPage> && std::is_nothrow_move_assignable_v<DiaryPage>);

}  // namespace veldrin
