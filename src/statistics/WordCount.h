// Counting the words and characters of a text. A word is a segment between two Unicode word boundaries
// (UAX #29, as ICU's word break iterator finds them) that holds a letter or a digit: "isn't", "3.14" and
// "e.g" are one word each, "well-known" is two, punctuation and blanks are none. A character is a code
// point: a surrogate pair counts once, a paragraph end not at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace veldrin {

struct TextFigures {
    int words = 0;
    int characters = 0;
    bool visible = false;  // a character that is not white space
};

class WordCounter {
public:
    WordCounter();
    ~WordCounter();
    WordCounter(const WordCounter&) = delete;
    WordCounter& operator=(const WordCounter&) = delete;

    // The words and characters of text. Paragraph ends are word boundaries.
    TextFigures Measure(std::u16string_view text);
    int CountWords(std::u16string_view text) { return Measure(text).words; }

    // The words as [start, end) ranges in UTF-16 units, always through the break iterator: the
    // reference the counting is tested against.
    std::vector<std::pair<int, int>> WordsByIterator(std::u16string_view text);

private:
    struct IteratorCloser {
        void operator()(UBreakIterator* iterator) const;
    };

    std::unique_ptr<UBreakIterator, IteratorCloser> iterator_;
};

// Code points of text other than paragraph ends and line feeds.
int CountCharacters(std::u16string_view text);

// The text holds a character that is not white space (a paragraph end is white space).
bool HoldsVisibleCharacter(std::u16string_view text);

}  // namespace veldrin
