// Reading the files of a source: whole, within a size no diary reaches, checked to be UTF-8, with the
// failures named by file and line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

class ImportProgress;

// No diary's text comes near this; a larger file would only exhaust the memory.
inline constexpr std::int64_t kLargestSourceFile = std::int64_t{1} << 30;

struct SourceFile {
    std::string path;  // for the system
    std::string name;  // for the user: within the chosen folder, or the file's own name
    std::int64_t size = 0;
};

// The file at path with name as the user knows it; fails when it is no readable regular file.
SourceFile StatSourceFile(const std::string& path, const std::string& name);

// Its bytes; fails (naming file.name) when it cannot be read or is too large. Checks for Cancel
// between chunks.
std::string ReadSourceFile(const SourceFile& file, const ImportProgress& progress);

// Offset of the first byte that does not belong to valid UTF-8 (overlong forms, surrogates and code
// points past U+10FFFF included), or npos.
std::size_t FindInvalidUtf8(std::string_view bytes);

// Fails naming name and the line of the first invalid byte; drops a leading byte order mark.
std::string_view CheckedUtf8Text(std::string_view bytes, const std::string& name);

// The regular files under folder (following no links out of it, at most depth folders deep), sorted by
// path; fails when folder is not a readable folder. Hidden files and folders are left out.
std::vector<SourceFile> ListSourceFolder(const std::string& folder, int depth);

// The last part of a path, without a trailing slash.
std::string BaseNameOf(const std::string& path);

// Calls visit(line, number) for every line of text (split at LF; a CR before it is dropped).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        visit(line, ++number);
        start = end + 1;
    }
}

}  // namespace veldrin
