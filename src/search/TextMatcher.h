// Finds a pattern in text as the find bar's options say (see text/SearchFolding.h): caseless and
// ignoring diacritics by default. A match always covers whole characters: it never begins or ends
// inside a surrogate pair, nor before a mark that joins the character before it. A pattern that ends
// partway into a character's folding takes that character whole: "stras", on its way to "strasse",
// finds "Straß" in "Straße", and "ss" finds all of "ß"; but a match never begins inside one.
#pragma once

#include "text/SearchFolding.h"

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
    TextMatcher(std::u16string_view pattern, bool matchCase, bool matchDiacritics = false);

    // An empty pattern matches nothing, nor does one that folds to nothing (accents alone, with
    // diacritics ignored), nor one holding a paragraph end: matches stay within a paragraph.
    bool CanMatch() const { return !key_.empty(); }
    bool MatchCase() const { return options_.matchCase; }
    bool MatchDiacritics() const { return options_.matchDiacritics; }

    // Appends the matches in text from left to right, each one starting where the one before ended
    // or later.
    void FindAll(std::u16string_view text, std::vector<TextMatch>& out) const;

private:
    // The length in text of a match starting at index, 0 when there is none.
    std::size_t MatchAt(std::u16string_view text, std::size_t index) const;
    // Past the characters from index on that fold to nothing.
    std::size_t SkipIgnored(std::u16string_view text, std::size_t index, char16_t foldedBefore) const;

    std::u16string key_;  // the pattern, folded
    SearchOptions options_;
    const char16_t* table_ = nullptr;
    // Per UTF-16 unit, whether a character starting with it folds to something that starts like the
    // key. Only there is a match tried, so most text is passed over unfolded.
    std::vector<unsigned char> canStart_;
};

}  // namespace veldrin
