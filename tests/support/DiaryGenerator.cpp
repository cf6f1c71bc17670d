/*
 * Fills a model with five fixed themes and then with consecutive days, each holding random
 * paragraphs until its character budget is used up. One TextMaker serves the whole run, so every
 * draw depends on all draws before it and the seed alone selects the diary. The distributions are
 * left to the standard library, so another library may give other text for the same seed.
 */
#include "DiaryGenerator.h"

#include <Poco/Timespan.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace veldrin::test {
namespace {

constexpr std::array<std::u16string_view, 40> kWords = {
    u"the",     u"morning", u"was",     u"quiet",    u"and",      u"we",      u"walked",  u"along",
    u"river",   u"talked",  u"about",   u"work",     u"plans",    u"for",     u"summer",  u"garden",
    u"letter",  u"from",    u"friend",  u"rain",     u"evening",  u"tired",   u"happy",   u"market",
    u"Grüße",   u"Straße",  u"schön",   u"Frühling", u"Müller",   u"Bäckerei",
    u"утро",    u"дождь",   u"письмо",  u"друзья",   u"прогулка", u"вечер",   u"работа",
    u"a",       u"little",  u"coffee",
};

class TextMaker {
public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    // One paragraph of about length characters (CR included), with themed stretches.
    DiaryRow Paragraph(int length) {
        std::u16string text;
        std::vector<int> themes;
        int theme = 0;
        while (static_cast<int>(text.size()) < length - 1) {
            // A theme starts before a word with probability 0.1 and ends with 0.5, so a stretch
            // covers about two words.
            if (theme == 0 && Chance(0.1)) theme = 1 + Pick(4);
            else if (theme != 0 && Chance(0.5)) theme = 0;
            const std::u16string_view word = kWords[static_cast<std::size_t>(Pick(kWords.size()))];
            text += word;
            text += Chance(0.08) ? u". " : u" ";
            // Extends the themes over the new word and its separator, keeping one entry per UTF-16
            // unit.
            themes.resize(text.size(), theme);
        }
        text.push_back(kCR);
        themes.push_back(theme);
        return DiaryRow(std::move(text), std::move(themes));
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Pick(std::size_t n) { return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_); }

    std::mt19937 random_;
};

}  // namespace

void GenerateDiary(DiaryModel& model, const DiaryShape& shape) {
    model.pages.clear();
    model.keyGroups.clear();
    model.keyGroups[0] = KeyGroup{0, u"Main text", 0};
    model.keyGroups[1] = KeyGroup{1, u"Urgent", 1};
    model.keyGroups[2] = KeyGroup{2, u"Special", 2};
    model.keyGroups[3] = KeyGroup{3, u"Reisen", 4};
    model.keyGroups[4] = KeyGroup{4, u"Здоровье", 5};
    TextMaker maker(shape.seed);
    model.pages.reserve(static_cast<std::size_t>(shape.days));
    DayDate day = MakeDayDate(shape.firstYear, 1, 1);
    for (int d = 0; d < shape.days; ++d) {
        DiaryPage page(day);
        int remaining = shape.charactersPerDay;
        while (remaining > 0) {
            const int length = std::min(remaining, maker.Between(150, 600));
            // With 1 character left, a length of 1 would skip the word loop and give a bare CR; 2
            // gives one word and the CR.
            page.rows.push_back(maker.Paragraph(std::max(length, 2)));
            // Paragraphs finish their last word and may exceed the length asked for, so the real
            // length is subtracted; the last one may take the rest below zero.
            remaining -= page.rows.back().TextLength();
        }
        model.pages.push_back(std::move(page));
        day += Poco::Timespan::DAYS;
    }
}

long long CountCharacters(const DiaryModel& model) {
    long long count = 0;
    for (const DiaryPage& page : model.pages) count += page.TextLength();
    return count;
}

}  // namespace veldrin::test
