#include "text/ResourceString.h"

#include "text/Utf.h"
#include "StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace veldrin {
namespace {

Language g_language = LanguageFromEnvironment();

// The language of a locale name ("de_DE.UTF-8", "ru", "C"); nothing when the program has no texts in it.
std::optional<Language> LanguageOfLocaleName(std::string_view name) {
    const std::string_view code = name.substr(0, name.find_first_of("_.@"));
    if (code == "de") return Language::German;
    if (code == "ru") return Language::Russian;
    if (code == "en" || code == "C" || code == "POSIX") return Language::English;
    return std::nullopt;
}

// LANGUAGE is a list in order of preference ("fr:de"): the first entry the program has texts for wins.
// A list naming none of them gives English, the program's own texts, as gettext does.
Language LanguageOfPreferenceList(std::string_view list) {
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(':'), list.size());
        if (const std::optional<Language> language = LanguageOfLocaleName(list.substr(0, end))) return *language;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return Language::English;
}

bool HasNonSeparator(std::string_view list) { return list.find_first_not_of(':') != std::string_view::npos; }

}  // namespace

std::string_view LanguageCode(Language language) {
    switch (language) {
    case Language::German: return "de";
    case Language::Russian: return "ru";
    case Language::English: break;
    }
    return "en";
}

Language LanguageFromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && HasNonSeparator(list))
        return LanguageOfPreferenceList(list);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        return LanguageOfLocaleName(value).value_or(Language::English);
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
