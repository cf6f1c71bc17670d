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

}  // namespace

void RegisterSqliteConnector() {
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
    return locked && lockFileName == diaryFileName + u".lck";
}

bool DiaryFileStorage::HandOverLockTo(DiaryFileStorage& receiver) {
    if (!locked || &receiver == this) return false;
    receiver.Unlock();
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

bool DiaryFileStorage::Load(DiaryModel& model) {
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
        CloseMemoryDatabase();
        if (IsEncryptedDiaryFile(path)) return LoadEncrypted(model, path);
        key_.reset();
        connection = OpenDiarySession(path);
        ReadOutcome outcome;
        const bool loaded = ReadDiary(Poco::Data::SQLite::Utility::dbHandle(*connection), model, outcome);
        needsFullSave = outcome.needsFullSave;
        connection.reset();
        return loaded;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    connection.reset();
    return false;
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
        if (!keyids.empty()) session << format::kInsertTheme, use(keyids), use(names), use(colours), now;
        return true;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
}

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
    bool saved = false;
    try {
        // A diary deleted or moved away while open gets all its days back, not just the edited ones; one
        // whose password was just removed is still encrypted on disk.
        const bool inPlace = !key_ && incremental && !needsFullSave && IsExistingFile(model.fileName) &&
                             !IsEncryptedDiaryFile(FileNameToBytes(model.fileName));
        saved = key_ ? SaveEncrypted(model, incremental) : inPlace ? SaveIncremental(model) : SaveFull(model);
        if (saved && !inPlace) needsFullSave = false;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    connection.reset();
    return saved;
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
    if (!written) return false;
    if (!replacement.Commit()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    return true;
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
