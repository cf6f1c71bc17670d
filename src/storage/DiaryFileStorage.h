// Reads and writes a diary as an SQLite ".dry" file through POCO Data, and holds its lock file.
#pragma once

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

class DiaryFileStorage : public DiaryStorage {
public:
    DiaryFileStorage();
    ~DiaryFileStorage() override;

    bool Save(DiaryModel& model, bool incremental) override;
    bool Load(DiaryModel& model) override;
    // The last days now, the rest on a thread of its own (see ReadDiaryShownDaysFirst).
    bool LoadShownDaysFirst(DiaryModel& model) override;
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

private:
    bool Read(DiaryModel& model, bool shownDaysFirst);
    bool SaveFull(DiaryModel& model);
    bool SaveIncremental(DiaryModel& model);
    // Writes themes, days and version in one transaction on the open connection.
    bool WriteDiary(DiaryModel& model, bool incremental);

    std::unique_ptr<Poco::Data::Session> connection;
    bool locked = false;
    std::u16string lockFileName;
    std::unique_ptr<LockFile> lockHandle;  // by pointer so that a hand-over can move it
    // The loaded file holds what only a fresh file mends: the next save is a full one.
    bool needsFullSave = false;
};

}  // namespace veldrin
