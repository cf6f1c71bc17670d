// Which file stands at a path and what it holds, to tell later whether it was replaced (a sync tool
// renames its copy over it) or rewritten in place, even to the same size within the same clock tick.
// The content check reads the file's bytes whatever their format; an SQLite file's change counter
// comes on top.
#pragma once

#include <cstdint>
#include <future>
#include <string>

namespace veldrin {

struct FileIdentity {
    bool exists = false;  // a regular file could be read at the path
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time in nanoseconds since 1970
    std::uint64_t contentHash = 0;
    std::int64_t sqliteChangeCounter = -1;  // -1 for a file that is not an SQLite database

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Reads the identity of the file at path (bytes, as the system takes them).
FileIdentity ReadFileIdentity(const std::string& path);

// The identity of a file about to be read, its content read on a thread of its own meanwhile: a load
// costs the longer of the two, not both. What the system says of the file is taken at once; a file
// that changed before its content was read gets an identity that matches no other.
class IdentityReading {
public:
    explicit IdentityReading(const std::string& path);
    IdentityReading(IdentityReading&&) = default;
    IdentityReading& operator=(IdentityReading&&) = default;
    ~IdentityReading();

    // Waits for the content; once only.
    FileIdentity Take();

private:
    FileIdentity before_;
    std::future<FileIdentity> content_;
};

}  // namespace veldrin
