#include "storage/EncryptedDiaryFile.h"

#include "storage/SafeReplace.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Reads up to size bytes from the start of fd; fewer only at the end of the file.
bool ReadUpTo(int fd, unsigned char* data, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = pread(fd, data + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
        error = ErrnoText("cannot open the file");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    if (!ReadUpTo(file.Get(), bytes.data(), bytes.size(), got)) {
        error = ErrnoText("cannot read the file");
        return false;
    }
    bytes.resize(got);
    return true;
}

bool IsEncryptedDiaryFile(const std::string& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    unsigned char start[container::kMagicSize];
    std::size_t got = 0;
    return file.Get() >= 0 && ReadUpTo(file.Get(), start, sizeof start, got) &&
           container::HasContainerMagic(container::Bytes(start, got));
}

EncryptedHeaderRead ReadEncryptedHeader(const std::string& path) {
    EncryptedHeaderRead read;
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    unsigned char start[container::kHeaderSize];
    std::size_t got = 0;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !ReadUpTo(file.Get(), start, sizeof start, got))
        return read;
    const auto header = container::ReadHeader(container::Bytes(start, got), static_cast<std::uint64_t>(info.st_size),
                                              read.damage);
    read.status = header ? EncryptedHeaderRead::Status::Readable : EncryptedHeaderRead::Status::Damaged;
    if (header) read.header = *header;
    return read;
}

DecryptedDiary DecryptDiaryFile(const std::string& path, const DiaryKey& key) {
    DecryptedDiary diary;
    std::vector<unsigned char> file;
    if (!ReadWholeFile(path, file, diary.error)) return diary;
    switch (container::Open(file, key, diary.database, diary.damage)) {
    case container::OpenStatus::Opened: diary.status = DecryptedDiary::Status::Opened; break;
    case container::OpenStatus::WrongKey: diary.status = DecryptedDiary::Status::WrongKey; break;
    case container::OpenStatus::Damaged: diary.status = DecryptedDiary::Status::Damaged; break;
    }
    return diary;
}

bool WriteEncryptedFile(const std::string& path, container::Bytes database, const DiaryKey& key, std::string& error) {
    return ReplaceFileWith(path, container::Seal(database, key), error);
}

bool ReplaceFileWith(const std::string& path, container::Bytes bytes, std::string& error) {
    SafeReplace replacement(path);
    if (!replacement.Prepare()) {
        error = replacement.FailureText() + ": " + std::strerror(replacement.ErrorCode());
        return false;
    }
    {
        const FileDescriptor out(open(replacement.TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (out.Get() < 0 || fchmod(out.Get(), 0600) != 0 || !WriteAll(out.Get(), bytes.data(), bytes.size())) {
            error = ErrnoText("cannot write the file");
            return false;
        }
    }
    if (!replacement.Commit()) {
        error = replacement.FailureText() + ": " + std::strerror(replacement.ErrorCode());
        return false;
    }
    return true;
}

bool UseDatabaseBytes(sqlite3* db, SecretBytes& database) {
    const auto size = static_cast<sqlite3_int64>(database.Size());
    return sqlite3_deserialize(db, "main", database.Data(), size, size, SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
}

// SQLite's copy is wiped before it is freed: only the secret copy stays.
SecretBytes DatabaseBytes(sqlite3* db) {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    if (bytes == nullptr) return SecretBytes();
    SecretBytes copy = SecretBytes::CopyOf(bytes, static_cast<std::size_t>(size));
    sodium_memzero(bytes, static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return copy;
}

}  // namespace veldrin
