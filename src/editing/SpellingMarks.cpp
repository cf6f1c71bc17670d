/*
 * Finds the column ranges to mark as misspelled, sharing the checking between the layout and later
 * calls of Work. BeginLayout opens a time budget; RangesInRow then reports on rows already known
 * and queues unknown rows, as well as words the budget no longer covers. Work empties these queues
 * up to its deadline and notes in changed_ that a new layout may show different marks, which
 * TakeChanged hands over. The word at the caret after an edit stays unmarked until the caret is
 * seen outside it.
 */
#include "editing/SpellingMarks.h"

#include "editing/DiaryEditor.h"
#include "state/DiaryViewContext.h"

#include <algorithm>
#include <utility>


namespace veldrin {
namespace {

std::u16string_view DisplayText(const DiaryRow& row) {
    return std::u16string_view(row.Text()).substr(0, static_cast<std::size_t>(row.GetLength()));
}

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\u00A0'; }

// Lines break after a blank; a row that ends in a letter and goes on in the next row without one is a
// word longer than the line, cut.
bool GoesOnInNextRow(const DiaryPage& page, int row) {
    // Callers pass row - 1 for the row above, so -1 is a normal input here and means nothing is
    // cut.
    if (row < 0 || row + 1 >= page.RowCount()) return false;
    const DiaryRow& here = page.rows[static_cast<std::size_t>(row)];
    const std::u16string_view text = DisplayText(here);
    const std::u16string_view next = DisplayText(page.rows[static_cast<std::size_t>(row + 1)]);
    return !here.EndsParagraph() && !text.empty() && !next.empty() && !IsBlank(text.back()) && !IsBlank(next.front());
}

// The same word with and without a following dot makes two entries, because the checker is told
// about the dot.
std::u16string KeyOf(std::u16string_view word, bool dotFollows) {
    std::u16string key(word);
    if (dotFollows) key.push_back(u'.');
    return key;
}

}  // namespace

SpellingMarks::SpellingMarks(DiaryViewContext& context, SpellChecker& checker)
    : context_(context), checker_(checker), rows_(checker, finder_) {}

void SpellingMarks::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // What was typed before checking was turned on is not being typed now.
    seenEdits_ = context_.editor ? context_.editor->EditCount() : 0;
    typing_.reset();
    typingToSee_ = false;
    if (!enabled) {
        // The words and their keys go together: a key left behind would make Wait turn that word
        // away from then on.
        waiting_.clear();
        waitingKeys_.clear();
        waitingRows_.clear();
    }
}

void SpellingMarks::BeginLayout() {
    if (!enabled_) return;
    rows_.BeginLayout();
    // One deadline for all rows of the layout, not one for each row.
    askUntil_ = Clock::now() + kLayoutBudget;
    typingKnown_ = false;
}

// Looked at when the first row is drawn: by then the layout has wrapped the caret's day anew.
void SpellingMarks::UpdateTyping() {
    typingKnown_ = true;
    // Without an editor the count equals the one last seen, so no edit is noticed.
    const std::uint64_t edits = context_.editor ? context_.editor->EditCount() : seenEdits_;
    const std::optional<Place> atCaret = context_.state ? WordAt(context_.state->caret) : std::nullopt;
    if (edits != seenEdits_) {
        seenEdits_ = edits;
        typing_ = atCaret;
        // Asked before the flag is set, since StartedWaiting has to know the state before this
        // work was added.
        const bool wasIdle = !HasWork();
        // Makes Work look at the caret again later, so a word the caret has left gets its mark
        // without another edit.
        typingToSee_ = true;
        StartedWaiting(wasIdle);
        return;
    }
    // The word may have changed its length, so overlapping or touching ranges on the same row
    // count as the same word: 4..7 grown to 4..9 is still being typed.
    const bool stillInIt = typing_ && atCaret && atCaret->day == typing_->day && atCaret->row == typing_->row &&
                           atCaret->start <= typing_->end && typing_->start <= atCaret->end;
    if (!stillInIt) typing_.reset();
}

std::optional<SpellingMarks::Place> SpellingMarks::WordAt(const EditorPosition& position) {
    const DiaryModel* model = context_.model.get();
    if (model == nullptr || position.day < 0 || position.day >= model->PageCount()) return std::nullopt;
    const DiaryPage& page = model->GetPage(position.day);
    if (position.row < 0 || position.row >= page.RowCount()) return std::nullopt;
    // Both ends count: for a word at 4..7 a caret at column 7, just behind its last letter, is
    // still at the word.
    for (const TextWord& word : finder_.Find(DisplayText(page.rows[static_cast<std::size_t>(position.row)])))
        if (word.start <= position.column && position.column <= word.end)
            return Place{position.day, position.row, word.start, word.end};
    return std::nullopt;
}

bool SpellingMarks::IsTyping(int day, int row, const TextWord& word) const {
    return typing_ && typing_->day == day && typing_->row == row && word.start <= typing_->end &&
           typing_->start <= word.end;
}

// The word being typed is refused before the clock is read, so it is not queued either. Once the
// budget is spent, other words are refused for now and left to Work.
bool SpellingMarks::MayAsk(int day, int row, std::u16string_view word, const TextWord& at) {
    if (IsTyping(day, row, at)) return false;
    if (Clock::now() < askUntil_) return true;
    Wait(word, at.dotFollows);
    return false;
}

// Calls workWaiting on the step from idle to busy only; work added to a queue that is already
// filled raises no further call.
void SpellingMarks::StartedWaiting(bool wasIdle) {
    if (wasIdle && workWaiting) workWaiting();
}

