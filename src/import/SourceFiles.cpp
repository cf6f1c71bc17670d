/*
 * Finds the files of a source, reads them whole into memory and checks the bytes to be UTF-8
 * before a reader parses them. A SourceFile comes from ListSourceFolder or StatSourceFile, goes to
 * ReadSourceFile, and the bytes then pass through CheckedUtf8Text. The functions share no state.
 * System errors travel as errno values to FailUnreadable, which picks the message and throws.
 */
#include "import/SourceFiles.h"

#include "import/ImportError.h"
#include "import/ImportProgress.h"
#include "text/StringIds.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

// Owns the descriptor, so it is closed even when a failure or a cancel throws out of the read
// loop. Copying is barred because two owners would close the same number twice. A failed open
// leaves -1, which the caller must test.
class FileHandle {
public:
    explicit FileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void FailUnreadable(const std::string& name, int error) {
    const int reason = error == ENOENT   ? strings::kImportMissing
                       : error == EACCES ? strings::kImportNoAccess
                       : error == EISDIR ? strings::kImportIsFolder
                                         : strings::kImportUnreadable;
    FailImport(name, 0, reason);
}

// Length of the UTF-8 sequence at bytes[i], 0 when it is not valid there.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The second byte's range depends on the lead, which is how overlong forms are caught: E0 9F
    // BF would spell U+07FF in three bytes, and 9F is below A0. ED must be tested before the range
    // E1 to EF that contains it, or its narrower limit would be lost.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    // A sequence cut off by the end of the bytes is invalid; testing this first keeps the reads
    // below within bounds.
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

SourceFile StatSourceFile(const std::string& path, const std::string& name) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) FailUnreadable(name, errno);
    if (S_ISDIR(info.st_mode)) FailUnreadable(name, EISDIR);
    if (!S_ISREG(info.st_mode)) FailUnreadable(name, EINVAL);
    return SourceFile{path, name, static_cast<std::int64_t>(info.st_size)};
}

std::string ReadSourceFile(const SourceFile& file, const ImportProgress& progress) {
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const FileHandle handle(file.path);
    if (handle.Get() < 0) FailUnreadable(file.name, errno);
    struct stat info {};
    if (::fstat(handle.Get(), &info) != 0) FailUnreadable(file.name, errno);
    // Opening a folder read-only succeeds on Linux, so a folder has to be caught here rather than
    // by the failed open.
    if (S_ISDIR(info.st_mode)) FailUnreadable(file.name, EISDIR);
    if (info.st_size > kLargestSourceFile) FailImport(file.name, 0, strings::kImportTooLarge);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::string chunk(kChunk, '\0');
    for (;;) {
        progress.ThrowIfCancelled();
        const ssize_t got = ::read(handle.Get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailUnreadable(file.name, errno);
        if (got == 0) break;
        // The size from fstat is only a snapshot: a file that grows meanwhile is stopped here,
        // before the append passes the limit.
        if (static_cast<std::int64_t>(bytes.size()) + got > kLargestSourceFile)
            FailImport(file.name, 0, strings::kImportTooLarge);
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

std::size_t FindInvalidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain ASCII goes eight bytes at a time: most diaries are mostly that.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word = 0;
            // Copied because i need not be aligned for a 64-bit read. The mask tests the top bit
            // of each byte, so byte order does not matter.
            std::copy_n(bytes.data() + i, 8, reinterpret_cast<char*>(&word));
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= bytes.size()) break;
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string_view CheckedUtf8Text(std::string_view bytes, const std::string& name) {
    // Checked before the mark is dropped, so the offset counts from the start of the file. The
    // returned view points into the caller's bytes, which must outlive it.
    const std::size_t bad = FindInvalidUtf8(bytes);
    if (bad != std::string_view::npos) FailImport(name, LineAtOffset(bytes, bad), strings::kImportNotUtf8);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

std::vector<SourceFile> ListSourceFolder(const std::string& folder, int depth) {
    namespace fs = std::filesystem;
    const std::string folderName = BaseNameOf(folder);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        if (fs::exists(folder, error)) FailImport(folderName, 0, strings::kImportNotFolder);
        FailImport(folderName, 0, strings::kImportMissing);
    }
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    if (error) FailImport(folderName, 0, strings::kImportFolderUnreadable);
    std::vector<SourceFile> files;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) FailImport(folderName, 0, strings::kImportFolderUnreadable);
        const fs::path& path = it->path();
        const std::string leaf = path.filename().string();
        if (!leaf.empty() && leaf.front() == '.') {
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(error)) {
            // Entries directly in folder have depth 0: with a limit of 1 no subfolder is entered,
            // with 3 a file 2024/05/17.txt is still reached.
            if (it.depth() + 1 >= depth || it->is_symlink(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error)) continue;
        const std::uintmax_t size = it->file_size(error);
        files.push_back(SourceFile{path.string(), path.lexically_relative(folder).string(),
                                   error ? 0 : static_cast<std::int64_t>(size)});
    }
    // Directory order is unspecified; sorting by name makes it repeatable and puts 2023-12.txt
    // before 2024-01.txt.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    return files;
}

// Trailing slashes go first, so "a/b//" gives "b" rather than an empty name.
std::string BaseNameOf(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace veldrin
