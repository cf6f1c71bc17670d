/*
 * Moves a diary between its sealed file and an SQLite database in memory. On the way in,
 * DecryptDiaryFile checks header and key, then opens the blocks into a DatabaseBuffer, which
 * AttachForReading lends to a connection or AttachForWriting gives away to it. On the way out,
 * DatabaseView or DatabaseBytes yields the database's bytes, and WriteEncryptedFile seals them and
 * replaces the file through SafeReplace. Who owns the buffer decides who frees it, so the attach
 * flags and DatabaseBuffer's Release belong together.
 */
#include "storage/EncryptedDiaryFile.h"

#include "storage/FileAccess.h"
#include "storage/SafeReplace.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <new>
#include <utility>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Reads up to size bytes of fd from offset on; fewer only at the end of the file.
bool ReadUpTo(int fd, std::uint64_t offset, unsigned char* data, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        // pread may return less than asked and leaves the descriptor's own position alone, so each
        // round asks for the rest at offset + got: after 300 of 1000 bytes, 700 bytes from offset
        // + 300.
        const ssize_t n = pread(fd, data + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// A whole file's bytes, read without first filling the memory with zeros (a diary can be tens of
// megabytes, read at every open).
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;

    container::Bytes View() const { return container::Bytes(data.get(), size); }
};

bool ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& error) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
        error = ErrnoText("cannot open the file");
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // An empty file gets one byte of room, but bytes.size counts what was read and stays 0. A file
    // that shrank after fstat likewise ends with the smaller size.
    bytes.data.reset(new unsigned char[size == 0 ? 1 : size]);
    if (!ReadUpTo(file.Get(), 0, bytes.data.get(), size, bytes.size)) {
        error = ErrnoText("cannot read the file");
        return false;
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    FileBytes read;
    if (!ReadFileBytes(path, read, error)) return false;
    bytes.assign(read.data.get(), read.data.get() + read.size);
    return true;
}

bool IsEncryptedDiaryFile(const std::string& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    unsigned char start[container::kMagicSize];
    std::size_t got = 0;
    // A file shorter than the magic is judged by the bytes it has; one that cannot be opened or
    // read counts as not encrypted.
    return file.Get() >= 0 && ReadUpTo(file.Get(), 0, start, sizeof start, got) &&
           container::HasContainerMagic(container::Bytes(start, got));
}

EncryptedHeaderRead ReadEncryptedHeader(const std::string& path) {
    EncryptedHeaderRead read;
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    unsigned char start[container::kHeaderSize];
    std::size_t got = 0;
    // The status is still Unreadable here: Damaged is kept for a file that could be read but whose
    // header was turned down.
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !ReadUpTo(file.Get(), 0, start, sizeof start, got))
        return read;
    const auto header = container::ReadHeader(container::Bytes(start, got), static_cast<std::uint64_t>(info.st_size),
                                              read.damage);
    read.status = header ? EncryptedHeaderRead::Status::Readable : EncryptedHeaderRead::Status::Damaged;
    if (header) read.header = *header;
    return read;
}

DatabaseBuffer::DatabaseBuffer(std::size_t size)
    : data_(static_cast<unsigned char*>(sqlite3_malloc64(size == 0 ? 1 : size))), size_(size) {
    if (data_ == nullptr) throw std::bad_alloc();
}

DatabaseBuffer::~DatabaseBuffer() {
    if (data_ == nullptr) return;
    sodium_memzero(data_, size_);
    sqlite3_free(data_);
}

