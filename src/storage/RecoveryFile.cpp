/*
 * Stores the unsaved days of a diary in a recovery file, an SQLite database with the diary's own
 * tables plus a table of day states, and brings them back into a model. TakeRecoverySnapshot
 * copies what differs from the saved diary; WriteRecoveryFile makes a whole file from it, and
 * UpdateRecoveryFile changes only the days that differ from the snapshot written before. With an
 * encryption key the file is always made whole. ReadRecoveryFile turns a file back into a
 * snapshot, which RestoreRecovery lays over the loaded diary. The snapshots share unchanged days
 * by pointer, which makes both the copying and the comparing cheap.
 */
#include "storage/RecoveryFile.h"

#include "model/DiaryModel.h"
#include "storage/DiaryFileStorage.h"
#include "storage/DiaryFormat.h"
#include "storage/DiaryReader.h"
#include "storage/EncryptedDiaryFile.h"
#include "storage/FileAccess.h"
#include "storage/InstanceFiles.h"
#include "text/Utf.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

constexpr const char* kCreateRecoveryDays =
    "CREATE TABLE IF NOT EXISTS RecoveryDays (curday VARCHAR(10), state INTEGER, PRIMARY KEY(curday ASC))";
// With curday as the primary key, OR IGNORE lets the first state of a date stand. WriteDayStates
// relies on this when a date is both changed and erased.
constexpr const char* kInsertRecoveryDay = "INSERT OR IGNORE INTO RecoveryDays (curday, state) VALUES(?, ?)";
constexpr const char* kSelectRecoveryDays = "SELECT curday, state FROM RecoveryDays";
// UpdateContent repeats these three keys as literals in its DELETE statement; they have to change
// together.
constexpr const char* kRecoveryOfKey = "recoveryof";
constexpr const char* kRecoveryPidKey = "recoverypid";
constexpr const char* kRecoveryTimeKey = "recoverytime";
// These values are stored in the files, and UpdateContent has the 2 written out in its SQL.
constexpr int kChangedDay = 1;
constexpr int kErasedDay = 2;

struct DatabaseCloser {
    // sqlite3_close refuses while statements are unfinalized, so each Statement has to be gone
    // before its Database is.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Runs statements on one connection and remembers the first failure.
class Writer {
public:
    explicit Writer(sqlite3* db) : db_(db) {}

    // After a failure nothing more is run, so callers can issue a whole sequence and look at Ok
    // once at the end.
    bool Exec(const char* sql) {
        if (!ok_) return false;
        return Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
    }