void SpellingMarks::Wait(std::u16string_view word, bool dotFollows) {
    // A word that occurs many times on screen waits once.
    if (!waitingKeys_.insert(KeyOf(word, dotFollows)).second) return;
    const bool wasIdle = !HasWork();
    waiting_.push_back({std::u16string(word), dotFollows});
    StartedWaiting(wasIdle);
}

// A row is waited for a layout at most: the next one finds it known. Rows scrolled past meanwhile
// are looked at all the same; there are a screen's worth at a time.
void SpellingMarks::WaitForRow(int day, int row) {
    const std::pair<int, int> place{day, row};
    if (std::find(waitingRows_.begin(), waitingRows_.end(), place) != waitingRows_.end()) return;
    const bool wasIdle = !HasWork();
    waitingRows_.push_back(place);
    StartedWaiting(wasIdle);
}

// Null when the row is not in the diary (any more).
const RowSpelling::Result* SpellingMarks::CheckRow(int day, int row, const RowSpelling::MayAsk& mayAsk) {
    // Places in the queue are plain day and row numbers that an edit can outdate, so they are
    // tested against the current model each time.
    const DiaryModel* model = context_.model.get();
    if (model == nullptr || day < 0 || day >= model->PageCount()) return nullptr;
    const DiaryPage& page = model->GetPage(day);
    if (row < 0 || row >= page.RowCount()) return nullptr;
    return &rows_.Check(day, row, DisplayText(page.rows[static_cast<std::size_t>(row)]), GoesOnInNextRow(page, row - 1),
                        GoesOnInNextRow(page, row), mayAsk);
}

void SpellingMarks::RangesInRow(const DiaryModel& model, int day, int row, std::vector<ColumnRange>& out) {
    // The known rows are kept by day and row number, which would mean other text in a different
    // model.
    if (!enabled_ || &model != context_.model.get()) return;
    if (!rows_.Knows(day, row)) {
        // An unknown row adds no marks in this layout.
        WaitForRow(day, row);
        return;
    }
    if (!typingKnown_) UpdateTyping();
    const RowSpelling::Result* result =
        CheckRow(day, row, [&](std::u16string_view word, const TextWord& at) { return MayAsk(day, row, word, at); });
    if (result == nullptr) return;
    // Filtered again here, because the result may list the word from before it was being typed.
    for (const TextWord& word : result->misspelled)
        if (!IsTyping(day, row, word)) out.push_back({word.start, word.end});
}

bool SpellingMarks::Work(Clock::time_point deadline) {
    if (typingToSee_) {
        // Cleared first: UpdateTyping sets it again when it finds a new edit.
        typingToSee_ = false;
        const std::optional<Place> before = typing_;
        UpdateTyping();
        const bool same = before.has_value() == typing_.has_value() &&
                          (!before || (before->day == typing_->day && before->row == typing_->row &&
                                       before->start == typing_->start && before->end == typing_->end));
        changed_ = changed_ || !same;
    }
    // Noted before the queues are emptied, as they no longer show afterwards that anything was
    // waiting.
    changed_ = changed_ || !waitingRows_.empty() || !waiting_.empty();
    while (!waitingRows_.empty() && Clock::now() < deadline) {
        // Copied, not referenced, because the entry is removed before the row is checked.
        const auto [day, row] = waitingRows_.front();
        waitingRows_.pop_front();
        CheckRow(day, row, [&](std::u16string_view word, const TextWord& at) {
            if (IsTyping(day, row, at)) return false;
            // When time runs out within a row, its remaining words move to the word queue, so the
            // row itself need not be queued again.
            if (Clock::now() < deadline) return true;
            Wait(word, at.dotFollows);
            return false;
        });
    }
    // Words come after rows, since checking the rows can add to them.
    while (!waiting_.empty() && Clock::now() < deadline) {
        const Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        // With the key gone the word can be queued anew.
        waitingKeys_.erase(KeyOf(next.word, next.dotFollows));
        // The verdict is not used here; rows_ works with the same checker.
        checker_.Check(next.word, next.dotFollows, true);
    }
    return HasWork();
}

bool SpellingMarks::TakeChanged() { return std::exchange(changed_, false); }

// Asks the checker directly, without the layout's budget or the exception for the word being
// typed.
std::optional<MisspelledWord> SpellingMarks::MisspelledAt(const EditorPosition& position) {
    const std::optional<Place> place = WordAt(position);
    if (!place) return std::nullopt;
    // A place from WordAt proves that the model, the day and the row exist.
    const DiaryPage& page = context_.model->GetPage(place->day);
    const std::u16string_view text = DisplayText(page.rows[static_cast<std::size_t>(place->row)]);
    // Part of a cut word would be judged as a whole one: in a row of 80 columns, a word at 70..80
    // that goes on below is left out.
    const bool cut = (place->start == 0 && GoesOnInNextRow(page, place->row - 1)) ||
                     (place->end == static_cast<int>(text.size()) && GoesOnInNextRow(page, place->row));
    if (cut) return std::nullopt;
    const std::u16string_view word = text.substr(static_cast<std::size_t>(place->start), static_cast<std::size_t>(place->end - place->start));
    // A word that ends the row has no unit behind it to read.
    const bool dotFollows = place->end < static_cast<int>(text.size()) && text[static_cast<std::size_t>(place->end)] == u'.';
    if (checker_.Check(word, dotFollows, true) != SpellChecker::Verdict::Wrong) return std::nullopt;
    return MisspelledWord{{place->day, place->row, place->start}, place->end - place->start, std::u16string(word)};
}

}  // namespace veldrin
