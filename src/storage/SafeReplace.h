// Replaces a file only once its successor is complete: the new content is written to a temporary
// file in the target's real folder and renamed over the target on Commit; anything else removes it.
#pragma once

#include <string>

namespace veldrin {

class SafeReplace {
public:
    explicit SafeReplace(std::string target);
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // Resolves the target, refuses a write-protected one and creates the temporary file with the
    // target's permission bits, or readable by the user only when there is no target yet. False on
    // failure (see FailureText and ErrorCode).
    bool Prepare();
    const std::string& TemporaryPath() const { return temporary_; }
    // Flushes the temporary file, renames it over the target, removes what SQLite kept beside the old
    // target (its journal) and flushes the folder. The caller holds the target's lock.
    bool Commit();

    int ErrorCode() const { return error_; }
    const std::string& FailureText() const { return failure_; }

private:
    bool Fail(const char* text);

    std::string target_;
    std::string folder_;
    std::string temporary_;
    bool committed_ = false;
    int error_ = 0;
    std::string failure_;
};

// Removes the temporary files of replacements of target that a killed save left behind. Only while
// holding target's lock, so that no save of it can be running.
void RemoveStaleReplacements(const std::string& target);

}  // namespace veldrin
