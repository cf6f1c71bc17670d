#include "storage/RecoveryWriter.h"

#include "model/Log.h"
#include "storage/LockFile.h"
#include "storage/UserFolders.h"

#include <unistd.h>

namespace veldrin {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

RecoveryWriter::RecoveryWriter() : worker_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
    if (currentLock_) currentLock_->Release();  // the lock goes, the file stays
}

void RecoveryWriter::Submit(const std::string& path, RecoverySnapshot snapshot) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = Job{path, std::move(snapshot)};
    }
    changed_.notify_all();
}

bool RecoveryWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !busy_; });
    return lastWriteSucceeded_;
}

// Called when the diary was saved: a long write of changes that are now in the diary is not waited for.
void RecoveryWriter::Discard() {
    std::unique_lock<std::mutex> lock(mutex_);
    pending_.reset();
    cancelWrite_ = true;
    changed_.wait(lock, [this] { return !busy_; });
    cancelWrite_ = false;
    RemoveCurrentFile();
}

std::string RecoveryWriter::CurrentPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return currentPath_;
}

int RecoveryWriter::WritesDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writesDone_;
}

// The data file goes before its lock: no other instance may find the file without a live holder.
void RecoveryWriter::RemoveCurrentFile() {
    written_.reset();
    if (currentPath_.empty()) return;
    unlink(currentPath_.c_str());
    unlink((currentPath_ + "-journal").c_str());
    if (currentLock_) currentLock_->Release();
    currentLock_.reset();
    currentPath_.clear();
}

void RecoveryWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, and nothing left to write
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const bool written = Write(job);
        lock.lock();
        busy_ = false;
        lastWriteSucceeded_ = written;
        if (written) ++writesDone_;
        changed_.notify_all();
    }
}

// Runs on the worker thread with busy_ set: the current file and lock are its own meanwhile.
bool RecoveryWriter::Write(Job& job) {
    const auto fail = [&](const std::string& why) {
        // One line per failing file is enough: the next attempt comes a few seconds later.
        if (!failureLogged_) LogError("Cannot write the recovery file \"$0\": $1", job.path, why);
        failureLogged_ = true;
        return false;
    };
    std::string error;
    if (job.path == currentPath_ && written_) {
        if (UpdateRecoveryFile(job.path, *written_, job.snapshot, error, &cancelWrite_)) {
            written_ = std::move(job.snapshot);
            failureLogged_ = false;
            return true;
        }
        if (cancelWrite_) return false;
        written_.reset();  // written whole below
    }
    std::unique_ptr<LockFile> newLock;
    if (job.path != currentPath_) {
        if (!EnsureFolder(FolderOf(job.path))) return fail("cannot create its folder");
        newLock = std::make_unique<LockFile>();
        if (!newLock->Acquire(job.path + ".lck")) return fail("cannot take its lock");
    }
    if (!WriteRecoveryFile(job.path, job.snapshot, error, &cancelWrite_)) {
        if (newLock) unlink(job.path.c_str());
        return cancelWrite_ ? false : fail(error);
    }
    failureLogged_ = false;
    if (newLock) {
        std::lock_guard<std::mutex> lock(mutex_);
        RemoveCurrentFile();
        currentPath_ = job.path;
        currentLock_ = std::move(newLock);
    }
    written_ = std::move(job.snapshot);
    return true;
}

}  // namespace veldrin
