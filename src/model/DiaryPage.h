// One day of the diary: its date and its text as rows.
#pragma once

#include "model/DayDate.h"
#include "model/DiaryRow.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace veldrin {

struct DiaryPage {
    DayDate date;
    std::vector<DiaryRow> rows;
    int formattedWidth = 0;  // layout: width the day was wrapped for; 0 = must be wrapped
    bool modified = false;   // changed since the last save or load
    bool removed = false;    // marked by a range deletion, erased right after
    // RowsSignature() when the day was last loaded or saved, 0 when it never was: while the rows are
    // the same, the day holds what its file holds.
    std::uint64_t savedRows = 0;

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

    // A signature of the rows' revisions, never 0: it changes with every change of the day's text or
    // themes, and when re-wrapping puts them into new rows. Costs one step per row.
    std::uint64_t RowsSignature() const;
    // The day holds what it held when it was last loaded or saved.
    bool IsAsSaved() const { return savedRows != 0 && RowsSignature() == savedRows; }
    void RememberAsSaved() { savedRows = RowsSignature(); }
};

static_assert(std::is_nothrow_move_constructible_v<DiaryRow> && std::is_nothrow_move_assignable_v<DiaryRow>);
static_assert(std::is_nothrow_move_constructible_v<DiaryPage> && std::is_nothrow_move_assignable_v<DiaryPage>);

}  // namespace veldrin
