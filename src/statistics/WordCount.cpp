#include "statistics/WordCount.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <array>

namespace veldrin {
namespace {

// What a UTF-16 unit is to the word rules, for text written in alphabets alone. There the rules come
// down to: letters and digits join, and one joiner between two letters (an apostrophe, a colon, a
// full stop) or between two digits (a comma, a full stop) joins them too. Anything that takes more of
// the rules (combining marks, joiners, scripts segmented by dictionary, katakana, underscores,
// surrogates) makes the text go through the break iterator.
enum class Unit : unsigned char { Other, Letter, Digit, MidLetter, MidNum, MidNumLet, Complex };

bool NeedsIterator(UChar32 c) {
    if (u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT) return true;
    if (u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC) || u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
}

Unit Classify(UChar32 c) {
    if (U_IS_SURROGATE(c) || NeedsIterator(c)) return Unit::Complex;
    // ICU's rules take the colons out of MidLetter (a colon ends a Swedish or Finnish abbreviation only).
    if (c == u':' || c == 0xFE55 || c == 0xFF1A) return Unit::Other;
    switch (u_getIntPropertyValue(c, UCHAR_WORD_BREAK)) {
        case U_WB_ALETTER: return Unit::Letter;
        case U_WB_NUMERIC: return Unit::Digit;
        case U_WB_MIDLETTER: return Unit::MidLetter;
        case U_WB_MIDNUM: return Unit::MidNum;
        case U_WB_MIDNUMLET:
        case U_WB_SINGLE_QUOTE: return Unit::MidNumLet;
        case U_WB_OTHER:
        case U_WB_CR:
        case U_WB_LF:
        case U_WB_NEWLINE:
        case U_WB_WSEGSPACE:
        case U_WB_DOUBLE_QUOTE: return Unit::Other;  // a double quote joins only Hebrew letters
        default: return Unit::Complex;
    }
}

// A value for every UTF-16 unit, looked up once per unit of text instead of asking ICU.
template <typename Value>
using UnitTable = std::array<Value, 0x10000>;

template <typename Value, typename Of>
UnitTable<Value> MakeTable(Of of) {
    UnitTable<Value> table{};
    for (UChar32 c = 0; c < 0x10000; ++c) table[static_cast<std::size_t>(c)] = of(c);
    return table;
}

const UnitTable<bool>& Blanks() {
    static const UnitTable<bool> table = MakeTable<bool>([](UChar32 c) { return static_cast<bool>(u_isUWhiteSpace(c)); });
    return table;
}

const UnitTable<Unit>& Units() {
    static const UnitTable<Unit> table = MakeTable<Unit>(Classify);
    return table;
}

// Where a pass through text stands: outside a word, in a word after a letter or a digit, or after a
// joiner that follows a letter or a digit (a second joiner, or one of the wrong kind, ends the word).
enum State : unsigned char { kOutside, kAfterLetter, kAfterDigit, kLetterJoiner, kDigitJoiner, kStates };
constexpr unsigned char kNewWord = 0x10;

constexpr unsigned char Step(State state, Unit unit) {
    const bool joined = state == kAfterLetter || state == kAfterDigit;
    switch (unit) {
        case Unit::Letter: return state == kOutside || state == kDigitJoiner ? kAfterLetter | kNewWord : kAfterLetter;
        case Unit::Digit: return state == kOutside || state == kLetterJoiner ? kAfterDigit | kNewWord : kAfterDigit;
        case Unit::MidLetter: return state == kAfterLetter ? kLetterJoiner : kOutside;
        case Unit::MidNum: return state == kAfterDigit ? kDigitJoiner : kOutside;
        case Unit::MidNumLet: return joined ? (state == kAfterLetter ? kLetterJoiner : kDigitJoiner) : kOutside;
        default: return kOutside;
    }
}

constexpr std::array<unsigned char, kStates * 8> MakeSteps() {
    std::array<unsigned char, kStates * 8> steps{};
    for (int state = 0; state < kStates; ++state)
        for (int unit = 0; unit < 8; ++unit)
            steps[static_cast<std::size_t>(state * 8 + unit)] = Step(static_cast<State>(state), static_cast<Unit>(unit));
    return steps;
}

constexpr std::array<unsigned char, kStates * 8> kSteps = MakeSteps();

// One pass over text in alphabets; false, and figures unfinished, at the first unit that needs the
// break iterator. A joiner followed by something that cannot continue the word is left outside it,
// which is where the step after it puts the pass: words are counted as they start.
bool MeasureAlphabetic(std::u16string_view text, TextFigures& figures) {
    const UnitTable<Unit>& table = Units();
    const UnitTable<bool>& blanks = Blanks();
    int words = 0;
    int ends = 0;
    bool visible = false;
    unsigned state = kOutside;
    for (const char16_t c : text) {
        const Unit unit = table[c];
        if (unit == Unit::Complex) return false;
        ends += c == u'\r' || c == u'\n';
        visible |= !blanks[c];
        const unsigned step = kSteps[state * 8 + static_cast<unsigned>(unit)];
        words += static_cast<int>(step >> 4);
        state = step & 0x0F;
    }
    figures = {words, static_cast<int>(text.size()) - ends, visible};
    return true;
}

bool IsWordStatus(int32_t status) { return status >= UBRK_WORD_NONE_LIMIT; }

}  // namespace

void WordCounter::IteratorCloser::operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }

WordCounter::WordCounter() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &status));
    if (U_FAILURE(status)) iterator_.reset();
}

WordCounter::~WordCounter() = default;

TextFigures WordCounter::Measure(std::u16string_view text) {
    TextFigures figures;
    if (MeasureAlphabetic(text, figures)) return figures;
    figures.visible = HoldsVisibleCharacter(text);
    figures.characters = CountCharacters(text);
    figures.words = figures.visible ? static_cast<int>(WordsByIterator(text).size()) : 0;
    return figures;
}

std::vector<std::pair<int, int>> WordCounter::WordsByIterator(std::u16string_view text) {
    std::vector<std::pair<int, int>> words;
    if (!iterator_ || text.empty()) return words;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return words;
    int32_t start = ubrk_first(iterator_.get());
    for (int32_t end = ubrk_next(iterator_.get()); end != UBRK_DONE; start = end, end = ubrk_next(iterator_.get()))
        if (IsWordStatus(ubrk_getRuleStatus(iterator_.get()))) words.emplace_back(start, end);
    // The iterator must not keep pointing into text the caller may free.
    static const UChar kNothing[] = {0};
    ubrk_setText(iterator_.get(), kNothing, 0, &status);
    return words;
}

int CountCharacters(std::u16string_view text) {
    int count = static_cast<int>(text.size());
    for (const char16_t unit : text) count -= (unit == u'\r') | (unit == u'\n') | ((unit & 0xFC00) == 0xDC00);
    return count;
}

bool HoldsVisibleCharacter(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U16_NEXT(text.data(), i, text.size(), c);
        if (!u_isUWhiteSpace(c)) return true;
    }
    return false;
}

}  // namespace veldrin
