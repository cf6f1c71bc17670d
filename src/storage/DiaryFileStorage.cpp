#include "storage/DiaryFileStorage.h"

#include "app/ResourceString.h"
#include "app/StringIds.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "model/ThemeColours.h"
#include "model/Utf.h"
#include "storage/DiaryFormat.h"
#include "storage/SafeReplace.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>
#include <Poco/Exception.h>
#include <Poco/Logger.h>

#include <cerrno>
#include <map>
#include <unistd.h>

using namespace Poco::Data::Keywords;

namespace veldrin {
namespace {

Poco::Logger& Log() { return Poco::Logger::get("diary"); }

void LogError(const std::string& text) { Log().error(text); }

// Old theme id -> the dense id it gets in the model.
using ThemeIdMap = std::map<int, int>;

int MapThemeId(const ThemeIdMap& ids, int stored) {
    const auto it = ids.find(stored);
    return it == ids.end() ? 0 : it->second;
}

DiaryRow MakeRow(std::u16string text, int theme) {
    DiaryRow row;
    row.SetText(std::move(text));
    row.SetKeyIds(0, -1, theme);
    return row;
}

// A stored run becomes one row, or several when a foreign file put a CR inside it; line feeds are dropped.
void AppendStoredRun(DiaryPage& page, const std::string& utf8, int theme, std::u16string& scratch) {
    scratch.clear();
    AppendUtf8AsUtf16(scratch, utf8);
    std::u16string piece;
    for (const char16_t ch : scratch) {
        if (ch == kLF) continue;
        piece.push_back(ch);
        if (ch == kCR) {
            page.rows.push_back(MakeRow(std::move(piece), theme));
            piece.clear();
        }
    }
    if (!piece.empty()) page.rows.push_back(MakeRow(std::move(piece), theme));
}

void FinishPage(DiaryModel& model, DiaryPage& page) {
    if (page.rows.empty()) page.rows.emplace_back().SetEmptyParagraph();
    model.pages.push_back(std::move(page));
}

}  // namespace

void RegisterSqliteConnector() {
    static const bool registered = [] {
        Poco::Data::SQLite::Connector::registerConnector();
        return true;
    }();
    (void)registered;
}

DiaryFileStorage::DiaryFileStorage() { RegisterSqliteConnector(); }

DiaryFileStorage::~DiaryFileStorage() { connection.reset(); }

bool DiaryFileStorage::Lock(DiaryModel& model) {
    Log().debug("DiaryFileStorage::Lock");
    if (locked) {
        Unlock();
        if (locked) return false;
    }
    lockFileName = model.fileName + u".lck";
    if (!lockHandle.Acquire(Utf16ToUtf8(lockFileName))) return false;
    locked = true;
    return true;
}

bool DiaryFileStorage::Unlock() {
    if (!locked) return false;
    lockHandle.Release();
    locked = false;
    return true;
}

bool DiaryFileStorage::IsLocked() const { return locked; }

bool DiaryFileStorage::Close() {
    Unlock();
    return true;
}

// ---------------------------------------------------------------- loading

namespace {

int ReadInfoValue(Poco::Data::Session& session, std::string key) {
    try {
        std::string value;
        session << format::kSelectInfo, use(key), into(value), now;
        return format::ParseInfoNumber(value);
    } catch (const Poco::Exception&) {
        return 0;  // a missing row or table is an older diary, not an error
    }
}

bool ReadThemes(Poco::Data::Session& session, DiaryModel& model, ThemeIdMap& ids) {
    try {
        std::vector<int> keyids, colours;
        std::vector<std::string> names;
        session << format::kSelectThemes, into(keyids), into(names), into(colours), now;
        int next = 0;
        for (std::size_t i = 0; i < keyids.size(); ++i) {
            if (!ids.emplace(keyids[i], next).second) continue;
            const int colour = IsValidColourIndex(colours[i]) ? colours[i] : 0;
            model.keyGroups[next] = KeyGroup{next, Utf8ToUtf16(names[i]), colour};
            ++next;
        }
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
    if (model.keyGroups.empty())
        model.keyGroups[0] = KeyGroup{0, ResourceString(strings::kMainTextTheme).Text(), 0};
    return true;
}

bool ReadDays(Poco::Data::Session& session, DiaryModel& model, const ThemeIdMap& ids) {
    try {
        format::RunRows rows;
        session << format::kSelectDays, into(rows.curday), into(rows.code), into(rows.strdata), into(rows.keyid),
            now;
        model.pages.reserve(rows.size() / 4 + 1);
        DiaryPage page;
        bool filling = false;
        const std::string* currentDay = nullptr;
        std::u16string scratch;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!filling || rows.curday[i] != *currentDay) {
                DayDate date;
                if (!ParseDayDate(rows.curday[i], date)) {
                    LogError("Cannot parse day \"" + rows.curday[i] + "\"");
                    return false;
                }
                if (filling) FinishPage(model, page);
                page = DiaryPage(date);
                filling = true;
                currentDay = &rows.curday[i];
            }
            AppendStoredRun(page, rows.strdata[i], MapThemeId(ids, rows.keyid[i]), scratch);
        }
        if (filling) FinishPage(model, page);
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
        return false;
    }
    return true;
}

}  // namespace

bool DiaryFileStorage::Load(DiaryModel& model) {
    Log().debug("DiaryFileStorage::Load");
    connection.reset();
    try {
        // The connector would create a missing file; loading never creates anything.
        if (!IsExistingFile(model.fileName)) {
            LogError("Diary file not found: " + Utf16ToUtf8(model.fileName));
            return false;
        }
        connection = std::make_unique<Poco::Data::Session>("SQLite", Utf16ToUtf8(model.fileName));
        const bool loaded = LoadContent(model);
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

bool DiaryFileStorage::LoadContent(DiaryModel& model) {
    model.keyGroups.clear();
    model.pages.clear();
    model.deletedDays.clear();
    model.version = ReadInfoValue(*connection, format::kVersionKey);
    if (ReadInfoValue(*connection, format::kPasswordKey) == 1) return false;
    ThemeIdMap ids;
    return ReadThemes(*connection, model, ids) && ReadDays(*connection, model, ids);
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
        saved = incremental && IsExistingFile(model.fileName) ? SaveIncremental(model) : SaveFull(model);
    } catch (const Poco::Exception& e) {
        LogError(e.displayText());
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    connection.reset();
    return saved;
}

bool DiaryFileStorage::SaveIncremental(DiaryModel& model) {
    connection = std::make_unique<Poco::Data::Session>("SQLite", Utf16ToUtf8(model.fileName));
    return WriteDiary(model, true);
}

// The new diary is written beside the target and replaces it only once complete, so a failed
// or interrupted save leaves the old file as it was.
bool DiaryFileStorage::SaveFull(DiaryModel& model) {
    SafeReplace replacement(Utf16ToUtf8(model.fileName));
    if (!replacement.Prepare()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    connection = std::make_unique<Poco::Data::Session>("SQLite", replacement.TemporaryPath());
    const bool written = WriteDiary(model, false);
    connection.reset();
    if (!written) return false;
    if (!replacement.Commit()) throw Poco::FileException(replacement.FailureText(), replacement.ErrorCode());
    return true;
}

}  // namespace veldrin
