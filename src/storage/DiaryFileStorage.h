// Reads and writes a diary as an SQLite ".dry" file through POCO Data, and holds its lock file.
#pragma once

#include "encryption/DiaryContainer.h"
#include "encryption/DiaryKey.h"
#include "model/DiaryStorage.h"
#include "storage/LockFile.h"

#include <memory>
#include <string>

namespace Poco::Data {
class Session;
}

namespace veldrin {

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

    // The key of an encrypted diary: set before Load opens an encrypted file and before Save writes one
    // (always whole, beside the old file and renamed over it); none for a plain diary. Loading a plain
    // file drops it. Shared with the recovery writer, which seals its files with it.
    void SetKey(std::shared_ptr<const DiaryKey> key);
    const std::shared_ptr<const DiaryKey>& Key() const { return key_; }
    const EncryptedLoadProblem& LastLoadProblem() const { return loadProblem_; }

private:
    bool SaveFull(DiaryModel& model);
    bool SaveIncremental(DiaryModel& model);
    bool SaveEncrypted(DiaryModel& model, bool incremental);
    bool LoadEncrypted(DiaryModel& model, const std::string& path);
    // The database of an open encrypted diary, kept in memory as the file holds it plus the saves since,
    // so that a save writes only what changed before the whole of it is sealed.
    void CloseMemoryDatabase();
    // Writes themes, days and version in one transaction on session.
    static bool WriteDiary(Poco::Data::Session& session, DiaryModel& model, bool incremental);

    std::unique_ptr<Poco::Data::Session> connection;
    bool locked = false;
    std::u16string lockFileName;
    std::unique_ptr<LockFile> lockHandle;  // by pointer so that a hand-over can move it
    // The loaded file holds what only a fresh file mends: the next save is a full one.
    bool needsFullSave = false;
    std::shared_ptr<const DiaryKey> key_;
    EncryptedLoadProblem loadProblem_;
    std::unique_ptr<Poco::Data::Session> memoryDatabase_;
};

// The key the model's storage holds; null for a plain diary.
std::shared_ptr<const DiaryKey> DiaryKeyOf(DiaryModel& model);

}  // namespace veldrin