    // Prepares sql for repeated use; values are bound in order by Row.
    Statement Prepare(const char* sql) {
        // Stays null when an earlier step or the preparation failed; Row then returns false
        // without touching it.
        sqlite3_stmt* statement = nullptr;
        if (ok_) Check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    template <typename... Values>
    bool Row(const Statement& statement, const Values&... values) {
        if (!ok_ || !statement) return false;
        // SQLite accepts new bindings on a statement that was stepped only after a reset.
        sqlite3_reset(statement.get());
        int index = 0;
        (Bind(statement.get(), ++index, values), ...);
        const int rc = sqlite3_step(statement.get());
        // Only statements that return no rows fit here: SQLITE_ROW would count as a failure.
        return Check(rc == SQLITE_DONE ? SQLITE_OK : rc);
    }

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    sqlite3* Db() const { return db_; }

private:
    void Bind(sqlite3_stmt* statement, int index, int value) { sqlite3_bind_int(statement, index, value); }
    void Bind(sqlite3_stmt* statement, int index, long long value) { sqlite3_bind_int64(statement, index, value); }
    void Bind(sqlite3_stmt* statement, int index, const char* value) { Bind(statement, index, std::string(value)); }
    void Bind(sqlite3_stmt* statement, int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the const char* overload passes a
        // temporary string that is gone before the statement is stepped.
        sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    bool Check(int rc) {
        // The message is taken at the first failure, since later calls on the connection would
        // replace it.
        if (rc == SQLITE_OK || !ok_) return ok_;
        ok_ = false;
        error_ = sqlite3_errmsg(db_);
        return false;
    }

    sqlite3* db_;
    bool ok_ = true;
    std::string error_;
};

constexpr std::size_t kRunsBetweenCancelChecks = 256;

void WriteThemes(Writer& writer, const RecoverySnapshot& snapshot) {
    const Statement theme = writer.Prepare(format::kInsertTheme);
    for (const auto& [id, group] : snapshot.keyGroups) writer.Row(theme, id, Utf16ToUtf8(group.name), group.colour);
}

// The days' text as runs of the Diary table; false when cancelled.
bool WriteDays(Writer& writer, const std::vector<const RecoveryDay*>& days, const std::atomic<bool>* cancel) {
    format::RunRows runs;
    for (const RecoveryDay* day : days) format::AppendPageRuns(day->ToPage(), runs);
    const Statement run = writer.Prepare(format::kInsertRun);
    for (std::size_t i = 0; i < runs.size() && writer.Ok(); ++i) {
        // With 600 runs the flag is looked at before runs 0, 256 and 512. True is returned after a
        // failed write too; that failure shows in writer.Ok().
        if (cancel != nullptr && i % kRunsBetweenCancelChecks == 0 && cancel->load()) return false;
        writer.Row(run, runs.curday[i], runs.code[i], runs.strdata[i], runs.keyid[i]);
    }
    return true;
}

// Changed days first: a day erased and written again is a changed day.
void WriteDayStates(Writer& writer, const std::vector<const RecoveryDay*>& changed, const std::set<DayDate>& erased) {
    const Statement state = writer.Prepare(kInsertRecoveryDay);
    for (const RecoveryDay* day : changed) writer.Row(state, FormatDayDate(day->date), kChangedDay);
    for (const DayDate& date : erased) writer.Row(state, FormatDayDate(date), kErasedDay);
}

void WriteInfo(Writer& writer, const RecoverySnapshot& snapshot) {
    const Statement info = writer.Prepare(format::kInsertInfo);
    // The path as the system takes it, byte for byte: a name that is not UTF-8 must still find its diary.
    writer.Row(info, std::string(kRecoveryOfKey), FileNameToBytes(snapshot.diaryFileName));
    writer.Row(info, std::string(kRecoveryPidKey), std::to_string(snapshot.writerPid));
    writer.Row(info, std::string(kRecoveryTimeKey), std::to_string(snapshot.takenAt));
}

// The pointers borrow from the snapshot's shared days, so the snapshot has to outlive the list.
std::vector<const RecoveryDay*> AllDays(const RecoverySnapshot& snapshot) {
    std::vector<const RecoveryDay*> days;
    for (const auto& day : snapshot.days) days.push_back(day.get());
    return days;
}

// Ends the transaction. After a cancel the caller has still written its remaining rows, and the
// rollback drops them with the rest. Without a cancel, COMMIT runs only if every step before it
// succeeded.
bool Finish(Writer& writer, bool completed, std::string& error) {
    if (!completed) {
        writer.Exec("ROLLBACK");
        error = "cancelled";
        return false;
    }
    writer.Exec("COMMIT");
    if (!writer.Ok()) {
        error = writer.Error();
        // Goes past the writer, which runs nothing more once it has failed.
        sqlite3_exec(writer.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return writer.Ok();
}

bool WriteContent(sqlite3* db, const RecoverySnapshot& snapshot, std::string& error,
                  const std::atomic<bool>* cancel) {
    Writer writer(db);
    // A fresh file renamed into place once complete needs no journal of its own.
    writer.Exec("PRAGMA journal_mode=OFF");
    // Without a journal a failed or cancelled write cannot be undone in the file itself, so the
    // target must be one that the caller throws away on failure: a temporary file or a database in
    // memory.
    writer.Exec("PRAGMA synchronous=OFF");
    writer.Exec(format::kCreateDiary);
    writer.Exec(format::kCreateKeyGroups);
    writer.Exec(format::kCreateDiaryInfo);
    writer.Exec(kCreateRecoveryDays);
    writer.Exec("BEGIN");
    WriteThemes(writer, snapshot);
    const std::vector<const RecoveryDay*> days = AllDays(snapshot);
    const bool completed = WriteDays(writer, days, cancel);
    WriteDayStates(writer, days, snapshot.deletedDays);
    const Statement version = writer.Prepare(format::kInsertInfo);
    writer.Row(version, std::string(format::kVersionKey), std::string(format::kVersionValue));
    WriteInfo(writer, snapshot);
    return Finish(writer, completed, error);
}

// In place, with SQLite's journal: a write cut short by a crash is rolled back when the file is next read.
bool UpdateContent(sqlite3* db, const RecoverySnapshot& written, const RecoverySnapshot& snapshot,
                   std::string& error, const std::atomic<bool>* cancel) {
    // Compares the two snapshots by date. If 3, 4 and 5 May were written and the new snapshot
    // holds the same 3 May, another 4 May and a new 6 May, then 4 and 6 May are written, while the
    // rows of 4, 6 and 5 May are removed; 5 May is what stays in this map. The file must really
    // hold the written snapshot, or rows of other days would stay unnoticed.
    std::map<DayDate, const RecoveryDay*> before;
    for (const auto& day : written.days) before[day->date] = day.get();
    std::vector<const RecoveryDay*> changed;
    std::vector<DayDate> outdated;  // days whose rows go: changed ones and those no longer changed
    for (const auto& day : snapshot.days) {
        const auto it = before.find(day->date);
        // The pointer test comes first: a day that TakeRecoverySnapshot took over from the earlier
        // snapshot is the same object, and its text need not be compared.
        if (it == before.end() || (it->second != day.get() && !(*it->second == *day))) {
            changed.push_back(day.get());
            outdated.push_back(day->date);
        }
        if (it != before.end()) before.erase(it);
    }
    for (const auto& [date, day] : before) outdated.push_back(date);

    Writer writer(db);
    // Takes the write lock at once, so a busy file is met here and not halfway through the
    // changes.
    writer.Exec("BEGIN IMMEDIATE");
    const Statement removeDay = writer.Prepare(format::kDeleteDay);
    const Statement removeState = writer.Prepare("DELETE FROM RecoveryDays WHERE curday = ?");
    for (const DayDate& date : outdated) {
        writer.Row(removeDay, FormatDayDate(date));
        writer.Row(removeState, FormatDayDate(date));
    }
    // Erased days are written anew from the snapshot, so one that is no longer erased disappears.
    // An unchanged day keeps its row with state 1, and the insert of an erased state for the same
    // date is ignored.
    writer.Exec("DELETE FROM RecoveryDays WHERE state = 2");
    const bool completed = WriteDays(writer, changed, cancel);
    WriteDayStates(writer, changed, snapshot.deletedDays);
    writer.Exec(format::kDeleteThemes);
    WriteThemes(writer, snapshot);
    // Only the recovery's own entries are replaced; the format version written with the file
    // stays.
    writer.Exec("DELETE FROM DiaryInfo WHERE keyid IN ('recoveryof', 'recoverypid', 'recoverytime')");
    WriteInfo(writer, snapshot);
    return Finish(writer, completed, error);
}

// "/x/a.db" gives "/x", "/a.db" gives "/", and a bare "a.db" gives ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    // For "/x/a.db" the name is "/x/.a.db.tmp-" and six random characters. Being in the target's
    // folder keeps the later rename within one file system, where it replaces the target in one
    // step. On failure Path() is empty and errno tells why.
    explicit TemporaryFile(const std::string& target) {
        const auto slash = target.rfind('/');
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        std::string path;
        const int fd = CreateNotedTemporary(FolderOf(target) + "/." + name + ".tmp-", path);  // mode 0600
        if (fd >= 0) {
            // Only the name is needed: SQLite opens the file itself and takes an empty file as an
            // empty database.
            close(fd);
            path_ = path;
        }
    }
    ~TemporaryFile() {
        if (path_.empty()) return;
        // Removed first and forgotten second, so a kill in between leaves at most an entry for a
        // file that has gone.
        unlink(path_.c_str());
        ForgetInstanceFile(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    // Renamed into place: the file is the recovery now.
    void Keep() {
        ForgetInstanceFile(path_);
        path_.clear();
    }

private:
    std::string path_;
};

// Reads errno, so it has to be called right after the call that failed.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The recovery rows of a file read as a diary: the days it speaks for and the DiaryInfo values.
struct RecoveryRows {
    std::vector<std::pair<DayDate, int>> days;
    std::map<std::string, std::string> info;
};

bool ReadRecoveryRowsFrom(sqlite3* db, RecoveryRows& rows);

bool ReadRecoveryRows(const std::string& path, RecoveryRows& rows) {
    sqlite3* raw = nullptr;
    // Read-write, without creating: SQLite rolls back an update that a crash cut short.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before rc is looked at, because SQLite usually hands out a connection even when
    // opening fails, and that one must be closed too.
    const Database db(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(db.get(), 1000);
    return ReadRecoveryRowsFrom(db.get(), rows);
}

bool ReadRecoveryRowsFrom(sqlite3* db, RecoveryRows& rows) {
    sqlite3_stmt* raw_statement = nullptr;
    // Fails for a database without the RecoveryDays table, which tells an ordinary diary from a
    // recovery.
    if (sqlite3_prepare_v2(db, kSelectRecoveryDays, -1, &raw_statement, nullptr) != SQLITE_OK) return false;
    Statement days(raw_statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(days.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(days.get(), 0));
        DayDate date;
        // The text belongs to SQLite and lasts only until the next step, so it is parsed at once.
        // A row whose date cannot be parsed is passed over.
        if (text != nullptr && ParseDayDate(text, date)) rows.days.emplace_back(date, sqlite3_column_int(days.get(), 1));
    }
    if (step != SQLITE_DONE) return false;
    raw_statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT keyid, strval FROM DiaryInfo", -1, &raw_statement, nullptr) != SQLITE_OK)
        return false;
    Statement info(raw_statement);
    while ((step = sqlite3_step(info.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        if (key != nullptr) rows.info[key] = value != nullptr ? value : "";
    }
    // A loop that ended for any reason but SQLITE_DONE has read only part of the rows. Without the
    // entry that names the diary the file does not count as a recovery.
    return step == SQLITE_DONE && rows.info.count(kRecoveryOfKey) == 1;
}

// Text that is empty, is not a number or overflows gives 0, so a damaged entry does not make the
// whole recovery unreadable.
long long ParseNumber(const std::string& text) {
    try {
        return text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The page of model with date, inserted when missing.
DiaryPage& PageOfDate(DiaryModel& model, const DayDate& date) {
    model.AddPage(date);
    return model.GetPage(model.FindPageIndex(date));
}

void EraseDay(DiaryModel& model, const DayDate& date) {
    const auto it = std::find_if(model.pages.begin(), model.pages.end(),
                                 [&](const DiaryPage& page) { return page.date == date; });
    if (it != model.pages.end()) model.pages.erase(it);
}

void TakeSnapshotFrom(RecoveryRows& rows, DiaryModel& content, RecoverySnapshot& snapshot) {
    snapshot = RecoverySnapshot{};
    snapshot.diaryFileName = FileNameFromBytes(rows.info[kRecoveryOfKey]);
    // A missing key reads as empty text here and becomes 0; this lookup inserts it, which is why
    // rows is not const.
    snapshot.writerPid = static_cast<int>(ParseNumber(rows.info[kRecoveryPidKey]));
    snapshot.takenAt = ParseNumber(rows.info[kRecoveryTimeKey]);
    snapshot.keyGroups = std::move(content.keyGroups);
    // A changed day that ended up empty has no text in the file: it comes back as an empty day.
    for (const auto& [date, state] : rows.days) {
        if (state == kErasedDay) snapshot.deletedDays.insert(date);
        else if (state == kChangedDay) content.AddPage(date);
    }
    for (const DiaryPage& page : content.pages) {
        // A day that has a page is not an erased one, whatever its state says.
        snapshot.deletedDays.erase(page.date);
        RecoveryDay day = RecoveryDay::Of(page);
        day.rows = 0;  // rows of a model that is gone
        snapshot.days.push_back(std::make_shared<const RecoveryDay>(std::move(day)));
    }
}

// Made in memory and written sealed with the diary's key: no plain byte of it reaches the disk.
bool WriteEncryptedRecoveryFile(const std::string& path, const RecoverySnapshot& snapshot, std::string& error,
                                const std::atomic<bool>* cancel) {
    // Declared outside the block so that the bytes outlast the connection, which is closed before
    // they are sealed.
    SecretBytes database;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const Database db(raw);
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db.get()) : "cannot open a database in memory";
            return false;
        }
        if (!WriteContent(db.get(), snapshot, error, cancel)) return false;
        database = DatabaseBytes(db.get());
    }
    if (database.Empty()) {
        error = "cannot take the database out of memory";
        return false;
    }
    // Dereferences the key, so this function may be called only for a snapshot that has
    // encryptWith set.
    return WriteEncryptedFile(path, container::Bytes(database.Data(), database.Size()), *snapshot.encryptWith, error);
}

// The decrypted database goes after the connection that reads it in place.
bool ReadEncryptedRecoveryFile(const std::string& path, const DiaryKey& key, RecoverySnapshot& snapshot) {
    // Declared before db and therefore destroyed after it, as the attached database reads from
    // this memory.
    DecryptedDiary decrypted = DecryptDiaryFile(path, key);
    if (decrypted.status != DecryptedDiary::Status::Opened) return false;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Database db(raw);
    if (rc != SQLITE_OK || !AttachForReading(db.get(), decrypted.database)) return false;
    RecoveryRows rows;
    if (!ReadRecoveryRowsFrom(db.get(), rows)) return false;
    DiaryModel content(nullptr);
    // A damaged database may make the reader throw; that counts as unreadable, and the caller's
    // snapshot is still untouched at this point.
    try {
        ReadOutcome outcome;
        if (!ReadDiary(db.get(), content, outcome)) return false;
    } catch (const std::exception&) {
        return false;
    }
    TakeSnapshotFrom(rows, content, snapshot);
    return true;
}

}  // namespace

// Joins the rows into one text and notes a run only where the theme changes, across row borders
// too. "ab\r" in theme 0 followed by "cde" with its last letter in theme 7 gives the runs (0, 0)
// and (5, 7): the second row starts at offset 3 and the letter stands at 2 within it.
RecoveryDay RecoveryDay::Of(const DiaryPage& page) {
    RecoveryDay day;
    day.date = page.date;
    day.rows = page.RowsSignature();
    std::size_t length = 0;
    for (const DiaryRow& row : page.rows) length += static_cast<std::size_t>(row.TextLength());
    day.text.reserve(length);
    for (const DiaryRow& row : page.rows) {
        // Taken before the row's text is appended: it is where this row starts in the joined text.
        const int offset = static_cast<int>(day.text.size());
        row.AppendTextTo(day.text);
        row.ForEachRun([&](int start, int, int theme) {
            if (day.runs.empty() || day.runs.back().second != theme) day.runs.emplace_back(offset + start, theme);
        });
    }
    return day;
}

// The reverse of Of: cuts the text after each kCR, which stays with its row, and spreads the runs
// to one theme per character. With "ab\rcde" and the runs (0, 0) and (5, 7), the rows get the
// themes 0 0 0 and 0 0 7. The run index only moves forward over the whole text, so the runs must
// be in ascending order.
DiaryPage RecoveryDay::ToPage() const {
    DiaryPage page(date);
    std::size_t run = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find(kCR, start);
        const std::size_t end = cr == std::u16string::npos ? text.size() : cr + 1;
        std::vector<int> themes(end - start);
        for (std::size_t i = start; i < end; ++i) {
            while (run + 1 < runs.size() && static_cast<std::size_t>(runs[run + 1].first) <= i) ++run;
            // Text without runs gets theme 0.
            themes[i - start] = runs.empty() ? 0 : runs[run].second;
        }
        page.rows.emplace_back(text.substr(start, end - start), std::move(themes));
        start = end;
    }
    // An empty day still needs one row, and the loop above makes none for it.
    if (page.rows.empty()) page.rows.emplace_back().SetEmptyParagraph();
    return page;
}

RecoverySnapshot TakeRecoverySnapshot(const DiaryModel& model, const RecoverySnapshot* previous) {
    RecoverySnapshot snapshot;
    if (model.hasFileName) snapshot.diaryFileName = model.fileName;
    snapshot.deletedDays = model.deletedDays;
    snapshot.keyGroups = model.keyGroups;
    snapshot.takenAt = static_cast<std::int64_t>(std::time(nullptr));
    snapshot.writerPid = static_cast<int>(getpid());
    // Both lists are in date order: one walk through the earlier days finds each day's earlier copy.
    const RecoveryDays none;
    const RecoveryDays& earlier = previous != nullptr ? previous->days : none;
    auto candidate = earlier.begin();
    for (const DiaryPage& page : model.pages) {
        if (!page.modified) continue;
        const std::uint64_t rows = page.RowsSignature();
        // A page can be marked modified and yet be back at its saved rows; it needs no recovery.
        if (rows == page.savedRows) continue;  // what the file holds
        while (candidate != earlier.end() && (*candidate)->date < page.date) ++candidate;
        // The earlier copy is shared when its signature is still the page's. A day read from a
        // file has the signature 0, so that it is copied afresh from the model.
        if (candidate != earlier.end() && (*candidate)->date == page.date && (*candidate)->rows == rows)
            snapshot.days.push_back(*candidate);
        else
            snapshot.days.push_back(std::make_shared<const RecoveryDay>(RecoveryDay::Of(page)));
    }
    return snapshot;
}

bool WriteRecoveryFile(const std::string& path, const RecoverySnapshot& snapshot, std::string& error,
                       const std::atomic<bool>* cancel) {
    if (snapshot.encryptWith) return WriteEncryptedRecoveryFile(path, snapshot, error, cancel);
    // Each early return below leaves the file at path as it was, and this object's destructor
    // removes the unfinished one.
    TemporaryFile temporary(path);
    if (temporary.Path().empty()) {
        error = ErrnoText("cannot create a file beside it");
        return false;
    }
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temporary.Path().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        const Database db(raw);
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db.get()) : "cannot open the database";
            return false;
        }
        if (!WriteContent(db.get(), snapshot, error, cancel)) return false;
    }
    // The connection is closed by now. The writing ran with synchronous off, so this flush has to
    // come before the rename, or a power cut could leave the new name on incomplete content.
    if (!SyncPath(temporary.Path(), O_RDONLY)) {
        error = ErrnoText("cannot flush the file");
        return false;
    }
    if (rename(temporary.Path().c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot rename the file into place");
        return false;
    }
    temporary.Keep();
    // Flushes the folder's entry for the new name. The result is not looked at, as the complete
    // file is already in place.
    SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);
    return true;
}

bool UpdateRecoveryFile(const std::string& path, const RecoverySnapshot& written, const RecoverySnapshot& snapshot,
                        std::string& error, const std::atomic<bool>* cancel) {
    // An encrypted file cannot be changed in place: it is sealed whole.
    if (snapshot.encryptWith || written.encryptWith) return WriteRecoveryFile(path, snapshot, error, cancel);
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error; creating one would give an empty
    // database without the tables that the update expects.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Database db(raw);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db.get()) : "cannot open the database";
        return false;
    }
    // Waits up to a second for another connection's lock before giving up.
    sqlite3_busy_timeout(db.get(), 1000);
    return UpdateContent(db.get(), written, snapshot, error, cancel);
}

bool ReadRecoveryFile(const std::string& path, RecoverySnapshot& snapshot, const DiaryKey* key) {
    if (IsEncryptedDiaryFile(path)) return key != nullptr && ReadEncryptedRecoveryFile(path, *key, snapshot);
    RecoveryRows rows;
    // Comes before the load: the read-write open lets SQLite roll back an interrupted update, and
    // a file that is no recovery is turned away before its text is read.
    if (!ReadRecoveryRows(path, rows)) return false;
    DiaryModel content(std::make_unique<DiaryFileStorage>());
    content.SetFileName(FileNameFromBytes(path));
    if (!content.Storage().Load(content)) return false;
    TakeSnapshotFrom(rows, content, snapshot);
    return true;
}


void RestoreRecovery(DiaryModel& model, const RecoverySnapshot& recovered) {
    model.EnsureFullyLoaded();
    // A recovery without themes leaves the model's own in place; otherwise its themes replace them
    // as a whole.
    const bool themesChanged = !recovered.keyGroups.empty() && recovered.keyGroups != model.keyGroups;
    if (themesChanged) model.keyGroups = recovered.keyGroups;
    // Erased days go first, so a date that is both erased and changed ends up with its recovered
    // text.
    for (const DayDate& erased : recovered.deletedDays) {
        EraseDay(model, erased);
        model.deletedDays.insert(erased);
    }
    for (const auto& day : recovered.days) {
        DiaryPage& target = PageOfDate(model, day->date);
        target.rows = day->ToPage().rows;
        target.formattedWidth = 0;
        // The recovered text is not in the diary file yet, so the day has to count as changed.
        target.modified = true;
    }
    // Goes over all pages, not just the recovered ones: replaced themes may lack an id that other
    // pages use. If only themes 1 and 2 are left, text in theme 9 falls back to 0.
    for (DiaryPage& page : model.pages)
        for (DiaryRow& row : page.rows)
            row.RemapKeyIds([&](int theme) { return model.keyGroups.count(theme) ? theme : 0; });
    // Erasing may have taken the last page; the model is left with at least one.
    if (model.pages.empty()) model.AddPage(Today());
    if (themesChanged) model.MarkAllModified();
    model.modified = true;
}

}  // namespace veldrin
