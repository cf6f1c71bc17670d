// Finds a pattern in text, caseless by default (full case folding) or case for case. A match always
// covers whole characters: it never begins or ends inside a surrogate pair, nor inside the folding
// of one character ("s" does not match half of "ß", "ss" matches all of it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// [start, end) in UTF-16 units of the searched text.
struct TextMatch {
    int start = 0;
    int end = 0;
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

class TextMatcher {
public:
    TextMatcher() = default;
    TextMatcher(std::u16string_view pattern, bool matchCase);

    // An empty pattern matches nothing, and nor does one holding a paragraph end: matches stay
    // within a paragraph.
    bool CanMatch() const { return !key_.empty(); }
    bool MatchCase() const { return matchCase_; }

    // Appends the matches in text from left to right, each one starting where the one before ended
    // or later.
    void FindAll(std::u16string_view text, std::vector<TextMatch>& out) const;

private:
    void FindCaseForCase(std::u16string_view text, std::vector<TextMatch>& out) const;
    void FindCaseless(std::u16string_view text, std::vector<TextMatch>& out) const;
    // The length in text of a caseless match starting at index, 0 when there is none.
    std::size_t CaselessMatchAt(std::u16string_view text, std::size_t index) const;

    std::u16string key_;  // the pattern, folded unless case matters
    bool matchCase_ = false;
    // Caseless: per UTF-16 unit, whether a character starting with it folds to something that
    // starts like the key. Only there is a match tried, so most text is passed over unfolded.
    std::vector<unsigned char> canStart_;
};

}  // namespace veldrin
