/*
 * Finds user-interface texts by id in a table that holds each text in three languages. The current
 * language is one process-wide value, read from the environment at start-up and replaced by
 * SetUiLanguage. A ResourceString copies its text when it is built, so a later change of language
 * affects only those built afterwards.
 */
#include "text/ResourceString.h"

#include "text/Utf.h"
#include "StringTable.h"

#include <algorithm>
#include <cstdlib>

namespace veldrin {
namespace {

Language g_language = LanguageFromEnvironment();

// The language of a locale name ("de_DE.UTF-8") or of the first entry of a LANGUAGE list ("de:en");
// false when the name names none.
bool LanguageOfLocaleName(std::string_view name, Language& language) {
    while (!name.empty() && name.front() == ':') name.remove_prefix(1);
    // Keeps what precedes the first separator, so "de_DE.UTF-8" gives "de". A code such as "fr" or
    // "C" still counts as a name and selects English, which ends the search through the variables.
    const std::string_view code = name.substr(0, name.find_first_of(":_.@"));
    if (code.empty()) return false;
    if (code == "de") language = Language::German;
    else if (code == "ru") language = Language::Russian;
    else language = Language::English;
    return true;
}

}  // namespace

Language LanguageFromEnvironment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        Language language = Language::English;
        if (LanguageOfLocaleName(value, language)) return language;
    }
    return Language::English;
}

Language UiLanguage() { return g_language; }

void SetUiLanguage(Language language) { g_language = language; }

std::u16string_view LookUpString(int id, Language language) {
    const auto table = StringTable();
    // The binary search relies on the table being sorted by ascending id; an entry out of order
    // could be missed.
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const StringEntry& entry, int key) { return entry.id < key; });
    if (it == table.end() || it->id != id) return {};
    switch (language) {
    case Language::German: return it->german;
    case Language::Russian: return it->russian;
    case Language::English: break;
    }
    return it->english;
}

ResourceString::ResourceString(int id) : ResourceString(id, UiLanguage()) {}

ResourceString::ResourceString(int id, Language language) {
    std::u16string_view text = LookUpString(id, language);
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength);
    text_ = text;
}

std::string ResourceString::Utf8() const { return Utf16ToUtf8(text_); }

}  // namespace veldrin
