#include "spelling/WordFinder.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace veldrin {
namespace {

// A run of the text between two word boundaries.
struct Segment {
    int start = 0;
    int end = 0;
    bool letters = false;
};

bool IsJoiningHyphen(char16_t unit) { return unit == u'-' || unit == u'\u2010' || unit == u'\u2011'; }

// Words of digits and letters are codes, numbers or dates ("A4", "2010er"), and a word with an "@" or
// "_" is a name or an address: no dictionary has them.
bool HasOnlyLetters(std::u16string_view text, const Segment& segment) {
    for (int i = segment.start; i < segment.end;) {
        UChar32 c;
        U16_NEXT(text.data(), i, segment.end, c);
        if (u_isdigit(c) || c == U'@' || c == U'_') return false;
    }
    return true;
}

// Characters, not counting the marks that combine with them.
int LetterCount(std::u16string_view text, const TextWord& word) {
    int letters = 0;
    for (int i = word.start; i < word.end;) {
        UChar32 c;
        U16_NEXT(text.data(), i, word.end, c);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_FORMAT_CHAR) ++letters;
    }
    return letters;
}

bool IsWord(std::u16string_view text, const Segment& segment) { return segment.letters && HasOnlyLetters(text, segment); }

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The stretches between blanks that are web or mail addresses.
std::vector<Segment> AddressChunks(std::u16string_view text) {
    std::vector<Segment> chunks;
    const int n = static_cast<int>(text.size());
    for (int start = 0; start < n;) {
        int end = start;
        while (end < n && !u_isUWhiteSpace(text[static_cast<std::size_t>(end)])) ++end;
        const std::u16string_view chunk = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (chunk.find(u"://") != std::u16string_view::npos || chunk.find(u'@') != std::u16string_view::npos ||
            StartsWith(chunk, u"www."))
            chunks.push_back({start, end, false});
        start = end + 1;
    }
    return chunks;
}

bool InsideAny(const std::vector<Segment>& chunks, const TextWord& word) {
    return std::any_of(chunks.begin(), chunks.end(),
                       [&](const Segment& chunk) { return word.start >= chunk.start && word.end <= chunk.end; });
}

}  // namespace

struct WordFinder::Boundaries {
    std::unique_ptr<icu::BreakIterator> iterator;
};

WordFinder::WordFinder() : boundaries_(std::make_unique<Boundaries>()) {
    UErrorCode status = U_ZERO_ERROR;
    boundaries_->iterator.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) boundaries_->iterator.reset();
}

WordFinder::~WordFinder() = default;

std::vector<TextWord> WordFinder::Find(std::u16string_view text) {
    std::vector<TextWord> words;
    icu::BreakIterator* iterator = boundaries_->iterator.get();
    if (iterator == nullptr || text.empty()) return words;
    UErrorCode status = U_ZERO_ERROR;
    UText ut = UTEXT_INITIALIZER;
    utext_openUChars(&ut, text.data(), static_cast<int64_t>(text.size()), &status);
    iterator->setText(&ut, status);
    if (U_FAILURE(status)) {
        utext_close(&ut);
        return words;
    }
    std::vector<Segment> segments;
    for (int start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
        const int rule = iterator->getRuleStatus();
        segments.push_back({start, end, rule >= UBRK_WORD_LETTER && rule < UBRK_WORD_LETTER_LIMIT});
    }
    // The iterator keeps a pointer to the text: it must not outlive this call.
    iterator->setText(icu::UnicodeString());
    utext_close(&ut);

    const std::vector<Segment> addresses = AddressChunks(text);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!IsWord(text, segments[i])) continue;
        TextWord word{segments[i].start, segments[i].end};
        // One hyphen between two words makes one compound word, which the dictionaries check whole.
        while (i + 2 < segments.size() && segments[i + 1].end - segments[i + 1].start == 1 &&
               IsJoiningHyphen(text[static_cast<std::size_t>(segments[i + 1].start)]) && IsWord(text, segments[i + 2])) {
            word.end = segments[i + 2].end;
            i += 2;
        }
        if (LetterCount(text, word) < 2 || InsideAny(addresses, word)) continue;
        word.dotFollows = word.end < static_cast<int>(text.size()) && text[static_cast<std::size_t>(word.end)] == u'.';
        words.push_back(word);
    }
    return words;
}

}  // namespace veldrin
