// RedNotebook keeps a month per file: a YAML mapping of day numbers to the day's content, whose "text"
// is the day's text and whose other keys are categories, each mapping its entries to null (or null
// itself: a tag without entries). Hashtags in the text are tags too, by RedNotebook's own rule.
#include "import/ImportError.h"
#include "import/ImportSession.h"
#include "import/Readers.h"
#include "import/SourceFiles.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <Poco/Unicode.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <optional>

namespace veldrin {
namespace {

struct MonthFile {
    SourceFile file;
    int year = 0;
    int month = 0;
};

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM.txt" as RedNotebook names its month files; its backups and conflict copies are named otherwise.
std::optional<MonthFile> AsMonthFile(const SourceFile& file) {
    const std::string_view name = file.name;
    if (name.size() != 11 || name[4] != '-' || name.substr(7) != ".txt") return std::nullopt;
    if (!IsDigits(name.substr(0, 4)) || !IsDigits(name.substr(5, 2))) return std::nullopt;
    return MonthFile{file, std::stoi(std::string(name.substr(0, 4))), std::stoi(std::string(name.substr(5, 2)))};
}

std::vector<MonthFile> MonthFilesIn(const std::string& folder) {
    std::vector<MonthFile> months;
    for (const SourceFile& file : ListSourceFolder(folder, 1))
        if (std::optional<MonthFile> month = AsMonthFile(file)) months.push_back(std::move(*month));
    return months;
}

// ---------------------------------------------------------------- hashtags

char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    units = 1;
    return text[i];
}

bool IsLetter(char32_t c) {
    Poco::Unicode::CharacterProperties properties{};
    Poco::Unicode::properties(static_cast<int>(c), properties);
    return properties.category == Poco::Unicode::UCP_LETTER;
}

// Python's \w: letters, numbers and the underscore.
bool IsWordChar(char32_t c) {
    if (c == U'_') return true;
    Poco::Unicode::CharacterProperties properties{};
    Poco::Unicode::properties(static_cast<int>(c), properties);
    return properties.category == Poco::Unicode::UCP_LETTER || properties.category == Poco::Unicode::UCP_NUMBER;
}

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view ascii) {
    if (text.size() < ascii.size()) return false;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] + 32) : text[i];
        if (c != ascii[i]) return false;
    }
    return true;
}

// What RedNotebook leaves alone after a '#': a colour (six hex digits) and "include".
bool IsExcludedAfterHash(std::u16string_view rest) {
    if (StartsWithNoCase(rest, u"include")) return true;
    return rest.size() >= 6 && std::all_of(rest.begin(), rest.begin() + 6, IsHexDigit);
}

struct Hashtag {
    std::size_t start = 0;  // of the '#'
    std::size_t length = 0;
    std::u16string tag;     // lower case, as RedNotebook lists it
};

// RedNotebook's hashtags: a '#' (or its full-width form) not after a word character, '&' or '#', then a
// run of word characters that holds a letter.
std::vector<Hashtag> HashtagsIn(std::u16string_view text) {
    std::vector<Hashtag> tags;
    char32_t previous = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text, i, units);
        const bool opens = (c == U'#' || c == U'\uFF03') && !(IsWordChar(previous) || previous == U'&' || previous == U'#');
        if (opens && !IsExcludedAfterHash(text.substr(i + 1))) {
            std::size_t end = i + 1;
            bool letter = false;
            while (end < text.size()) {
                std::size_t width = 1;
                const char32_t w = CodePointAt(text, end, width);
                if (!IsWordChar(w)) break;
                letter = letter || IsLetter(w);
                end += width;
            }
            if (letter) {
                std::u16string tag(text.substr(i + 1, end - i - 1));
                for (char16_t& t : tag) t = static_cast<char16_t>(Poco::Unicode::toLower(t));
                tags.push_back(Hashtag{i, end - i, std::move(tag)});
                previous = 0;
                i = end;
                continue;
            }
        }
        previous = c;
        i += units;
    }
    return tags;
}

// ---------------------------------------------------------------- a month

[[noreturn]] void FailNotMonthFile(const std::string& name, const YAML::Node& node) {
    FailImport(name, node.Mark().line + 1, strings::kImportNotRedNotebook);
}

std::u16string ScalarText(const YAML::Node& node, const std::string& name) {
    if (!node || node.IsNull()) return {};
    if (!node.IsScalar()) FailNotMonthFile(name, node);
    return Utf8ToUtf16(node.Scalar());
}

void AddText(DiaryBuilder& diary, std::u16string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        std::vector<ThemeSpan> spans;
        for (const Hashtag& tag : HashtagsIn(line)) spans.push_back(ThemeSpan{tag.start, tag.length, diary.Theme(tag.tag)});
        diary.AddParagraph(line, spans);
        if (end == text.size()) break;
        start = end + 1;
    }
}

// RedNotebook's older files keep tags as the entries of a category "Tags"; it reads them as tags.
constexpr std::string_view kOldTagsCategory = "Tags";

bool IsOldTags(const std::string& category, const YAML::Node& entries) {
    return category == kOldTagsCategory && entries && entries.IsMap();
}

