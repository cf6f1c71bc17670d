// The theme ids of a row's characters, kept as runs: what they cost follows the number of theme
// changes, not the number of characters. A row of one theme holds no list at all.
#pragma once

#include <vector>

namespace veldrin {

class ThemeRuns {
public:
    struct Run {
        int start;  // first character of the run
        int theme;
    };

    ThemeRuns() = default;
    // One theme id per character.
    static ThemeRuns FromIds(const std::vector<int>& ids);
    // Runs in order over length characters; empty runs and neighbours of one theme are allowed.
    static ThemeRuns FromRuns(const std::vector<Run>& runs, int length);

    // The operations below take `length`, the number of characters the runs cover before the call:
    // the runs themselves do not keep it. Over no characters there is no run, and theme 0 is assumed.

    int Count(int length) const { return length > 0 ? 1 + static_cast<int>(changes_.size()) : 0; }
    // Run i of Count(length); run 0 starts at 0.
    Run At(int i) const { return i == 0 ? Run{0, first_} : changes_[static_cast<std::size_t>(i - 1)]; }
    // Theme of the character at index (0 <= index < length).
    int ThemeAt(int index) const { return At(RunIndexAt(index)).theme; }
    // One past the last character of the run that holds index.
    int RunEnd(int index, int length) const;
    // Theme of the last character, 0 over no characters.
    int LastTheme(int length) const { return length > 0 ? At(Count(length) - 1).theme : 0; }

    // Calls visit(start, end, theme) for every run in order.
    template <typename Visit>
    void ForEach(int length, Visit visit) const {
        const int n = Count(length);
        for (int i = 0; i < n; ++i) {
            const int end = i + 1 < n ? changes_[static_cast<std::size_t>(i)].start : length;
            visit(At(i).start, end, At(i).theme);
        }
    }
    std::vector<int> Expand(int length) const;

    // count new characters of theme before index.
    void Insert(int index, int count, int theme, int length);
    // count characters of theme after the last one.
    void Append(int count, int theme, int length);
    // The runs of other (over otherLength characters) after the last character.
    void Append(const ThemeRuns& other, int otherLength, int length);
    void Erase(int start, int count, int length);
    void Fill(int start, int count, int theme, int length);
    // The runs of characters [start, start + count).
    ThemeRuns Slice(int start, int count) const;
    // Every theme id becomes map(id).
    template <typename Map>
    void Remap(Map map, int length) {
        std::vector<Run> runs = All(length);
        for (Run& run : runs) run.theme = map(run.theme);
        Assign(runs, length);
    }
    void Clear();

    // Runs that start at 0, grow strictly inside the length and change theme at every start.
    bool IsValid(int length) const;

private:
    int RunIndexAt(int index) const;
    std::vector<Run> All(int length) const;
    // From runs in order over length characters, with empty runs and repeated themes in them: the
    // canonical form.
    void Assign(const std::vector<Run>& runs, int length);
    void Splice(int start, int erased, int inserted, int theme, int length);
    // Calls visit(run, first) for the runs of the canonical form of runs over length characters.
    template <typename Visit>
    static void VisitCanonical(const std::vector<Run>& runs, int length, Visit visit) {
        bool any = false;
        int theme = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const int end = i + 1 < runs.size() ? runs[i + 1].start : length;
            if (runs[i].start >= end) continue;  // empty
            if (any && runs[i].theme == theme) continue;
            visit(runs[i], !any);
            any = true;
            theme = runs[i].theme;
        }
    }

    std::vector<Run> changes_;  // the runs after the first
    int first_ = 0;             // theme of the first run
};

}  // namespace veldrin
