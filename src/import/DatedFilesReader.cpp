// A journal kept as one file per day, named by its date: "2024-03-05.md" (or .txt, .markdown) anywhere
// in the folder, or "2024/03/05.txt" as Zim's journal keeps its pages. A file is taken line by line, as
// written; Zim's page header and the title it gives a day's page go. A single Markdown file with a
// heading per day, as File > Export writes, is read as an export.
#include "import/ImportError.h"
#include "import/ImportSession.h"
#include "import/MarkdownExport.h"
#include "import/Readers.h"
#include "import/SourceFiles.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <filesystem>
#include <optional>

namespace veldrin {
namespace {

constexpr int kFolderDepth = 5;  // notebook / Journal / YYYY / MM / DD.txt

struct DatedFile {
    SourceFile file;
    int year = 0, month = 0, day = 0;
    bool zim = false;
};

bool ReadDigits(std::string_view text, int& value) {
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool HasTextSuffix(std::string_view name, std::string_view& stem) {
    for (const std::string_view suffix : {std::string_view(".md"), std::string_view(".markdown"), std::string_view(".txt")}) {
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            stem = name.substr(0, name.size() - suffix.size());
            return true;
        }
    }
    return false;
}

// The date a file is named by, if it is: "YYYY-MM-DD.ext" or ".../YYYY/MM/DD.ext".
std::optional<DatedFile> AsDatedFile(const SourceFile& file) {
    const std::filesystem::path path(file.name);
    std::string_view stem;
    const std::string leaf = path.filename().string();
    if (!HasTextSuffix(leaf, stem)) return std::nullopt;
    DatedFile dated{file};
    if (stem.size() == 10 && stem[4] == '-' && stem[7] == '-' && ReadDigits(stem.substr(0, 4), dated.year) &&
        ReadDigits(stem.substr(5, 2), dated.month) && ReadDigits(stem.substr(8, 2), dated.day))
        return dated;
    const std::filesystem::path monthFolder = path.parent_path();
    const std::string month = monthFolder.filename().string();
    const std::string year = monthFolder.parent_path().filename().string();
    if (stem.size() == 2 && month.size() == 2 && year.size() == 4 && ReadDigits(stem, dated.day) &&
        ReadDigits(month, dated.month) && ReadDigits(year, dated.year)) {
        dated.zim = true;
        return dated;
    }
    return std::nullopt;
}

// Zim starts a page with "Content-Type: text/x-zim-wiki" and more such lines up to an empty one.
std::u16string_view WithoutZimHeader(std::u16string_view text) {
    if (text.rfind(u"Content-Type: text/x-zim-wiki", 0) != 0) return text;
    std::size_t end = text.find(u"\n\n");
    const std::size_t crlf = text.find(u"\r\n\r\n");
    if (crlf != std::u16string_view::npos && (end == std::u16string_view::npos || crlf < end)) end = crlf + 2;
    return end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 2);
}

std::u16string_view FirstLine(std::u16string_view text, std::size_t& next) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == u'\n' || text[start] == u'\r')) ++start;
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    next = end;
    return text.substr(start, end - start);
}

bool Names(std::u16string_view line, int number, int width) {
    const std::u16string digits = Utf8ToUtf16(std::to_string(number));
    std::u16string padded = digits;
    while (static_cast<int>(padded.size()) < width) padded.insert(padded.begin(), u'0');
    return line.find(digits) != std::u16string_view::npos || line.find(padded) != std::u16string_view::npos;
}

// The title heading of a day's page that only names its date: "====== Tuesday 05 Mar 2024 ======" as
// Zim makes it, or "# 2024-03-05". Any other first line is the day's own text.
bool IsDateTitle(std::u16string_view line, const DatedFile& file) {
    const bool zimHeading = line.size() > 4 && line.substr(0, 2) == u"==" && line.substr(line.size() - 2) == u"==";
    const bool markdownHeading = line.size() > 2 && line[0] == u'#';
    if (!(file.zim ? zimHeading : markdownHeading)) return false;
    return Names(line, file.year, 4) && Names(line, file.day, 2);
}

void ReadDatedFile(const DatedFile& file, ImportSession& session) {
    if (!IsValidCalendarDate(file.year, file.month, file.day))
        FailImport(file.file.name, 0, strings::kImportNoDate, {DateText(file.year, file.month, file.day)});
    const std::string bytes = ReadSourceFile(file.file, session.progress);
    const std::u16string whole = Utf8ToUtf16(CheckedUtf8Text(bytes, file.file.name));
    std::u16string_view text = WithoutZimHeader(whole);
    std::size_t next = 0;
    if (IsDateTitle(FirstLine(text, next), file)) text.remove_prefix(next);
    session.diary.BeginEntry(MakeDayDate(file.year, file.month, file.day));
    session.diary.AddLines(text);
}

void ReadFolder(const std::string& folder, ImportSession& session) {
    std::vector<DatedFile> files;
    for (const SourceFile& file : ListSourceFolder(folder, kFolderDepth))
        if (std::optional<DatedFile> dated = AsDatedFile(file)) files.push_back(std::move(*dated));
    if (files.empty()) FailImport(BaseNameOf(folder), 0, strings::kImportNoDatedFiles);
    for (const DatedFile& file : files) session.progress.AddTotal(file.file.size + 1);
    for (const DatedFile& file : files) {
        ReadDatedFile(file, session);
        session.progress.Advance(file.file.size + 1);
    }
}

}  // namespace

void ReadDatedFiles(const std::string& path, ImportSession& session) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return ReadFolder(path, session);
    SourceFile file = StatSourceFile(path, BaseNameOf(path));
    // One file picked that is itself named by a date is a day of its own.
    if (std::optional<DatedFile> dated = AsDatedFile(file)) {
        session.progress.AddTotal(file.size + 1);
        return ReadDatedFile(*dated, session);
    }
    ReadMarkdownExport(file, session);
}

}  // namespace veldrin
