/*
 * Keeps a list on disk of the lock and temporary files this process makes, and clears away what
 * the lists of ended processes name. Storage code calls the free functions, which reach the
 * registered InstanceFiles object through one global pointer under a mutex; a change rewrites the
 * whole list. The flock on the list's file tells the living from the dead, since the system drops
 * it when its process ends. A path is noted before its file is made and forgotten after the file
 * has gone, so a kill in between leaves a needless entry rather than an unknown file.
 */
#include "storage/InstanceFiles.h"

#include "model/Log.h"
#include "storage/LockFile.h"
#include "storage/UserFolders.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldrin {
namespace {

constexpr const char* kNotePrefix = "instance-";
constexpr const char* kNoteSuffix = ".files";
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr int kMaxAttempts = 100;

// Guards the current note, which the interface thread and the recovery writer's thread both reach.
std::mutex& NotesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The object that registered while no other was registered; read and changed only with NotesMutex
// held.
InstanceFiles* g_current = nullptr;

std::mt19937_64& Random() {
    // One generator per thread, because CreateNotedTemporary draws its names without holding a
    // lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    return random;
}

std::string RandomLettersAndDigits(int count) {
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    // sizeof counts the terminating NUL, hence the minus one: the index runs from 0 to 61.
    for (int i = 0; i < count; ++i) text.push_back(kCharacters[Random()() % (sizeof kCharacters - 1)]);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsNoteName(const std::string& name) {
    return name.rfind(kNotePrefix, 0) == 0 && EndsWith(name, kNoteSuffix);
}

// Only a descriptor of the file still at the path holds that note: another instance may have cleaned
// it up and removed it between our open and our flock.
bool IsFileAtPath(int fd, const std::string& path) {
    struct stat byDescriptor {}, byPath {};
    if (fstat(fd, &byDescriptor) != 0 || stat(path.c_str(), &byPath) != 0) return false;
    return byDescriptor.st_dev == byPath.st_dev && byDescriptor.st_ino == byPath.st_ino;
}

// lstat does not follow a symbolic link, so a link or a folder found at a noted path stays.
bool RemoveRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(path.c_str()) == 0;
}

// A lock goes through RemoveAbandoned, which tests it anew, because another instance may have
// taken that file over since. A temporary's companions are tried even when the main file has gone,
// so one entry can count for up to four files.
int RemoveLeftover(InstanceFileKind kind, const std::string& path) {
    if (kind == InstanceFileKind::kLock) return LockFile::RemoveAbandoned(path) ? 1 : 0;
    int removed = RemoveRegularFile(path) ? 1 : 0;
    for (const char* suffix : kCompanionSuffixes) removed += RemoveRegularFile(path + suffix) ? 1 : 0;
    return removed;
}

std::string ReadAll(int fd) {
    std::string content;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return content;
        content.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

// Entries are "<kind><path>\0": paths may hold any byte but NUL.
int RemoveWhatTheNoteLists(const std::string& content) {
    int removed = 0;
    std::size_t start = 0;
    // "L/a/x.lck" with its NUL at index 9 gives the kind 'L' and the 8 bytes "/a/x.lck"; the next
    // entry starts at 10. A tail without a NUL is an entry cut short and is not acted on.
    for (std::size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1) {
        if (end - start < 2) continue;
        const auto kind = static_cast<InstanceFileKind>(content[start]);
        const std::string path = content.substr(start + 1, end - start - 1);
        if (kind == InstanceFileKind::kLock || kind == InstanceFileKind::kTemporary)
            removed += RemoveLeftover(kind, path);
    }
    return removed;
}

// The note of an instance that ended: nobody holds it. Removes what it lists, then the note.
int CleanUpAfter(const std::string& note) {
    const int fd = open(note.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return 0;
    int removed = 0;
    // A refused flock means that the note's instance still runs, so nothing it lists may be
    // touched.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && IsFileAtPath(fd, note)) {
        removed = RemoveWhatTheNoteLists(ReadAll(fd));
        // Unlinked while the lock is still held: an instance that opened this note meanwhile finds
        // it gone from the path once it gets the lock.
        unlink(note.c_str());
    }
    close(fd);
    return removed;
}

// The names are gathered before any note is removed, so the folder is not read while the cleaning
// changes it. A folder that cannot be opened counts as one without notes.
std::vector<std::string> NotesIn(const std::string& folder) {
    std::vector<std::string> notes;
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return notes;
    while (const dirent* entry = readdir(entries))
        if (IsNoteName(entry->d_name)) notes.push_back(folder + "/" + entry->d_name);
    closedir(entries);
    return notes;
}

}  // namespace

InstanceFiles::InstanceFiles(std::string folder) : folder_(std::move(folder)) {
    const std::lock_guard<std::mutex> lock(NotesMutex());
    if (g_current == nullptr) g_current = this;
}

InstanceFiles::~InstanceFiles() {
    const std::lock_guard<std::mutex> lock(NotesMutex());
    if (g_current == this) g_current = nullptr;
    if (fd_ < 0) return;
    // Removed before close gives up the lock. With entries left, close alone frees the note for a
    // later cleaning.
    if (entries_.empty()) unlink(notePath_.c_str());
    close(fd_);
}

// Made and locked in one go under a name of its own; a start-up cleaning that took a fresh note for an
// ended instance's (between open and flock) makes this instance try another name.
bool InstanceFiles::OpenNote() {
    if (fd_ >= 0) return true;
    if (!EnsureFolder(folder_)) return false;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string path =
            folder_ + "/" + kNotePrefix + std::to_string(getpid()) + "-" + RandomLettersAndDigits(8) + kNoteSuffix;
        // Close-on-exec matters for the lock: a program started from here that inherited the
        // descriptor would keep the flock after this process ended.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && IsFileAtPath(fd, path)) {
            fd_ = fd;
            notePath_ = path;
            return true;
        }
        close(fd);
    }
    return false;
}

