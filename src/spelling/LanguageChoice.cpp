/*
 * Chooses one installed dictionary tag for the interface language and one for English, keeping no
 * state between calls. Both go through the same lookup, where an empty string means that nothing
 * fits.
 */
#include "spelling/LanguageChoice.h"

#include <algorithm>
#include <array>
#include <utility>

namespace veldrin {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUsualDictionaries = {{
    {"en", "en_US"},
    {"de", "de_DE"},
    {"ru", "ru_RU"},
}};

// "de_AT.UTF-8@euro" and "de-AT" are de_AT.
std::string TagOfLocale(std::string_view localeName) {
    // Without a dot or at sign find_first_of gives npos, and substr then keeps the whole name.
    std::string tag(localeName.substr(0, localeName.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '-', '_');
    return tag;
}

// The underscore keeps longer codes apart: "de" and "de_AT" belong to "de", "deu_DE" does not.
bool IsOfLanguage(std::string_view tag, std::string_view language) {
    return tag == language || (tag.size() > language.size() && tag.substr(0, language.size()) == language &&
                               tag[language.size()] == '_');
}

std::string DictionaryFor(const std::vector<std::string>& installed, std::string_view language,
                          std::string_view localeName) {
    auto has = [&](std::string_view tag) { return std::find(installed.begin(), installed.end(), tag) != installed.end(); };
    // The locale counts only for its own language: with interface "de" and locale "en_GB", German
    // passes on to de_DE while English takes en_GB, if installed.
    if (const std::string own = TagOfLocale(localeName); IsOfLanguage(own, language) && has(own)) return own;
    for (const auto& [name, usual] : kUsualDictionaries)
        if (name == language && has(usual)) return std::string(usual);
    const auto any = std::find_if(installed.begin(), installed.end(), [&](const std::string& tag) { return IsOfLanguage(tag, language); });
    return any == installed.end() ? std::string() : *any;
}

}  // namespace

std::vector<std::string> DefaultSpellingLanguages(const std::vector<std::string>& installed,
                                                  std::string_view interfaceLanguage, std::string_view localeName) {
    std::vector<std::string> chosen;
    for (const std::string_view language : {interfaceLanguage, std::string_view("en")}) {
        const std::string tag = DictionaryFor(installed, language, localeName);
        // With interface "en" both rounds find the same tag, which is kept once.
        if (!tag.empty() && std::find(chosen.begin(), chosen.end(), tag) == chosen.end()) chosen.push_back(tag);
    }
    return chosen;
}

}  // namespace veldrin
