#include "storage/DiaryFileStorage.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "model/ThemeColours.h"
#include "text/Utf.h"
#include "storage/DiaryFormat.h"
#include "storage/SafeReplace.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>
#include <Poco/Exception.h>
#include <Poco/Logger.h>

#include <cerrno>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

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

// Collects the runs of one day into paragraphs: the runs of a paragraph form one row (the layout
// joins them anyway), a CR inside a foreign run ends a paragraph, and line feeds are dropped.
class DayReader {
public:
    explicit DayReader(const DayDate& date) : page_(date) {}

    void AppendRun(std::string_view utf8, int theme) {
        const std::size_t start = text_.size();
        AppendUtf8AsUtf16(text_, utf8);
        const std::size_t special = FindLineBreak(start);
        if (special == text_.size() || (special + 1 == text_.size() && text_[special] == kCR)) {
            StartThemeRun(start, theme);
            if (special < text_.size()) EndParagraph();
            return;
        }
        const std::u16string decoded = text_.substr(start);
        text_.resize(start);
        StartThemeRun(start, theme);
        for (const char16_t ch : decoded) {
            if (ch == kLF) continue;
            text_.push_back(ch);
            if (ch == kCR) {
                EndParagraph();
                StartThemeRun(0, theme);
            }
        }
    }

    // The finished page; a day whose runs held no text at all still shows as an empty day.
    DiaryPage Finish() {
        if (!text_.empty()) EndParagraph();
        if (page_.rows.empty()) page_.rows.emplace_back().SetEmptyParagraph();
        return std::move(page_);
    }

private:
    struct ThemeRun {
        std::size_t start;
        int theme;
    };

    void StartThemeRun(std::size_t start, int theme) { runs_.push_back({start, theme}); }

    void EndParagraph() {
        std::vector<int> keyIds;
        keyIds.reserve(text_.size());
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].start : text_.size();
            keyIds.insert(keyIds.end(), end - runs_[r].start, runs_[r].theme);
        }
        // An exact-size copy: the accumulator keeps its room for the next paragraph.
        page_.rows.emplace_back(text_, std::move(keyIds));
        text_.clear();
        runs_.clear();
    }

    std::size_t FindLineBreak(std::size_t from) const {
        for (std::size_t i = from; i < text_.size(); ++i)
            if (text_[i] == kCR || text_[i] == kLF) return i;
        return text_.size();
    }

    DiaryPage page_;
    std::u16string text_;
    std::vector<ThemeRun> runs_;  // where each stored run's theme starts in text_
};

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
    if (!lockHandle->Acquire(Utf16ToUtf8(lockFileName))) return false;
    locked = true;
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

// Steps through the rows of a query on the session's own SQLite handle. The day table of a diary of
// decades holds hundreds of thousands of runs: reading them in place, without copying every run into
// the data layer's value holders first, is what keeps opening a diary fast.
class RowCursor {
public:
    RowCursor(Poco::Data::Session& session, const char* sql) : db_(Poco::Data::SQLite::Utility::dbHandle(session)) {
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr);
        if (rc != SQLITE_OK) Poco::Data::SQLite::Utility::throwException(db_, rc);
    }
    ~RowCursor() { sqlite3_finalize(statement_); }
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    bool Next() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Poco::Data::SQLite::Utility::throwException(db_, rc);
        return false;
    }
    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string_view();
    }
    int Int(int column) const { return sqlite3_column_int(statement_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

bool ReadDays(Poco::Data::Session& session, DiaryModel& model, const ThemeIdMap& ids) {
    try {
        RowCursor rows(session, format::kSelectDays);
        std::optional<DayReader> day;
        std::string currentDay;
        while (rows.Next()) {
            const std::string_view curday = rows.Text(0);
            if (!day || curday != currentDay) {
                DayDate date;
                if (!ParseDayDate(curday, date)) {
                    LogError("Cannot parse day \"" + std::string(curday) + "\"");
                    return false;
                }
                if (day) model.pages.push_back(day->Finish());
                day.emplace(date);
                currentDay = curday;
            }
            day->AppendRun(rows.Text(2), MapThemeId(ids, rows.Int(3)));
        }
        if (day) model.pages.push_back(day->Finish());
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
