/*
 * Stores a theme per character as runs: first_ is the theme from index 0, and changes_ lists the
 * start and theme of each later run, with starts rising and neighbours differing. The length is
 * not stored, so callers of the editing methods pass the one from before the edit. Insert and
 * Append handle the plain cases in place, while other inserts, Erase and Fill go through Splice,
 * which rebuilds the run list and hands it to Assign.
 */
#include "model/ThemeRuns.h"

#include <algorithm>

namespace veldrin {

ThemeRuns ThemeRuns::FromIds(const std::vector<int>& ids) {
    ThemeRuns runs;
    const int length = static_cast<int>(ids.size());
    if (length == 0) return runs;
    runs.first_ = ids.front();
    for (int i = 1; i < length; ++i) {
        const int theme = ids[static_cast<std::size_t>(i)];
        if (theme != ids[static_cast<std::size_t>(i - 1)]) runs.changes_.push_back({i, theme});
    }
    return runs;
}

ThemeRuns ThemeRuns::FromRuns(const std::vector<Run>& runs, int length) {
    ThemeRuns result;
    result.Assign(runs, length);
    return result;
}

// Counts the changes at or before index, so 0 stands for the run of first_ and k for changes_[k -
// 1]. With changes at 3 and 7, index 2 gives 0, index 3 gives 1 and index 9 gives 2.
int ThemeRuns::RunIndexAt(int index) const {
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), index,
                                        [](int at, const Run& run) { return at < run.start; });
    return static_cast<int>(after - changes_.begin());
}

int ThemeRuns::RunEnd(int index, int length) const {
    // changes_ leaves out the first run, so the entry at a run's own index is the run after it.
    const auto next = static_cast<std::size_t>(RunIndexAt(index));
    return next < changes_.size() ? changes_[next].start : length;
}

std::vector<int> ThemeRuns::Expand(int length) const {
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(std::max(length, 0)));
    ForEach(length, [&ids](int start, int end, int theme) { ids.insert(ids.end(), static_cast<std::size_t>(end - start), theme); });
    return ids;
}

std::vector<ThemeRuns::Run> ThemeRuns::All(int length) const {
    std::vector<Run> runs;
    if (length <= 0) return runs;
    runs.reserve(changes_.size() + 1);
    runs.push_back({0, first_});
    runs.insert(runs.end(), changes_.begin(), changes_.end());
    return runs;
}

void ThemeRuns::Assign(const std::vector<Run>& runs, int length) {
    // Two passes: the first finds the canonical runs, so that the list is made once at its size.
    std::size_t changes = 0;
    VisitCanonical(runs, length, [&changes](const Run&, bool first) { changes += first ? 0 : 1; });
    // Frees the buffer when it is needless or far too big: for 3 changes, a capacity above 10 is
    // given up.
    if (changes == 0 || changes_.capacity() > 2 * changes + 4) std::vector<Run>().swap(changes_);
    // runs must not be changes_ itself, as it is read again after this.
    changes_.clear();
    changes_.reserve(changes);
    first_ = 0;
    VisitCanonical(runs, length, [this](const Run& run, bool first) {
        if (first) first_ = run.theme;
        else changes_.push_back(run);
    });
}

// Replaces characters [start, start + erased) with inserted characters of theme.
void ThemeRuns::Splice(int start, int erased, int inserted, int theme, int length) {
    // Filling [1, 2) with theme 2 in 6 characters with runs {0, 0}, {3, 1} gives {0, 0}, {1, 2},
    // {2, 0}, {3, 1}: the runs begun before start, the new run, then what reaches beyond tail,
    // shifted. Neighbours may share a theme until Assign.
    const std::vector<Run> old = All(length);
    std::vector<Run> runs;
    runs.reserve(old.size() + 2);
    const int tail = start + erased;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i].start < start) runs.push_back(old[i]);
    if (inserted > 0) runs.push_back({start, theme});
    for (std::size_t i = 0; i < old.size(); ++i) {
        const int end = i + 1 < old.size() ? old[i + 1].start : length;
        if (end > tail) runs.push_back({std::max(old[i].start, tail) - erased + inserted, old[i].theme});
    }
    Assign(runs, length - erased + inserted);
}

void ThemeRuns::Insert(int index, int count, int theme, int length) {
    if (count <= 0) return;
    // Typing continues the theme of the character before: only the later runs move.
    const bool joinsRunBefore = length > 0 && (index > 0 ? ThemeAt(index - 1) == theme : first_ == theme);
    if (!joinsRunBefore) {
        Splice(index, 0, count, theme, length);
        return;
    }
    // A run starting exactly at index moves too, since the new characters belong to the run before
    // it.
    for (Run& run : changes_)
        if (run.start >= index) run.start += count;
}

void ThemeRuns::Append(int count, int theme, int length) {
    if (count <= 0) return;
    if (length <= 0) {
        first_ = theme;
        changes_.clear();
    } else if (theme != LastTheme(length)) {
        changes_.push_back({length, theme});
    }
}

void ThemeRuns::Append(const ThemeRuns& other, int otherLength, int length) {
    if (otherLength <= 0) return;
    if (length <= 0) {
        *this = other;
        return;
    }
    if (other.first_ != LastTheme(length)) changes_.push_back({length, other.first_});
    changes_.reserve(changes_.size() + other.changes_.size());
    for (const Run& run : other.changes_) changes_.push_back({run.start + length, run.theme});
}

void ThemeRuns::Erase(int start, int count, int length) {
    count = std::min(count, length - start);
    if (count <= 0) return;
    Splice(start, count, 0, 0, length);
}

void ThemeRuns::Fill(int start, int count, int theme, int length) {
    count = std::min(count, length - start);
    if (count <= 0) return;
    Splice(start, count, count, theme, length);
}

ThemeRuns ThemeRuns::Slice(int start, int count) const {
    ThemeRuns slice;
    if (count <= 0) return slice;
    const int first = RunIndexAt(start);
    slice.first_ = At(first).theme;
    const int end = start + count;
    // Begins with the run after the first one and rebases the starts: in a slice of 3 characters
    // from index 2, a change at 3 lands at 1.
    for (auto i = static_cast<std::size_t>(first); i < changes_.size() && changes_[i].start < end; ++i)
        slice.changes_.push_back({changes_[i].start - start, changes_[i].theme});
    return slice;
}

void ThemeRuns::Clear() {
    first_ = 0;
    changes_.clear();
    changes_.shrink_to_fit();
}

bool ThemeRuns::IsValid(int length) const {
    if (length <= 0) return changes_.empty();
    int previousStart = 0;
    int previousTheme = first_;
    for (const Run& run : changes_) {
        // A start equal to length would be a run of no characters, and equal neighbours should
        // have been one run.
        if (run.start <= previousStart || run.start >= length || run.theme == previousTheme) return false;
        previousStart = run.start;
        previousTheme = run.theme;
    }
    return true;
}

}  // namespace veldrin
