// Writes recovery files on a thread of its own, so that a write never holds up the user's typing. The
// caller takes a snapshot of the changes (cheap) and hands it over; the writer keeps only the newest
// snapshot not yet written. A file is written whole the first time and then updated in place, day by
// day, with what changed since. While it has a file, the writer holds the file's lock "<file>.lck", which
// tells every other instance that the file's writer is still running.
#pragma once

#include "storage/RecoveryFile.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace veldrin {

class LockFile;

class RecoveryWriter {
public:
    RecoveryWriter();
    // Writes what is still queued, then stops. The file stays: a program that ends with unsaved
    // changes leaves them for the next start.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Queues snapshot to be written to path, replacing a queued one not yet started; returns at once.
    // A snapshot for another path than the current file's moves the recovery there: the old file goes
    // once the new one is written.
    void Submit(const std::string& path, RecoverySnapshot snapshot);
    // Waits until everything queued is written; true when the last write succeeded.
    bool Flush();
    // Drops what is queued, cuts short a write in progress, removes the file and lets its lock go.
    void Discard();

    // The file written last; empty when there is none.
    std::string CurrentPath() const;
    int WritesDone() const;

private:
    struct Job {
        std::string path;
        RecoverySnapshot snapshot;
    };

    void Run();
    bool Write(Job& job);
    void RemoveCurrentFile();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<bool> cancelWrite_{false};
    bool lastWriteSucceeded_ = true;
    bool failureLogged_ = false;
    int writesDone_ = 0;
    // Owned by the worker while busy_, otherwise guarded by mutex_.
    std::string currentPath_;
    std::unique_ptr<LockFile> currentLock_;
    std::optional<RecoverySnapshot> written_;  // what the current file holds
    std::thread worker_;
};

}  // namespace veldrin
