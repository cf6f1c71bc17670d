// The folder of recovery files. Each running instance writes its own file per diary,
// "<diary key>-<pid>-<token>.dry", and holds its lock "<file>.lck" while it runs; a file whose lock can
// be taken was left by an instance that ended without saving or discarding (a crash, a kill, a power
// cut), and is offered back when its diary is opened again. Files set aside are renamed
// "<diary key>-<date time>.dry" (the time of the changes they hold), are never offered again, and the
// newest ten per diary are kept.
#pragma once

#include "storage/RecoveryFile.h"

#include <memory>
#include <string>
#include <vector>

namespace veldrin {

class LockFile;

// A recovery file left behind by an instance that is no longer running. This instance holds its lock
// while the object lives, so no other instance touches it meanwhile; the destructor lets the lock go and
// leaves the file where it is.
class RecoveryOrphan {
public:
    RecoveryOrphan(std::string path, std::string key, std::unique_ptr<LockFile> lock, RecoverySnapshot content);
    ~RecoveryOrphan();
    RecoveryOrphan(const RecoveryOrphan&) = delete;
    RecoveryOrphan& operator=(const RecoveryOrphan&) = delete;

    const std::string& Path() const { return path_; }
    const RecoverySnapshot& Content() const { return content_; }

    // Renames the file to "<key>-<date time>.dry" beside it (never offered again) and keeps the newest
    // ten such files of the diary. False when the rename failed.
    bool SetAside();
    // Removes the file: its changes live on elsewhere.
    void Remove();

private:
    std::string path_;
    std::string key_;
    std::unique_ptr<LockFile> lock_;
    RecoverySnapshot content_;
};

class RecoveryStore {
public:
    static constexpr int kKeptSetAside = 10;

    explicit RecoveryStore(std::string folder);

    const std::string& Folder() const { return folder_; }

    // This instance's recovery file for the diary (empty name: a diary never saved); token tells this
    // instance's files from those of an earlier process that had the same id.
    std::string FileFor(const std::u16string& diaryFileName, const std::string& token) const;

    // The recovery files of the diary whose writers are gone, newest first, each locked by this instance.
    // A file that cannot be read is set aside; files of running instances are never touched. Encrypted
    // files are read with encryptionKey, the diary's key; one it does not open cannot be read.
    std::vector<std::unique_ptr<RecoveryOrphan>> FindOrphans(const std::u16string& diaryFileName,
                                                             const DiaryKey* encryptionKey = nullptr);

    // The recovery to offer when the diary is opened: the newest orphan; older ones are set aside (they
    // hold earlier states of the same unsaved work). Null when there is none.
    std::unique_ptr<RecoveryOrphan> TakeRecoveryToOffer(const std::u16string& diaryFileName,
                                                        const DiaryKey* encryptionKey = nullptr);

    // At start-up: removes what writers that ended left in the folder besides their recovery files
    // (half-written temporaries, lock files nobody holds), also where no instance's note lists it. A
    // writer holds its file's lock while a temporary of it exists. The number of files removed.
    int RemoveAbandonedFiles();

private:
    std::string folder_;
};

// A random token of eight hexadecimal digits.
std::string NewRecoveryToken();

}  // namespace veldrin
