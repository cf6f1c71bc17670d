// Dictionaries from word lists held in memory, for spelling tests that count what is asked: each
// language knows its words and suggestions; the personal list is a set.
#pragma once

#include "spelling/Dictionaries.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace veldrin::test {

// UseLanguages picks the languages that Accepts and Suggest then read through used_. Until it is
// called, only words in the personal set are accepted and Suggest returns no lists.
class FakeDictionaries final : public Dictionaries {
public:
    struct Language {
        std::set<std::u16string> words;
        std::map<std::u16string, std::vector<std::u16string>> suggestions;
    };

    std::map<std::string, Language> languages;
    std::set<std::u16string> personal;
    // When false, AddToPersonalList returns false and leaves the set as it was.
    bool personalWritable = true;
    std::chrono::microseconds delayPerWord{0};  // each Accepts takes at least this long
    int accepts = 0;                            // Accepts calls
    std::vector<std::u16string> asked;          // their words, in order

    std::vector<std::string> InstalledLanguages() override {
        std::vector<std::string> tags;
        for (const auto& [tag, language] : languages) tags.push_back(tag);
        return tags;
    }
    // Replaces the earlier choice and keeps the caller's order, dropping unknown tags and repeats:
    // with only "de" and "en" in languages, {"en", "xx", "en", "de"} gives {"en", "de"}.
    std::vector<std::string> UseLanguages(const std::vector<std::string>& tags) override {
        used_.clear();
        for (const std::string& tag : tags)
            if (languages.count(tag) && std::find(used_.begin(), used_.end(), tag) == used_.end()) used_.push_back(tag);
        return used_;
    }
    // The call is counted and its word recorded before any lookup, so personal and unknown words
    // count too. The comparison is exact, so case matters.
    bool Accepts(std::u16string_view word) override {
        ++accepts;
        asked.emplace_back(word);
        if (delayPerWord.count() > 0) std::this_thread::sleep_for(delayPerWord);
        const std::u16string text(word);
        if (personal.count(text)) return true;
        return std::any_of(used_.begin(), used_.end(), [&](const std::string& tag) { return languages[tag].words.count(text) > 0; });
    }
    // Gives one list per used language, in the order of used_, and an empty one where a language
    // has nothing for the word, so that a list's index still tells its language.
    std::vector<std::vector<std::u16string>> Suggest(std::u16string_view word) override {
        std::vector<std::vector<std::u16string>> lists;
        for (const std::string& tag : used_) {
            const auto found = languages[tag].suggestions.find(std::u16string(word));
            lists.push_back(found == languages[tag].suggestions.end() ? std::vector<std::u16string>{} : found->second);
        }
        return lists;
    }
    bool AddToPersonalList(std::u16string_view word) override {
        if (!personalWritable) return false;
        personal.emplace(word);
        return true;
    }

private:
    std::vector<std::string> used_;
};

}  // namespace veldrin::test
