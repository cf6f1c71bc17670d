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
    void FindAll(std::u16string_view text, std::vector<TextMatch>& out);

private:
    // Folds text into folded_; false when some character folded to a different number of units,
    // in which case origin_ and starts_ map folded units back to the text.
    bool FoldKeepsLengths(std::u16string_view text);
    void FoldRest(std::u16string_view text, std::size_t from);
    void StartOriginMap(std::u16string_view text);

    std::u16string key_;  // the pattern, folded unless case matters
    bool matchCase_ = false;

    // Scratch of FindAll, kept to spare an allocation per paragraph.
    std::u16string folded_;
    std::vector<int> origin_;   // per folded unit: index in the text of the character it came from
    std::vector<char> starts_;  // per folded unit: it is the first unit of a character's folding
    bool mapped_ = false;
};

}  // namespace veldrin
