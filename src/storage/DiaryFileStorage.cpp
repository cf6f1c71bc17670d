#include "storage/DiaryFileStorage.h"

#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "text/Utf.h"
#include "storage/DiaryFormat.h"
#include "storage/DiaryReader.h"
#include "storage/DiarySession.h"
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

DiaryFileStorage::~DiaryFileStorage() { connection.reset(); }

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

// ---------------------------------------------------------------- loading

bool DiaryFileStorage::Load(DiaryModel& model) { return Read(model, false); }

bool DiaryFileStorage::LoadShownDaysFirst(DiaryModel& model) { return Read(model, true); }

bool DiaryFileStorage::Read(DiaryModel& model, bool shownDaysFirst) {
    Log().debug("DiaryFileStorage::Load");
    connection.reset();
    try {
        // The connector would create a missing file; loading never creates anything.
        if (!IsExistingFile(model.fileName)) {
            LogError("Diary file not found: " + Utf16ToUtf8(model.fileName));
            return false;
        }
        const std::string path = FileNameToBytes(model.fileName);
        // The connector retries a file it cannot open until its timeout; one that cannot be read fails now.
        if (!IsReadableFile(path)) throw Poco::FileAccessDeniedException("Error opening file", path, errno);
        SqliteConnection loading = OpenDiaryForLoading(path);
        ReadOutcome outcome;
        const bool loaded = shownDaysFirst ? ReadDiaryShownDaysFirst(std::move(loading), model, outcome)
                                           : ReadDiary(loading.Get(), model, outcome);
        needsFullSave = outcome.needsFullSave;
        return loaded;
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    connection.reset();
    return false;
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

bool DiaryFileStorage::WriteDiary(DiaryModel& model, bool incremental) {
    Poco::Data::Session& session = *connection;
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
        // A diary deleted or moved away while open gets all its days back, not just the edited ones.
        const bool inPlace = incremental && !needsFullSave && IsExistingFile(model.fileName);
        saved = inPlace ? SaveIncremental(model) : SaveFull(model);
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
    return WriteDiary(model, true);
}

// The new diary is written beside the target and replaces it only once complete, so a failed
// or interrupted save leaves the old file as it was.
bool DiaryFileStorage::SaveFull(DiaryModel& model) {
    SafeReplace replacement(FileNameToBytes(model.fileName));
    if (!replacement.Prepare()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    connection = OpenDiarySession(replacement.TemporaryPath());
    const bool written = WriteDiary(model, false);
    connection.reset();
    if (!written) return false;
    if (!replacement.Commit()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    return true;
}

}  // namespace veldrin
