// The lock file "<diary>.lck" that keeps a second instance from writing a diary that one instance holds.
// Held with flock while this object holds it; a crashed holder's file is taken over.
#pragma once

#include <string>

namespace veldrin {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock at path: creates the file, or takes over a file whose holder has gone.
    // False when a live holder has it or the file cannot be created (unwritable folder).
    bool Acquire(const std::string& path);
    // Removes the file and lets the lock go; false when none was held.
    bool Release();
    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Removes the lock file at path when nobody holds it (its holder ended). False when a live holder
    // has it, or there is none.
    static bool RemoveAbandoned(const std::string& path);

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace veldrin
