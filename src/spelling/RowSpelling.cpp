/*
 * Finds the misspelled words of a row and remembers them under its day and row number. Check
 * reuses an entry while its inputs are unchanged and no verdict is outstanding; otherwise Compute
 * takes words from the finder and verdicts from the checker. BeginLayout advances the counter that
 * Check stamps on entries, and drops the oldest stamps once too many rows are kept.
 */
#include "spelling/RowSpelling.h"

#include <algorithm>

namespace veldrin {
RowSpelling::RowSpelling(SpellChecker& checker, WordFinder& finder) : checker_(checker), finder_(finder) {}

void RowSpelling::BeginLayout() {
    ++layout_;
    if (entries_.size() <= kKeptRows) return;
    // The older half goes: what was painted lately is what the user scrolls back to.
    std::vector<std::uint64_t> used;
    used.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) used.push_back(entry.usedInLayout);
    const auto middle = used.begin() + static_cast<std::ptrdiff_t>(used.size() / 2);
    std::nth_element(used.begin(), middle, used.end());
    // With 5000 rows, 3000 stamped 7 and 2000 stamped 9, the cut is 7: nothing is older, so the
    // first pass drops none and the second drops the 3000.
    const std::uint64_t cut = *middle;
    std::erase_if(entries_, [cut](const auto& item) { return item.second.usedInLayout < cut; });
    // Rows all used as lately as each other: they go together, and the screen's rows come back cheaply
    // from the verdicts the checker keeps.
    if (entries_.size() > kKeptRows) std::erase_if(entries_, [cut](const auto& item) { return item.second.usedInLayout <= cut; });
}

// The returned reference survives the adding of other rows, but BeginLayout may erase its entry
// and a later Check of the same row may overwrite it.
const RowSpelling::Result& RowSpelling::Check(int day, int row, std::u16string_view text, bool joinsBefore,
                                              bool joinsAfter, const MayAsk& mayAsk) {
    Entry& entry = entries_[KeyOf(day, row)];
    entry.usedInLayout = layout_;
    const bool same = entry.text == text && entry.joinsBefore == joinsBefore && entry.joinsAfter == joinsAfter &&
                      entry.generation == checker_.Generation();
    if (same && entry.result.complete) return entry.result;
    if (!same) {
        entry.text.assign(text);
        entry.joinsBefore = joinsBefore;
        entry.joinsAfter = joinsAfter;
        entry.generation = checker_.Generation();
    }
    entry.result = Compute(text, joinsBefore, joinsAfter, mayAsk);
    return entry.result;
}

RowSpelling::Result RowSpelling::Compute(std::u16string_view text, bool joinsBefore, bool joinsAfter,
                                         const MayAsk& mayAsk) {
    Result result;
    const int length = static_cast<int>(text.size());
    for (const TextWord& word : finder_.Find(text)) {
        if ((joinsBefore && word.start == 0) || (joinsAfter && word.end == length)) continue;
        const std::u16string_view spelled = text.substr(static_cast<std::size_t>(word.start), static_cast<std::size_t>(word.end - word.start));
        // This first call does not reach the dictionaries, so mayAsk is consulted only for words
        // still Unknown; an empty mayAsk counts as no.
        SpellChecker::Verdict verdict = checker_.Check(spelled, word.dotFollows, false);
        if (verdict == SpellChecker::Verdict::Unknown && mayAsk && mayAsk(spelled, word))
            verdict = checker_.Check(spelled, word.dotFollows, true);
        if (verdict == SpellChecker::Verdict::Wrong) result.misspelled.push_back(word);
        else if (verdict == SpellChecker::Verdict::Unknown) result.complete = false;
    }
    return result;
}

}  // namespace veldrin
