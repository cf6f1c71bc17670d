// Reads and writes a diary as an SQLite ".dry" file through POCO Data, and holds its lock file.
#pragma once

#include "encryption/DiaryContainer.h"
#include "encryption/DiaryKey.h"
#include "merge/DiaryBase.h"
#include "model/DiaryStorage.h"
#include "storage/FileIdentity.h"
#include "storage/LockFile.h"

#include <memory>
#include <optional>
#include <string>

namespace Poco::Data {
class Session;
}

namespace veldrin {

class SafeReplace;

// Registers POCO's SQLite connector under "SQLite"; safe to call more than once.
void RegisterSqliteConnector();

// Why the last load of an encrypted diary failed; None for a plain diary and for other failures.
struct EncryptedLoadProblem {
    enum class Kind { None, NoKey, WrongKey, Damaged };
    Kind kind = Kind::None;
    container::Damage damage;
};

class DiaryFileStorage : public DiaryStorage {
public:
    DiaryFileStorage();
    ~DiaryFileStorage() override;

    bool Save(DiaryModel& model, bool incremental) override;
    bool Load(DiaryModel& model) override;
    // The last days now, the rest on a thread of its own (see ReadDiaryShownDaysFirst).
    bool LoadShownDaysFirst(DiaryModel& model) override;
    void RestOfLoadTaken(DiaryModel& model, bool normalised) override;
    bool Close() override;
    bool Lock(DiaryModel& model) override;
    bool Unlock() override;
    bool IsLocked() const override;

    const std::u16string& LockFileName() const { return lockFileName; }
    // True when this storage holds the lock of the diary file diaryFileName.
    bool HoldsLockFor(const std::u16string& diaryFileName) const;
    // Moves the lock this storage holds to receiver, which lets go of any lock of its own first. The lock
    // file stays held throughout, so no other instance can take it in between. False when none is held.
    bool HandOverLockTo(DiaryFileStorage& receiver);
    // Set when the lock file names another computer that holds it (see LockFile).
    const std::optional<LockHolder>& LockHeldElsewhere() const { return lockHandle->HolderElsewhere(); }
    void RefreshLock() { lockHandle->Refresh(); }

    // The diary file as this storage last loaded or saved it: which file it was and the fingerprints of
    // its days. Nothing is known before the first load or save.
    bool KnowsDiskState() const { return diskKnown; }
    const FileIdentity& DiskIdentity() const { return diskIdentity; }
    const DiaryBase& DiskBase() const { return diskBase; }
    // True when the file at the model's name holds other bytes than the one last loaded or saved: it was
    // replaced or rewritten since. False when nothing is known yet, when no file is there (a save writes
    // it whole), or when only its inode or time changed.
    bool FileChangedOnDisk(const DiaryModel& model) const;
    // After the model was merged with the file that source has just loaded: that file is what the next
    // save writes over.
    void AdoptDiskState(const DiaryFileStorage& source);
    // Writes the model's changes (its modified and erased days, all themes) into a copy of the file as
    // last loaded or saved, which then takes the file's place: as quick as a save in place, yet the file
    // is the old one or the new one at every moment and no journal is left beside it. A file that only a
    // full save can write (not an SQLite diary, or in need of mending) gets one. False when the save
    // failed, or when the file is no longer the one last loaded or saved (nothing is written then).
    bool SaveChangesByReplacement(DiaryModel& model);
    // The last load had to mend what it read: the diary in memory is not the file's own form.
    bool LoadWasNormalised() const { return loadNormalised; }

    // The key of an encrypted diary: set before Load opens an encrypted file and before Save writes one
    // (always whole, beside the old file and renamed over it); none for a plain diary. Loading a plain
    // file drops it. Shared with the recovery writer, which seals its files with it.
    void SetKey(std::shared_ptr<const DiaryKey> key);
    const std::shared_ptr<const DiaryKey>& Key() const { return key_; }
    const EncryptedLoadProblem& LastLoadProblem() const { return loadProblem_; }

private:
    bool Read(DiaryModel& model, bool shownDaysFirst);
    bool SaveFull(DiaryModel& model);
    bool SaveIncremental(DiaryModel& model);
    bool SaveEncrypted(DiaryModel& model, bool incremental);
    bool LoadEncrypted(DiaryModel& model, const std::string& path);
    // The database of an open encrypted diary, kept in memory as the file holds it plus the saves since,
    // so that a save writes only what changed before the whole of it is sealed.
    void CloseMemoryDatabase();
    // Writes themes, days and version in one transaction on session.
    static bool WriteDiary(Poco::Data::Session& session, DiaryModel& model, bool incremental);
    void RecordDiskState(FileIdentity identity, DiaryBase base);
    // What the file holds once the model's changes were written into it.
    DiaryBase BaseAfterChanges(const DiaryModel& model) const;
    // Renames the finished replacement over the file and records it as the file on disk.
    bool PutInPlace(SafeReplace& replacement, DiaryBase base);
    bool WriteChangesIntoCopy(DiaryModel& model);

    std::unique_ptr<Poco::Data::Session> connection;
    bool locked = false;
    std::u16string lockFileName;
    std::unique_ptr<LockFile> lockHandle;  // by pointer so that a hand-over can move it
    // The loaded file holds what only a fresh file mends: the next save is a full one.
    bool needsFullSave = false;
    std::shared_ptr<const DiaryKey> key_;
    EncryptedLoadProblem loadProblem_;
    std::unique_ptr<Poco::Data::Session> memoryDatabase_;
    bool loadNormalised = false;
    bool diskKnown = false;
    FileIdentity diskIdentity;
    DiaryBase diskBase;
    // The file as a load in two parts found it, until the rest of its days is in.
    std::optional<IdentityReading> identityBeforeRest_;
};

// The key the model's storage holds; null for a plain diary.
std::shared_ptr<const DiaryKey> DiaryKeyOf(DiaryModel& model);

}  // namespace veldrin
