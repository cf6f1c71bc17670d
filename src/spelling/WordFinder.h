// Finds the words spelling looks at in a piece of text, by Unicode word boundaries: "don't" and
// "geht’s" are one word, "E-Mail" and "какой-то" one word across their hyphen, while numbers, words
// with digits ("A4", "2010er"), single letters and web or mail addresses are left alone.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace veldrin {

// [start, end) in UTF-16 units of the text searched.
struct TextWord {
    int start = 0;
    int end = 0;
    bool dotFollows = false;  // a full stop right after it: the word may be an abbreviation ("usw.")
    friend bool operator==(const TextWord&, const TextWord&) = default;
};

class WordFinder {
public:
    WordFinder();
    ~WordFinder();
    WordFinder(const WordFinder&) = delete;
    WordFinder& operator=(const WordFinder&) = delete;

    // The words of text in order; none when the boundary rules could not be loaded.
    std::vector<TextWord> Find(std::u16string_view text);

private:
    struct Boundaries;
    std::unique_ptr<Boundaries> boundaries_;
};

}  // namespace veldrin
