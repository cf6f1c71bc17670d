// The misspelled words of the rows being painted, kept per row: a row is looked at again only once its
// text, its joins to its neighbours or the checker's verdicts have changed, so an edit costs the rows it
// touched and scrolling back costs nothing.
#pragma once

#include "spelling/SpellChecker.h"
#include "spelling/WordFinder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veldrin {

class RowSpelling {
public:
    struct Result {
        std::vector<TextWord> misspelled;
        bool complete = true;  // false: words were left out that still wait for their verdict
    };
    // Whether the dictionaries may be asked now about a word whose verdict is not known; when not, the
    // word is left out and the result is incomplete.
    using MayAsk = std::function<bool(std::u16string_view word, const TextWord& at)>;

    // checker and finder must outlive this.
    RowSpelling(SpellChecker& checker, WordFinder& finder);

    // The row's misspelled words. joinsBefore / joinsAfter: the text goes on from the row before / into
    // the row after within one word (a word longer than a line is cut), whose pieces are left alone.
    const Result& Check(int day, int row, std::u16string_view text, bool joinsBefore, bool joinsAfter,
                        const MayAsk& mayAsk);
    // Whether the row was looked at before, with whatever text it had then.
    bool Knows(int day, int row) const { return entries_.count(KeyOf(day, row)) > 0; }
    // A layout begins: the rows no layout has asked for in a while are forgotten.
    void BeginLayout();
    std::size_t KeptRows() const { return entries_.size(); }

    static constexpr std::size_t kKeptRows = 4096;

private:
    struct Entry {
        std::u16string text;
        bool joinsBefore = false;
        bool joinsAfter = false;
        std::uint64_t generation = 0;
        std::uint64_t usedInLayout = 0;
        Result result;
    };

    static std::uint64_t KeyOf(int day, int row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 32) | static_cast<std::uint32_t>(row);
    }
    Result Compute(std::u16string_view text, bool joinsBefore, bool joinsAfter, const MayAsk& mayAsk);

    SpellChecker& checker_;
    WordFinder& finder_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t layout_ = 0;
};

}  // namespace veldrin