DatabaseBuffer::DatabaseBuffer(DatabaseBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

DatabaseBuffer& DatabaseBuffer::operator=(DatabaseBuffer&& other) noexcept {
    if (this != &other) {
        // The old buffer moves into gone, whose destructor wipes and frees it at the end of this
        // block. The test above keeps a self-move from destroying the buffer it should keep.
        DatabaseBuffer gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

unsigned char* DatabaseBuffer::Release() {
    // With data_ null the destructor neither wipes nor frees: both are now up to whoever takes the
    // pointer, which must be freed with sqlite3_free.
    size_ = 0;
    return std::exchange(data_, nullptr);
}

// Read and decrypted block by block, straight into SQLite's memory: neither the whole file nor a plain copy
// of the database is ever held anywhere else.
DecryptedDiary DecryptDiaryFile(const std::string& path, const DiaryKey& key) {
    DecryptedDiary diary;
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    unsigned char start[container::kHeaderSize];
    std::size_t got = 0;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !ReadUpTo(file.Get(), 0, start, sizeof start, got)) {
        diary.error = ErrnoText("cannot read the file");
        return diary;
    }
    const std::optional<container::Header> header =
        container::ReadHeader(container::Bytes(start, got), static_cast<std::uint64_t>(info.st_size), diary.damage);
    if (!header) {
        diary.status = DecryptedDiary::Status::Damaged;
        return diary;
    }
    // Checked before any block is read, so a wrong password is told apart from damage and costs no
    // database-sized buffer.
    if (!container::KeyFits(*header, key)) {
        diary.status = DecryptedDiary::Status::WrongKey;
        return diary;
    }
    DatabaseBuffer database(header->plainSize);
    container::BlockOpener opener(*header, key);
    // One buffer serves all blocks: it has room for a full block and its overhead, and a shorter
    // block uses only the front.
    std::vector<unsigned char> sealed(header->blockSize + container::kBlockOverhead);
    std::size_t out = 0;
    for (std::uint64_t block = 0; block < header->BlockCount(); ++block) {
        const std::size_t length = header->BlockPlainSize(block);
        const std::size_t sealedLength = length + container::kBlockOverhead;
        if (!ReadUpTo(file.Get(), header->BlockOffset(block), sealed.data(), sealedLength, got) || got != sealedLength) {
            diary.error = ErrnoText("cannot read the file");  // it changed while it was read
            return diary;
        }
        // The opener takes no block number, so blocks must reach it in file order, without gaps.
        // When one fails, the blocks already decrypted are wiped as database goes out of scope.
        if (!opener.OpenNext(container::Bytes(sealed.data(), sealedLength), std::span(database.Data() + out, length),
                             diary.damage)) {
            diary.status = DecryptedDiary::Status::Damaged;
            return diary;
        }
        // For blocks of 4096, 4096 and 1808 plain bytes, out goes 0, 4096, 8192 and ends at 10000.
        out += length;
    }
    diary.status = DecryptedDiary::Status::Opened;
    diary.database = std::move(database);
    return diary;
}

bool WriteEncryptedFile(const std::string& path, container::Bytes database, const DiaryKey& key, std::string& error) {
    // Sealing ends before the file is touched, so database may be a DatabaseView of a live
    // connection as long as nothing changes that connection during this call.
    return ReplaceFileWith(path, container::Seal(database, key), error);
}

bool ReplaceFileWith(const std::string& path, container::Bytes bytes, std::string& error) {
    SafeReplace replacement(path);
    if (!replacement.Prepare()) {
        error = replacement.FailureText() + ": " + std::strerror(replacement.ErrorCode());
        return false;
    }
    {
        // There is no O_CREAT: Prepare must have made the temporary file. Its mode is narrowed
        // before the first byte goes in, and the inner scope closes it before Commit.
        const FileDescriptor out(open(replacement.TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (out.Get() < 0 || fchmod(out.Get(), 0600) != 0 || !WriteAll(out.Get(), reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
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

// SQLite maps the pages of an in-memory database that cannot grow, instead of copying each into its cache:
// reading a large diary this way is faster than reading it from its file.
bool AttachForReading(sqlite3* db, DatabaseBuffer& database) {
    const auto size = static_cast<sqlite3_int64>(database.Size());
    // Without SQLITE_DESERIALIZE_FREEONCLOSE the memory stays database's own, to be wiped and
    // freed by its destructor. The content size and the buffer size are the same, as there is no
    // room to grow.
    if (sqlite3_deserialize(db, "main", database.Data(), size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return false;
    const std::string mapAll = "PRAGMA mmap_size=" + std::to_string(size);
    return sqlite3_exec(db, mapAll.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AttachForWriting(sqlite3* db, DatabaseBuffer database) {
    // Taken before the call below, because Release sets the size to 0.
    const auto size = static_cast<sqlite3_int64>(database.Size());
    // SQLite may reallocate this memory as the database grows and frees it at the end, which works
    // only because DatabaseBuffer got it from sqlite3_malloc64. With the free-on-close flag SQLite
    // frees it even when this call fails, so it must not be freed here.
    return sqlite3_deserialize(db, "main", database.Release(), size, size,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) == SQLITE_OK;
}

bool AttachEmptyDatabase(sqlite3* db) {
    return sqlite3_deserialize(db, "main", nullptr, 0, 0,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) == SQLITE_OK;
}

container::Bytes DatabaseView(sqlite3* db) {
    sqlite3_int64 size = 0;
    // With SQLITE_SERIALIZE_NOCOPY the pointer leads into SQLite's own memory and must not be
    // freed. It is null when the database is not held in one such block, for example when it comes
    // from a file.
    const unsigned char* bytes = sqlite3_serialize(db, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (bytes == nullptr) return {};
    return container::Bytes(bytes, static_cast<std::size_t>(size));
}

void WipeMemoryDatabase(sqlite3* db) {
    const container::Bytes bytes = DatabaseView(db);
    // This zeroes the live database, not a copy, so a later read through db finds no valid
    // database.
    if (!bytes.empty()) sodium_memzero(const_cast<unsigned char*>(bytes.data()), bytes.size());
}

// SQLite's copy is wiped before it is freed: only the secret copy stays.
SecretBytes DatabaseBytes(sqlite3* db) {
    sqlite3_int64 size = 0;
    // Without the NOCOPY flag SQLite allocates a fresh copy, which belongs to this function.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    if (bytes == nullptr) return SecretBytes();
    SecretBytes copy = SecretBytes::CopyOf(bytes, static_cast<std::size_t>(size));
    sodium_memzero(bytes, static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return copy;
}

}  // namespace veldrin
