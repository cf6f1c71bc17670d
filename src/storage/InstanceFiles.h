// What a killed instance leaves on the disk: the lock files it held, the hidden file a save, an export or
// a backup writes before it replaces its target, the half-written temporary of a recovery file. Each is
// noted, before it is made, in the instance's note "instance-<pid>-<token>.files" in the recovery folder,
// which the instance holds locked while it runs, and forgotten once it is gone. At the next start the
// notes of instances that ended say exactly what to remove; a running instance's files are never touched.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veldrin {

enum class InstanceFileKind : char {
    kLock = 'L',       // removed when nobody holds it
    kTemporary = 'T',  // removed with what SQLite keeps beside it
};

// The note of this instance; while one lives, the storage notes the files it makes. One per process.
class InstanceFiles {
public:
    explicit InstanceFiles(std::string folder);
    // The note goes when nothing is left in it; otherwise it stays for the next start to clean up after.
    ~InstanceFiles();
    InstanceFiles(const InstanceFiles&) = delete;
    InstanceFiles& operator=(const InstanceFiles&) = delete;

    // Empty until the first file is noted (the note is made then).
    const std::string& NotePath() const { return notePath_; }

private:
    friend void NoteInstanceFile(InstanceFileKind kind, const std::string& path);
    friend void ForgetInstanceFile(const std::string& path);

    void Note(InstanceFileKind kind, const std::string& path);
    void Forget(const std::string& path);
    bool OpenNote();
    void WriteNote();

    std::string folder_;
    std::string notePath_;
    int fd_ = -1;
    bool failureLogged_ = false;
    std::vector<std::pair<InstanceFileKind, std::string>> entries_;
};

// What the storage calls: notes path in this process's note, if there is one. A path noted twice must be
// forgotten twice.
void NoteInstanceFile(InstanceFileKind kind, const std::string& path);
void ForgetInstanceFile(const std::string& path);

// Creates a new file "<prefix>" followed by six random letters and digits, readable and writable by the
// user only, noted as a temporary before it exists. The descriptor (closed on exec), or -1 with errno
// set; path receives the name.
int CreateNotedTemporary(const std::string& prefix, std::string& path);

// At start-up: removes everything the notes in folder of instances that have ended list, and the notes.
// The number of files removed.
int RemoveLeftoversOfEndedInstances(const std::string& folder);

}  // namespace veldrin
