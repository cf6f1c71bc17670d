// The spelling languages a user starts with: a dictionary of the interface language, and English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// installed: the dictionary tags there are ("de_DE", "en_US"). interfaceLanguage: "en", "de" or "ru".
// localeName: the user's locale ("de_AT"), whose own dictionary comes first when it is installed; else
// the language's usual one (de_DE, en_US, ru_RU), else any of that language. A language without a
// dictionary is left out.
std::vector<std::string> DefaultSpellingLanguages(const std::vector<std::string>& installed,
                                                  std::string_view interfaceLanguage, std::string_view localeName);

}  // namespace veldrin