// The day's tags: categories without entries, and the entries of the old "Tags" category.
std::vector<std::u16string> TagsOf(const YAML::Node& day) {
    std::vector<std::u16string> tags;
    for (const auto& item : day) {
        const std::string category = item.first.Scalar();
        const YAML::Node& entries = item.second;
        if (category == "text") continue;
        if (IsOldTags(category, entries)) {
            for (const auto& entry : entries) tags.push_back(Utf8ToUtf16(entry.first.Scalar()));
        } else if (!entries || entries.IsNull() || (entries.IsMap() && entries.size() == 0)) {
            tags.push_back(Utf8ToUtf16(category));
        }
    }
    return tags;
}

// A category's entries, each a paragraph "Category: entry" on the category's theme; the tags together
// in one paragraph, "#tag" each on its own theme.
void AddCategories(DiaryBuilder& diary, const YAML::Node& day, const std::string& name) {
    bool first = true;
    const auto separate = [&] {
        if (first) diary.AddParagraph(u"");
        first = false;
    };
    for (const auto& item : day) {
        const std::string key = item.first.Scalar();
        const YAML::Node& entries = item.second;
        if (key == "text" || IsOldTags(key, entries) || !entries || entries.IsNull() ||
            (entries.IsMap() && entries.size() == 0))
            continue;
        const std::u16string category = Utf8ToUtf16(key);
        if (!entries.IsMap()) FailNotMonthFile(name, entries);
        const int theme = diary.Theme(category);
        for (const auto& entry : entries) {
            separate();
            const std::u16string text = category + u": " + Utf8ToUtf16(entry.first.Scalar());
            diary.AddParagraph(text, {ThemeSpan{0, text.size(), theme}});
        }
    }
    std::u16string tags;
    std::vector<ThemeSpan> spans;
    for (const std::u16string& tag : TagsOf(day)) {
        if (!tags.empty()) tags += u' ';
        spans.push_back(ThemeSpan{tags.size(), tag.size() + 1, diary.Theme(tag)});
        tags += u'#' + tag;
    }
    if (tags.empty()) return;
    separate();
    diary.AddParagraph(tags, spans);
}

void ReadDay(const MonthFile& month, const YAML::Node& key, const YAML::Node& day, DiaryBuilder& diary) {
    const std::string& name = month.file.name;
    int number = 0;
    try {
        number = key.as<int>();
    } catch (const YAML::Exception&) {
        FailNotMonthFile(name, key);
    }
    if (!IsValidCalendarDate(month.year, month.month, number))
        FailImport(name, key.Mark().line + 1, strings::kImportNoDate, {DateText(month.year, month.month, number)});
    if (!day || day.IsNull()) return;
    if (!day.IsMap()) FailNotMonthFile(name, day);
    diary.BeginEntry(MakeDayDate(month.year, month.month, number));
    // Tags named in the day's own text take the case the categories give them, so categories go first.
    for (const auto& item : day)
        if (item.first.Scalar() != "text" && !IsOldTags(item.first.Scalar(), item.second))
            diary.Theme(Utf8ToUtf16(item.first.Scalar()));
    for (const std::u16string& tag : TagsOf(day)) diary.Theme(tag);
    AddText(diary, ScalarText(day["text"], name));
    AddCategories(diary, day, name);
}

void ReadMonth(const MonthFile& month, ImportSession& session) {
    const std::string& name = month.file.name;
    if (month.month < 1 || month.month > 12)
        FailImport(name, 0, strings::kImportNoDate, {DateText(month.year, month.month, 1).substr(0, 7)});
    const std::string bytes = ReadSourceFile(month.file, session.progress);
    const std::string_view text = CheckedUtf8Text(bytes, name);
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& error) {
        FailImport(name, error.mark.line + 1, strings::kImportDamagedYaml, {Utf8ToUtf16(error.msg)});
    }
    if (!root || root.IsNull()) return;  // RedNotebook leaves an emptied month as an empty file
    if (!root.IsMap()) FailNotMonthFile(name, root);
    try {
        for (const auto& item : root) ReadDay(month, item.first, item.second, session.diary);
    } catch (const YAML::Exception& error) {
        FailImport(name, error.mark.line + 1, strings::kImportDamagedYaml, {Utf8ToUtf16(error.msg)});
    }
}

}  // namespace

void ReadRedNotebook(const std::string& folder, ImportSession& session) {
    std::vector<MonthFile> months = MonthFilesIn(folder);
    // The folder above the data folder (~/.rednotebook) is what users find first.
    if (months.empty() && std::filesystem::is_directory(std::filesystem::path(folder) / "data"))
        months = MonthFilesIn((std::filesystem::path(folder) / "data").string());
    if (months.empty()) FailImport(BaseNameOf(folder), 0, strings::kImportNoMonthFiles);
    for (const MonthFile& month : months) session.progress.AddTotal(month.file.size + 1);
    for (const MonthFile& month : months) {
        ReadMonth(month, session);
        session.progress.Advance(month.file.size + 1);
    }
}

}  // namespace veldrin