void InstanceFiles::WriteNote() {
    std::string content;
    for (const auto& [kind, path] : entries_) {
        content.push_back(static_cast<char>(kind));
        content += path;
        content.push_back('\0');
    }
    // The new entries go over the old bytes first and the length is cut afterwards, so the note is
    // not empty in between. With no entries it becomes an empty file, which the destructor
    // removes.
    const bool written = OpenNote() &&
                         pwrite(fd_, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size()) &&
                         ftruncate(fd_, static_cast<off_t>(content.size())) == 0;
    if (!written && !failureLogged_) {
        LogError("Cannot note this instance's files in \"$0\": $1", folder_, std::string(std::strerror(errno)));
        failureLogged_ = true;
    }
}

void InstanceFiles::Note(InstanceFileKind kind, const std::string& path) {
    entries_.emplace_back(kind, path);
    WriteNote();
}

void InstanceFiles::Forget(const std::string& path) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second != path) continue;
        entries_.erase(it);
        WriteNote();
        return;
    }
}

void NoteInstanceFile(InstanceFileKind kind, const std::string& path) {
    // Held through the disk write as well, so that the destructor cannot close the note under it.
    const std::lock_guard<std::mutex> lock(NotesMutex());
    if (g_current != nullptr) g_current->Note(kind, path);
}

void ForgetInstanceFile(const std::string& path) {
    const std::lock_guard<std::mutex> lock(NotesMutex());
    if (g_current != nullptr) g_current->Forget(path);
}

int CreateNotedTemporary(const std::string& prefix, std::string& path) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string name = prefix + RandomLettersAndDigits(6);
        NoteInstanceFile(InstanceFileKind::kTemporary, name);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            path = name;
            return fd;
        }
        // Forgetting rewrites the note and may change errno, so the cause of the failed open is
        // kept first.
        const int error = errno;
        ForgetInstanceFile(name);
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

int RemoveLeftoversOfEndedInstances(const std::string& folder) {
    std::string own;
    {
        // Only the name is copied under the mutex; the cleaning itself runs without it.
        const std::lock_guard<std::mutex> lock(NotesMutex());
        if (g_current != nullptr) own = g_current->NotePath();
    }
    int removed = 0;
    for (const std::string& note : NotesIn(folder))
        if (note != own) removed += CleanUpAfter(note);
    return removed;
}

}  // namespace veldrin
