// The program's user-interface texts, looked up by string id in the user's language.
#pragma once

#include <string>
#include <string_view>

namespace veldrin {

enum class Language { English, German, Russian };

// Picks the language from LANGUAGE (a list by preference: its first language the program has), else from
// the first of LC_ALL, LC_MESSAGES and LANG that is set; English otherwise.
Language LanguageFromEnvironment();

// The language every ResourceString is taken in; starts as LanguageFromEnvironment().
Language UiLanguage();
// The language's ISO 639-1 code: "en", "de" or "ru".
std::string_view LanguageCode(Language language);
void SetUiLanguage(Language language);

// The text of a string id in the given language; empty when the id has no text.
std::u16string_view LookUpString(int id, Language language);

// Holder of one string-table text, cut to 499 UTF-16 units like the fixed buffer it stands for.
class ResourceString {
public:
    static constexpr std::size_t kMaxLength = 499;

    explicit ResourceString(int id);
    ResourceString(int id, Language language);

    const std::u16string& Text() const { return text_; }
    std::string Utf8() const;
    bool IsEmpty() const { return text_.empty(); }
    operator const std::u16string&() const { return text_; }

private:
    std::u16string text_;
};

}  // namespace veldrin
