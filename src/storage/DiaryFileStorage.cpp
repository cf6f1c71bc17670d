#include "storage/DiaryFileStorage.h"

#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "text/Utf.h"
#include "storage/DiaryFormat.h"
#include "storage/DiaryReader.h"
#include "storage/DiarySession.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/FileAccess.h"
#include "storage/SafeReplace.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>
#include <Poco/Exception.h>
#include <Poco/Logger.h>

#include <cerrno>
#include <utility>

using namespace Poco::Data::Keywords;

namespace veldrin {
namespace {

Poco::Logger& Log() { return Poco::Logger::get("diary"); }

void LogError(const std::string& text) { Log().error(text); }

// Runs one save or load, logging the data layer's exceptions and the standard library's as failures.
template <typename Step>
bool LoggingFailures(Step step) {
    try {
        return step();
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    return false;
}

}  // namespace

void RegisterSqliteConnector() {
    // The initialiser of a function-local static runs once, so repeated calls register the
    // connector a single time.
    static const bool registered = [] {
        Poco::Data::SQLite::Connector::registerConnector();
        return true;
    }();
    (void)registered;
}

DiaryFileStorage::DiaryFileStorage() : lockHandle(std::make_unique<LockFile>()) { RegisterSqliteConnector(); }

DiaryFileStorage::~DiaryFileStorage() {
    connection.reset();
    CloseMemoryDatabase();
}

void DiaryFileStorage::CloseMemoryDatabase() {
    if (!memoryDatabase_) return;
    WipeMemoryDatabase(Poco::Data::SQLite::Utility::dbHandle(*memoryDatabase_));
    memoryDatabase_.reset();
}

// A lock already held is released first, even one for the same diary. If acquiring fails, the
// storage is left unlocked while lockFileName names the lock it could not get.
bool DiaryFileStorage::Lock(DiaryModel& model) {
    Log().debug("DiaryFileStorage::Lock");
    if (locked) {
        Unlock();
        if (locked) return false;
    }
    lockFileName = model.fileName + u".lck";
    if (!lockHandle->Acquire(FileNameToBytes(lockFileName))) return false;
    locked = true;
    // Nobody else can be saving this diary now: what a killed save left beside it can go.
    RemoveStaleReplacements(FileNameToBytes(model.fileName));
    return true;
}

bool DiaryFileStorage::Unlock() {
    if (!locked) return false;
    lockHandle->Release();
    locked = false;
    return true;
}

bool DiaryFileStorage::IsLocked() const { return locked; }

bool DiaryFileStorage::HoldsLockFor(const std::u16string& diaryFileName) const {
    // The name outlives the lock it belonged to, so it means nothing without the locked flag.
    return locked && lockFileName == diaryFileName + u".lck";
}

bool DiaryFileStorage::HandOverLockTo(DiaryFileStorage& receiver) {
    if (!locked || &receiver == this) return false;
    receiver.Unlock();
    // The receiver has released its own lock by now, so this storage gets back an idle LockFile
    // that a later Lock can use.
    std::swap(lockHandle, receiver.lockHandle);
    receiver.lockFileName = lockFileName;
    receiver.locked = true;
    locked = false;
    return true;
}

bool DiaryFileStorage::Close() {
    Unlock();
    return true;
}

// A diary without its key is written plain, from the model: its encrypted database goes.
void DiaryFileStorage::SetKey(std::shared_ptr<const DiaryKey> key) {
    key_ = std::move(key);
    if (!key_) CloseMemoryDatabase();
}

std::shared_ptr<const DiaryKey> DiaryKeyOf(DiaryModel& model) {
    const auto* storage = dynamic_cast<const DiaryFileStorage*>(&model.Storage());
    return storage != nullptr ? storage->Key() : nullptr;
}

// ---------------------------------------------------------------- loading

bool DiaryFileStorage::Load(DiaryModel& model) { return Read(model, false); }

bool DiaryFileStorage::LoadShownDaysFirst(DiaryModel& model) { return Read(model, true); }

bool DiaryFileStorage::Read(DiaryModel& model, bool shownDaysFirst) {
    Log().debug("DiaryFileStorage::Load");
    connection.reset();
    loadProblem_ = EncryptedLoadProblem{};
    try {
        // The connector would create a missing file; loading never creates anything.
        if (!IsExistingFile(model.fileName)) {
            LogError("Diary file not found: " + Utf16ToUtf8(model.fileName));
            return false;
        }
        const std::string path = FileNameToBytes(model.fileName);
        // The connector retries a file it cannot open until its timeout; one that cannot be read fails now.
        if (!IsReadableFile(path)) throw Poco::FileAccessDeniedException("Error opening file", path, errno);
        // Taken before reading: a change while reading shows as a change later, never the other way.
        IdentityReading identity(path);
        CloseMemoryDatabase();
        if (IsEncryptedDiaryFile(path)) {
            const bool loaded = LoadEncrypted(model, path);
            if (loaded) RecordDiskState(identity.Take(), DiaryBase::Of(model));
            return loaded;
        }
        key_.reset();
        SqliteConnection loading = OpenDiaryForLoading(path);
        ReadOutcome outcome;
        const bool loaded = shownDaysFirst ? ReadDiaryShownDaysFirst(std::move(loading), model, outcome)
                                           : ReadDiary(loading.Get(), model, outcome);
        needsFullSave = outcome.needsFullSave;
        loadNormalised = outcome.normalised;
        // The file's days are all known only once the rest of them arrived.
        if (loaded && model.IsFullyLoaded()) RecordDiskState(identity.Take(), DiaryBase::Of(model));
        else if (loaded) identityBeforeRest_ = std::move(identity);
        return loaded;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    connection.reset();
    return false;
}

void DiaryFileStorage::RestOfLoadTaken(DiaryModel& model, bool normalised) {
    loadNormalised = loadNormalised || normalised;
    if (identityBeforeRest_ && model.IsFullyLoaded() && !model.RestFailed())
        RecordDiskState(identityBeforeRest_->Take(), DiaryBase::Of(model));
    identityBeforeRest_.reset();
}

// The decrypted database never leaves memory: SQLite takes it over as an in-memory database, which stays
// for the saves to come.
bool DiaryFileStorage::LoadEncrypted(DiaryModel& model, const std::string& path) {
    if (!key_) {
        loadProblem_.kind = EncryptedLoadProblem::Kind::NoKey;
        LogError("The diary is encrypted and no password was given: " + path);
        return false;
    }
    DecryptedDiary decrypted = DecryptDiaryFile(path, *key_);
    switch (decrypted.status) {
    case DecryptedDiary::Status::Opened: break;
    case DecryptedDiary::Status::WrongKey:
        loadProblem_.kind = EncryptedLoadProblem::Kind::WrongKey;
        LogError("The password does not open the diary: " + path);
        return false;
    case DecryptedDiary::Status::Damaged:
        loadProblem_ = EncryptedLoadProblem{EncryptedLoadProblem::Kind::Damaged, decrypted.damage};
        LogError("The encrypted diary is damaged: " + path);
        return false;
    case DecryptedDiary::Status::Unreadable: throw Poco::FileException(decrypted.error, path);
    }
    auto session = OpenDiarySession(":memory:");
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(*session);
    if (!AttachForReading(db, decrypted.database))
        throw Poco::DataFormatException("Cannot read the decrypted diary", path);
    ReadOutcome outcome;
    if (!ReadDiary(db, model, outcome)) return false;
    if (!AttachForWriting(db, std::move(decrypted.database)))
        throw Poco::DataException("Cannot keep the decrypted diary in memory", path);
    needsFullSave = outcome.needsFullSave;
    loadNormalised = outcome.normalised;
    memoryDatabase_ = std::move(session);
    return true;
}

// ---------------------------------------------------------------- saving

namespace {

bool WriteThemes(Poco::Data::Session& session, const DiaryModel& model) {
    try {
        session << format::kDeleteThemes, now;
        std::vector<int> keyids, colours;
        std::vector<std::string> names;
        for (const auto& [id, theme] : model.keyGroups) {
            keyids.push_back(id);
            names.push_back(Utf16ToUtf8(theme.name));
            colours.push_back(theme.colour);
        }
        // POCO refuses to bind an empty container. With filled ones it runs the statement once per
        // element, taking the same index from each vector.
        if (!keyids.empty()) session << format::kInsertTheme, use(keyids), use(names), use(colours), now;
        return true;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
}

// An incremental save replaces whole days: each modified page has its stored runs deleted and all
// its current runs inserted. A modified page that is now empty adds no runs and so just disappears
// from the table. A full save takes every page, whatever its modified flag.
bool WriteDays(Poco::Data::Session& session, const DiaryModel& model, bool incremental) {
    try {
        std::vector<std::string> daysToDelete;
        for (const DayDate& day : model.deletedDays) daysToDelete.push_back(FormatDayDate(day));
        format::RunRows runs;
        for (const DiaryPage& page : model.pages) {
            if (incremental) {
                if (!page.modified) continue;
                daysToDelete.push_back(FormatDayDate(page.date));
            }
            format::AppendPageRuns(page, runs);
        }
        // Deleting must come before inserting: new runs are numbered from 1 again and would clash
        // with the day's old ones on the primary key (curday, code).
        if (!daysToDelete.empty()) session << format::kDeleteDay, use(daysToDelete), now;
        if (runs.size() > 0)
            session << format::kInsertRun, use(runs.curday), use(runs.code), use(runs.strdata), use(runs.keyid), now;
        return true;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
}

bool WriteVersion(Poco::Data::Session& session) {
    try {
        // Copied into locals because use binds to a variable by reference.
        std::string key = format::kVersionKey;
        std::string value = format::kVersionValue;
        session << format::kDeleteInfo, use(key), now;
        session << format::kInsertInfo, use(key), use(value), now;
        return true;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
}

}  // namespace

bool DiaryFileStorage::WriteDiary(Poco::Data::Session& session, DiaryModel& model, bool incremental) {
    session << format::kCreateDiary, now;
    session << format::kCreateKeyGroups, now;
    session << format::kCreateDiaryInfo, now;
    session.begin();
    const bool written =
        WriteThemes(session, model) && WriteDays(session, model, incremental) && WriteVersion(session);
    if (written) session.commit();
    else session.rollback();
    return written;
}

bool DiaryFileStorage::Save(DiaryModel& model, bool incremental) {
    Log().debug("DiaryFileStorage::Save");
    connection.reset();
    const bool saved = LoggingFailures([&] {
        // A diary deleted or moved away while open gets all its days back, not just the edited ones; one
        // whose password was just removed is still encrypted on disk.
        const std::string path = FileNameToBytes(model.fileName);
        const bool inPlace = !key_ && incremental && !needsFullSave && IsExistingFile(model.fileName) &&
                             !IsEncryptedDiaryFile(path);
        const bool written = key_ ? SaveEncrypted(model, incremental) : inPlace ? SaveIncremental(model) : SaveFull(model);
        if (written && !inPlace) needsFullSave = false;
        if (written && inPlace) RecordDiskState(ReadFileIdentity(path), BaseAfterChanges(model));
        // The sealed file holds the whole diary as it is now.
        if (written && key_) RecordDiskState(ReadFileIdentity(path), DiaryBase::Of(model));
        return written;
    });
    connection.reset();
    return saved;
}

DiaryBase DiaryFileStorage::BaseAfterChanges(const DiaryModel& model) const {
    DiaryBase base = diskKnown ? diskBase : DiaryBase::Of(model);
    base.AfterIncrementalSave(model);
    return base;
}

// The rename keeps the file's inode, time and bytes: the identity of the replacement is the file's.
bool DiaryFileStorage::PutInPlace(SafeReplace& replacement, DiaryBase base) {
    FileIdentity identity = ReadFileIdentity(replacement.TemporaryPath());
    if (!replacement.Commit()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    RecordDiskState(std::move(identity), std::move(base));
    return true;
}

bool DiaryFileStorage::SaveIncremental(DiaryModel& model) {
    const std::string path = FileNameToBytes(model.fileName);
    if (IsWriteProtected(path)) throw Poco::FileReadOnlyException("Error writing file", path, EACCES);
    connection = OpenDiarySession(path);
    // The program runs no SQL of the file's own: a file that carries triggers is replaced by a fresh one.
    if (HasTriggers(*connection)) {
        connection.reset();
        return SaveFull(model);
    }
    return WriteDiary(*connection, model, true);
}

// The new diary is written beside the target and replaces it only once complete, so a failed
// or interrupted save leaves the old file as it was.
bool DiaryFileStorage::SaveFull(DiaryModel& model) {
    SafeReplace replacement(FileNameToBytes(model.fileName));
    if (!replacement.Prepare()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    connection = OpenDiarySession(replacement.TemporaryPath());
    const bool written = WriteDiary(*connection, model, false);
    connection.reset();
    return written && PutInPlace(replacement, DiaryBase::Of(model));
}

bool DiaryFileStorage::SaveChangesByReplacement(DiaryModel& model) {
    if (!locked) return false;
    if (!diskKnown || needsFullSave || diskIdentity.sqliteChangeCounter < 0) return Save(model, false);
    connection.reset();
    const bool saved = LoggingFailures([&] { return WriteChangesIntoCopy(model); });
    connection.reset();
    return saved;
}

bool DiaryFileStorage::WriteChangesIntoCopy(DiaryModel& model) {
    SafeReplace replacement(FileNameToBytes(model.fileName));
    if (!replacement.Prepare()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    const std::string& copy = replacement.TemporaryPath();
    if (!CopyFileContents(FileNameToBytes(model.fileName), copy)) throw Poco::FileException("Error copying file", errno);
    // The changes count from the file as last loaded or saved: on any other they would make a mix.
    if (ReadFileIdentity(copy).contentHash != diskIdentity.contentHash) return false;
    connection = OpenDiarySession(copy);
    if (HasTriggers(*connection)) {
        connection.reset();
        return SaveFull(model);
    }
    const bool written = WriteDiary(*connection, model, true);
    connection.reset();
    return written && PutInPlace(replacement, BaseAfterChanges(model));
}

// ---------------------------------------------------------------- the file on disk

void DiaryFileStorage::RecordDiskState(FileIdentity identity, DiaryBase base) {
    diskIdentity = std::move(identity);
    diskBase = std::move(base);
    diskKnown = true;
}

bool DiaryFileStorage::FileChangedOnDisk(const DiaryModel& model) const {
    if (!diskKnown || !model.hasFileName) return false;
    const FileIdentity now = ReadFileIdentity(FileNameToBytes(model.fileName));
    // A copy put in place byte for byte (a sync tool or a backup program writing the same file again)
    // changes nothing that a save would lose.
    const bool sameBytes = now.size == diskIdentity.size && now.contentHash == diskIdentity.contentHash;
    return now.exists && !(now == diskIdentity) && !sameBytes;
}

void DiaryFileStorage::AdoptDiskState(const DiaryFileStorage& source) {
    diskIdentity = source.diskIdentity;
    diskBase = source.diskBase;
    diskKnown = source.diskKnown;
    needsFullSave = source.needsFullSave;
    loadNormalised = source.loadNormalised;
    // The encrypted database kept in memory holds the file as it was before: the next save starts afresh.
    CloseMemoryDatabase();
}

// The file of an encrypted diary is always written whole: the save goes into the database in memory (only
// what changed, as a plain diary's save goes into its file), which is then sealed and written beside the
// old file, replacing it once complete. A full save starts the database afresh.
bool DiaryFileStorage::SaveEncrypted(DiaryModel& model, bool incremental) {
    if (!incremental || needsFullSave || !memoryDatabase_) {
        CloseMemoryDatabase();
        memoryDatabase_ = OpenDiarySession(":memory:");
        if (!AttachEmptyDatabase(Poco::Data::SQLite::Utility::dbHandle(*memoryDatabase_)))
            throw Poco::DataException("Cannot make a database in memory");
        incremental = false;
    }
    const bool written = WriteDiary(*memoryDatabase_, model, incremental);
    if (!written) {
        // Rolled back: the database in memory is as before, but a full save must not build on a half one.
        if (!incremental) CloseMemoryDatabase();
        return false;
    }
    const container::Bytes database = DatabaseView(Poco::Data::SQLite::Utility::dbHandle(*memoryDatabase_));
    if (database.empty()) throw Poco::DataException("Cannot take the database out of memory");
    std::string error;
    if (!WriteEncryptedFile(FileNameToBytes(model.fileName), database, *key_, error))
        throw Poco::FileException(error, Utf16ToUtf8(model.fileName));
    return true;
}

}  // namespace veldrin
