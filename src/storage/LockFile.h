// The lock file "<diary>.lck" that keeps a second instance from writing a diary that one instance holds.
// Held with flock while this object holds it; a crashed holder's file is taken over. It names the
// holder's computer and process: in a folder that a sync tool keeps equal on two computers, the file
// shows on the other one that the diary may be open here.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace veldrin {

// Who wrote a lock file: "<host name>\n<process id>\n".
struct LockHolder {
    std::string host;
    int pid = 0;
    std::time_t since = 0;  // the file's modification time: when it was written or last refreshed
};

class LockFile {
public:
    // A holder refreshes its file this often; a file another computer refreshed within kFreshSeconds
    // counts as held there.
    static constexpr int kRefreshSeconds = 5 * 60;
    static constexpr int kFreshSeconds = 15 * 60;

    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock at path: creates the file, or takes over a file whose holder has gone.
    // False when a live holder has it or the file cannot be created (unwritable folder).
    bool Acquire(const std::string& path);
    // Removes the file and lets the lock go; false when none was held. A file that is no longer this
    // lock's own (replaced by a sync tool, or another computer's) stays.
    bool Release();
    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Removes the lock file at path when nobody holds it (its holder ended) and no other computer keeps it
    // fresh. False when a live holder has it, or there is none.
    static bool RemoveAbandoned(const std::string& path);
    // Set when the file taken names another computer and is fresh: it is left as it was, the lock is
    // held on it here all the same.
    const std::optional<LockHolder>& HolderElsewhere() const { return elsewhere_; }
    // Renews the file's time, so that other computers see that the holder is still there.
    void Refresh();

    // This computer's name as lock files give it.
    static std::string ThisHost();
    // The holder a lock file's text names; nothing for a file that names none.
    static std::optional<LockHolder> ParseHolder(const std::string& text);

private:
    void ClaimOrKeep();

    int fd_ = -1;
    std::string path_;
    std::optional<LockHolder> elsewhere_;
};

}  // namespace veldrin
