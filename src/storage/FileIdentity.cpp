/*
 * Builds a fingerprint of a file from its stat data, SQLite's change counter and an XXH3 hash of
 * its content, to tell whether the file has changed. ReadFileIdentity hashes between two stats and
 * accepts the result only when both agree. IdentityReading runs that on another thread while its
 * owner goes on, and Take compares the outcome with a quick look made without hashing. Where the
 * looks disagree, Unsteady marks the identity.
 */
#include "storage/FileIdentity.h"

#include <xxhash.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr int kAttempts = 3;
constexpr char kSqliteMagic[] = "SQLite format 3";  // with its terminating NUL: the first 16 bytes
constexpr std::size_t kChangeCounterOffset = 24;

struct StateFree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::int64_t ModifiedNs(const struct stat& info) {
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

std::int64_t ChangeCounter(const std::vector<char>& head, std::size_t length) {
    // 28 bytes are needed, the four of the counter from offset 24 on; a shorter file or one
    // without SQLite's magic gives -1, which no real counter can be.
    if (length < kChangeCounterOffset + 4 || std::memcmp(head.data(), kSqliteMagic, sizeof kSqliteMagic) != 0)
        return -1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data() + kChangeCounterOffset);
    // Stored with the highest byte first: 0, 0, 1, 2 gives 258. The first byte is widened to 64
    // bits before the shift, so a value of 128 or more there cannot turn the result negative.
    return (std::int64_t{bytes[0]} << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

// One pass over the file's bytes; false when reading failed.
bool HashContent(int fd, FileIdentity& identity) {
    const std::unique_ptr<XXH3_state_t, StateFree> state(XXH3_createState());
    if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return false;
    std::vector<char> buffer(kChunk);
    std::size_t offset = 0;
    std::vector<char> head;
    for (;;) {
        // Reading at an explicit offset lets each attempt start again from 0 on the same
        // descriptor without seeking.
        const ssize_t got = pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (offset == 0) head.assign(buffer.begin(), buffer.begin() + got);
        XXH3_64bits_update(state.get(), buffer.data(), static_cast<std::size_t>(got));
        offset += static_cast<std::size_t>(got);
    }
    identity.contentHash = XXH3_64bits_digest(state.get());
    identity.sqliteChangeCounter = ChangeCounter(head, head.size());
    return true;
}

FileIdentity Unsteady(FileIdentity identity) {
    // No hash stands behind this identity any longer, so the time is set to -1 along with it; the
    // other fields keep what was last seen.
    identity.modifiedNs = -1;
    identity.contentHash = 0;
    return identity;
}

void TakeStat(const struct stat& info, FileIdentity& identity) {
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modifiedNs = ModifiedNs(info);
}

// What the system and an SQLite header say of the file, its content unread.
FileIdentity ReadFileStat(const std::string& path) {
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    FileIdentity identity;
    TakeStat(info, identity);
    std::vector<char> head(kChangeCounterOffset + 4);
    // These 28 bytes are enough for ChangeCounter, so a large diary costs no more here than a
    // small one.
    const ssize_t got = pread(fd.Get(), head.data(), head.size(), 0);
    identity.sqliteChangeCounter = got > 0 ? ChangeCounter(head, static_cast<std::size_t>(got)) : -1;
    return identity;
}

}  // namespace

// A writer still at work shows as a change of size or time between the two looks: read it again. A file
// that cannot be read steadily gets an identity that matches no other (Unsteady).
FileIdentity ReadFileIdentity(const std::string& path) {
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return {};
    FileIdentity identity;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat before {}, after {};
        if (fstat(fd.Get(), &before) != 0 || !S_ISREG(before.st_mode)) return {};
        // Taken afresh on each attempt, so the size and time returned belong to the same pass as
        // the hash.
        TakeStat(before, identity);
        const bool hashed = HashContent(fd.Get(), identity) && fstat(fd.Get(), &after) == 0;
        if (hashed && after.st_size == before.st_size && ModifiedNs(after) == identity.modifiedNs) return identity;
    }
    return Unsteady(identity);
}

IdentityReading::IdentityReading(const std::string& path)
    : before_(ReadFileStat(path)), content_(std::async(std::launch::async, ReadFileIdentity, path)) {}

IdentityReading::~IdentityReading() {
    // After Take the future is no longer valid, and waiting on it would be an error.
    if (content_.valid()) content_.wait();
}

FileIdentity IdentityReading::Take() {
    // get empties the future, so Take can be called only once; it blocks until the hash is done.
    FileIdentity read = content_.get();
    FileIdentity stated = read;
    // before_ was read without hashing, so the hash is left out of the comparison. A file replaced
    // or written between the two looks differs in inode, size, time or counter and comes back as
    // Unsteady.
    stated.contentHash = 0;
    return stated == before_ ? read : Unsteady(before_);
}

}  // namespace veldrin
