// The misspelled words the view underlines. Only rows being painted are looked at, each row's result is
// kept until its text changes, and the word being typed is left alone until the caret leaves it.
// Painting costs next to nothing: a row painted for the first time (scrolled to) waits, and a layout
// asks the dictionaries for a moment at most about the rows being edited. What waits is checked a
// slice at a time afterwards, and its rows are painted again then.
#pragma once

#include "layout/RowHighlights.h"
#include "model/EditorPosition.h"
#include "spelling/RowSpelling.h"
#include "spelling/SpellChecker.h"
#include "spelling/WordFinder.h"

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace veldrin {

struct DiaryViewContext;

// A misspelled word of a row: where it starts, its length and its text.
struct MisspelledWord {
    EditorPosition start;
    int length = 0;
    std::u16string text;
};

class SpellingMarks final : public RowHighlights {
public:
    using Clock = std::chrono::steady_clock;
    // What one layout may spend asking the dictionaries; about thirty words.
    static constexpr std::chrono::microseconds kLayoutBudget{300};

    // context and checker must outlive the marks.
    SpellingMarks(DiaryViewContext& context, SpellChecker& checker);

    // Off: no row is looked at and nothing is underlined.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    SpellChecker& Checker() { return checker_; }

    void BeginLayout() override;
    void RangesInRow(const DiaryModel& model, int day, int row, std::vector<ColumnRange>& out) override;

    bool HasWork() const { return typingToSee_ || !waitingRows_.empty() || !waiting_.empty(); }
    // Sees where the caret went after an edit, looks at waiting rows and asks the dictionaries about
    // waiting words until the deadline; true while some still wait.
    bool Work(Clock::time_point deadline);
    // Whether the work done since the last call may change the underlines: the owner paints again.
    bool TakeChanged();
    // Called when a word starts to wait while none did: the owner then calls Work until it is done and
    // paints again.
    std::function<void()> workWaiting;

    // The misspelled word that the caret position touches, underlined yet or not (the word being typed
    // too): what the context menu offers to correct.
    std::optional<MisspelledWord> MisspelledAt(const EditorPosition& position);

private:
    // A word of a row: [start, end) columns.
    struct Place {
        int day = -1;
        int row = -1;
        int start = 0;
        int end = 0;
    };
    struct Waiting {
        std::u16string word;
        bool dotFollows = false;
    };

    void UpdateTyping();
    std::optional<Place> WordAt(const EditorPosition& position);
    bool IsTyping(int day, int row, const TextWord& word) const;
    bool MayAsk(int day, int row, std::u16string_view word, const TextWord& at);
    void Wait(std::u16string_view word, bool dotFollows);
    void WaitForRow(int day, int row);
    void StartedWaiting(bool wasIdle);
    const RowSpelling::Result* CheckRow(int day, int row, const RowSpelling::MayAsk& mayAsk);

    DiaryViewContext& context_;
    SpellChecker& checker_;
    WordFinder finder_;
    RowSpelling rows_;
    bool enabled_ = false;
    std::uint64_t seenEdits_ = 0;
    std::optional<Place> typing_;
    bool typingKnown_ = false;  // typing_ is up to date for this layout
    // An edit's layout comes before the caret steps past what was typed: whether it left the word is
    // seen afterwards.
    bool typingToSee_ = false;
    bool changed_ = false;
    Clock::time_point askUntil_;
    std::deque<Waiting> waiting_;
    std::unordered_set<std::u16string> waitingKeys_;
    std::deque<std::pair<int, int>> waitingRows_;  // day, row
};

}  // namespace veldrin
