#include "storage/DiaryReader.h"

#include "model/DiaryModel.h"
#include "model/ThemeColours.h"
#include "storage/DiaryFormat.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <Poco/Data/DataException.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/Logger.h>
#include <Poco/Timespan.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <malloc.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace veldrin {
namespace {

// Steps through the rows of a query on the session's own SQLite handle. The day table of a diary of
// decades holds hundreds of thousands of runs: reading them in place, without copying every run into
// the data layer's value holders first, is what keeps opening a diary fast.
class RowCursor {
public:
    explicit RowCursor(sqlite3* db) : db_(db) {}
    ~RowCursor() { sqlite3_finalize(statement_); }
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // SQLite's result code; the cursor can be used after SQLITE_OK.
    int TryPrepare(const char* sql) { return sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr); }
    void Prepare(const char* sql) { Check(TryPrepare(sql)); }
    void Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }

    bool Next() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Check(rc);
        return false;
    }
    // Valid before the column is read as anything.
    int Type(int column) const { return sqlite3_column_type(statement_, column); }
    // NULL reads as empty.
    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string_view();
    }
    long long Int64(int column) const { return sqlite3_column_int64(statement_, column); }

    // Throws the data layer's exception for an SQLite result code other than SQLITE_OK.
    void Check(int rc) const {
        if (rc != SQLITE_OK) Poco::Data::SQLite::Utility::throwException(db_, rc);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

Poco::Logger& Log() { return Poco::Logger::get("diary"); }

// ---------------------------------------------------------------- info

// 0 when the table, its columns or the row are missing: an older diary. Anything else that keeps the
// value from being read (a busy or damaged file) fails the load; read as 0 it would pass for an older
// diary and bring a wrong version notice.
int ReadInfoValue(sqlite3* db, const char* key) {
    RowCursor row(db);
    const int rc = row.TryPrepare(format::kSelectInfo);
    if (rc == SQLITE_ERROR) return 0;
    row.Check(rc);
    row.Bind(1, key);
    if (!row.Next()) return 0;
    return format::ParseInfoNumber(std::string(row.Text(0)));
}

// ---------------------------------------------------------------- themes

// Stored theme id -> its id in the model.
using ThemeIdMap = std::map<long long, int>;

struct StoredTheme {
    long long id;
    std::u16string name;
    int colour;
};

std::vector<StoredTheme> ReadStoredThemes(sqlite3* db) {
    RowCursor rows(db);
    rows.Prepare(format::kSelectThemes);
    std::vector<StoredTheme> themes;
    while (rows.Next()) {
        const long long colour = rows.Int64(2);
        const bool known = colour >= 0 && colour < kThemeColourCount;
        themes.push_back({rows.Int64(0), Utf8ToUtf16(rows.Text(1)), known ? static_cast<int>(colour) : 0});
    }
    // Ids that are not plain integers come in the query's order after the integers; the model wants
    // the order of the ids' values. A repeated id keeps its first theme.
    const auto byId = [](const StoredTheme& a, const StoredTheme& b) { return a.id < b.id; };
    const auto sameId = [](const StoredTheme& a, const StoredTheme& b) { return a.id == b.id; };
    std::stable_sort(themes.begin(), themes.end(), byId);
    themes.erase(std::unique(themes.begin(), themes.end(), sameId), themes.end());
    return themes;
}

// Theme 0 is always the plain theme: the stored theme 0, or else a new "Main text". The other stored
// themes follow from 1 in the order of their ids, so that gaps, negative ids and ids beyond 32 bits all
// end up dense and none wraps onto another.
ThemeIdMap ReadThemes(sqlite3* db, DiaryModel& model, bool& renumbered) {
    const std::vector<StoredTheme> stored = ReadStoredThemes(db);
    ThemeIdMap ids;
    const auto plain = std::find_if(stored.begin(), stored.end(), [](const StoredTheme& t) { return t.id == 0; });
    if (plain != stored.end()) {
        model.keyGroups[0] = KeyGroup{0, plain->name, plain->colour};
        ids[0] = 0;
    } else {
        model.keyGroups[0] = KeyGroup{0, ResourceString(strings::kMainTextTheme).Text(), 0};
    }
    int next = 1;
    for (const StoredTheme& theme : stored) {
        if (theme.id == 0) continue;
        renumbered = renumbered || theme.id != next;
        model.keyGroups[next] = KeyGroup{next, theme.name, theme.colour};
        ids[theme.id] = next++;
    }
    return ids;
}

// ---------------------------------------------------------------- days

// Collects the runs of one day into paragraphs: the runs of a paragraph form one row (the layout joins
// them anyway), a CR inside a run ends a paragraph there, and line feeds are dropped. Whatever the
// stored form had to give up to become rows sets `normalised`. A run of plain text (the common case,
// found in one pass over its bytes) goes into the row as it is stored, in UTF-8; only a run holding a
// paragraph end before its last byte, a line feed or damaged bytes is decoded on its way.
class DayReader {
public:
    explicit DayReader(bool& normalised) : normalised_(normalised) {}

    void Start(const DayDate& date) {
        date_ = date;
        rows_.clear();
        text_.clear();
        units_ = 0;
        runs_.clear();
    }

    void AppendRun(std::string_view utf8, int theme) {
        if (utf8.empty()) {  // NULL or empty: nothing a save would write back
            normalised_ = true;
            return;
        }
        const Utf8Scan scan = ScanUtf8(utf8);
        const bool plain = scan.stop == utf8.size();
        if (plain || (scan.stop + 1 == utf8.size() && utf8.back() == '\r')) {
            StartThemeRun(units_, theme);
            text_.append(utf8);
            units_ += scan.units + (plain ? 0 : 1);
            if (!plain) EndParagraph();
            return;
        }
        AppendDecodedRun(utf8, theme);
    }

    // The finished page. A last paragraph without its end gets one, and a day whose runs held no text
    // at all still shows as an empty day.
    DiaryPage Finish() {
        if (units_ > 0) {
            text_.push_back('\r');
            ++units_;
            normalised_ = true;
            EndParagraph();
        }
        DiaryPage page(date_);
        if (rows_.empty()) {
            page.rows.emplace_back().SetEmptyParagraph();
            normalised_ = true;
            return page;
        }
        page.rows.reserve(rows_.size());
        std::move(rows_.begin(), rows_.end(), std::back_inserter(page.rows));
        rows_.clear();
        return page;
    }

private:
    // A run with a paragraph end inside, a line feed or damaged bytes: decoded, split and cleaned, and
    // encoded again.
    void AppendDecodedRun(std::string_view utf8, int theme) {
        decoded_.clear();
        AppendUtf8AsUtf16(decoded_, utf8);
        if (HasReplacedBytes(utf8)) normalised_ = true;
        StartThemeRun(units_, theme);
        std::size_t pieceStart = 0;
        for (std::size_t i = 0; i < decoded_.size(); ++i) {
            const char16_t ch = decoded_[i];
            if (ch != kLF && ch != kCR) continue;
            AppendPiece(pieceStart, i);
            pieceStart = i + 1;
            if (ch == kLF) {
                normalised_ = true;
                continue;
            }
            text_.push_back('\r');
            ++units_;
            if (i + 1 < decoded_.size()) normalised_ = true;  // a paragraph end inside the run
            EndParagraph();
            StartThemeRun(0, theme);
        }
        AppendPiece(pieceStart, decoded_.size());
    }

    void AppendPiece(std::size_t from, std::size_t to) {
        if (to <= from) return;
        AppendUtf16AsUtf8(text_, std::u16string_view(decoded_).substr(from, to - from));
        units_ += to - from;
    }

    void StartThemeRun(std::size_t start, int theme) {
        const int at = static_cast<int>(start);
        if (!runs_.empty() && runs_.back().start == at) runs_.pop_back();
        runs_.push_back({at, theme});
    }

    void EndParagraph() {
        rows_.push_back(packer_.Pack(text_, static_cast<int>(units_), runs_));
        text_.clear();
        units_ = 0;
        runs_.clear();
    }

    // True when decoding replaced damaged bytes, rather than meeting replacement characters stored as such.
    bool HasReplacedBytes(std::string_view utf8) const {
        constexpr std::string_view kStoredReplacement = "\xEF\xBF\xBD";
        const auto decoded = static_cast<std::size_t>(std::count(decoded_.begin(), decoded_.end(), kReplacementChar));
        std::size_t stored = 0;
        for (auto at = utf8.find(kStoredReplacement); at != std::string_view::npos; at = utf8.find(kStoredReplacement, at + 3))
            ++stored;
        return decoded != stored;
    }

    bool& normalised_;
    DayDate date_;
    RowPacker packer_;
    std::vector<DiaryRow> rows_;            // the day's paragraphs so far
    std::string text_;                      // the paragraph being read, in UTF-8
    std::size_t units_ = 0;                 // its length in UTF-16 units
    std::vector<ThemeRuns::Run> runs_;      // where each stored run's theme starts in the paragraph
    std::u16string decoded_;                // a run that needs decoding
};

// Stored theme id -> model id for every run of the diary. The ids a diary uses are few and small: they
// are looked up in a table, and only others in the map.
class ThemeIdLookup {
public:
    explicit ThemeIdLookup(ThemeIdMap ids) : ids_(std::move(ids)) {
        for (const auto& [stored, id] : ids_)
            if (stored >= 0 && stored < kTableSize) {
                if (table_.size() <= static_cast<std::size_t>(stored)) table_.resize(static_cast<std::size_t>(stored) + 1, kUnknown);
                table_[static_cast<std::size_t>(stored)] = id;
            }
    }

    // An id without a theme becomes theme 0; any id that changes sets normalised.
    int Map(long long stored, bool& normalised) const {
        int id = kUnknown;
        if (stored >= 0 && static_cast<std::size_t>(stored) < table_.size()) {
            id = table_[static_cast<std::size_t>(stored)];
        } else if (stored < 0 || stored >= kTableSize) {
            const auto it = ids_.find(stored);
            if (it != ids_.end()) id = it->second;
        }
        if (id == kUnknown) id = 0;
        if (id != stored) normalised = true;
        return id;
    }

private:
    static constexpr long long kTableSize = 4096;
    static constexpr int kUnknown = -1;
    ThemeIdMap ids_;
    std::vector<int> table_;
};

enum class DayRuns { kRead, kOutOfOrder, kCancelled };

// Reads the runs a prepared query gives into pages, one page per date. In the file's own order
// (sortedByText false) it gives up at the first day key that is not text or that does not follow the
// day before in date order: such a file needs the pass sorted by the keys' text, in which equal dates
// come together and merge into one page, their runs in code order.
DayRuns ReadDayRuns(RowCursor& rows, bool sortedByText, std::vector<DiaryPage>& pages, const ThemeIdLookup& themes,
                    ReadOutcome& outcome, const std::atomic<bool>* cancel = nullptr) {
    DayReader day(outcome.normalised);
    bool inDay = false;
    std::string currentKey;
    while (rows.Next()) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return DayRuns::kCancelled;
        if (!sortedByText && rows.Type(0) != SQLITE_TEXT) return DayRuns::kOutOfOrder;
        const std::string_view key = rows.Text(0);
        if (!inDay || key != currentKey) {
            DayDate date;
            if (!ParseDayDate(key, date)) throw Poco::Data::DataException("Cannot parse day \"" + std::string(key) + "\"");
            if (inDay) pages.push_back(day.Finish());
            if (!pages.empty() && !(pages.back().date < date)) return DayRuns::kOutOfOrder;
            day.Start(date);
            inDay = true;
            currentKey = key;
        }
        day.AppendRun(rows.Text(2), themes.Map(rows.Int64(3), outcome.normalised));
    }
    if (inDay) pages.push_back(day.Finish());
    return DayRuns::kRead;
}

DayRuns ReadDayRuns(sqlite3* db, const char* sql, bool sortedByText, std::vector<DiaryPage>& pages,
                    const ThemeIdLookup& themes, ReadOutcome& outcome) {
    RowCursor rows(db);
    rows.Prepare(sql);
    return ReadDayRuns(rows, sortedByText, pages, themes, outcome);
}

void ReadDays(sqlite3* db, DiaryModel& model, const ThemeIdLookup& themes, ReadOutcome& outcome) {
    model.pages.clear();
    if (ReadDayRuns(db, format::kSelectDays, false, model.pages, themes, outcome) == DayRuns::kRead) return;
    model.pages.clear();
    outcome.normalised = true;
    outcome.needsFullSave = true;
    if (ReadDayRuns(db, format::kSelectDaysByText, true, model.pages, themes, outcome) != DayRuns::kRead)
        throw Poco::Data::DataException("Days out of order");
}

// Info values and themes; false for a password-protected diary.
bool ReadInfoAndThemes(sqlite3* db, DiaryModel& model, ThemeIdMap& ids, bool& renumbered) {
    model.keyGroups.clear();
    model.pages.clear();
    model.deletedDays.clear();
    model.version = ReadInfoValue(db, format::kVersionKey);
    if (ReadInfoValue(db, format::kPasswordKey) == 1) return false;
    ids = ReadThemes(db, model, renumbered);
    return true;
}

void MarkNormalised(DiaryModel& model, ReadOutcome& outcome, bool renumbered) {
    if (renumbered) outcome.normalised = true;
    if (outcome.normalised)
        for (DiaryPage& page : model.pages) page.modified = true;
}

// ---------------------------------------------------------------- the days in two parts

// Where a diary divides into the days read first and the rest: the key of the first of the last days
// and the date of the diary's first day. Absent (empty key) when the diary is read whole: it has no
// more days than are read first, or some key is not text (keys of other types sort before or after
// all text, so that the first and the last keys tell).
struct Division {
    std::string firstShownKey;
    DayDate firstShown;
    DayDate lastShown;
    DayDate firstDay;
    int shownDays = 0;
};

// The first key the query gives is text and a date.
bool IsTextKey(sqlite3* db, const char* sql, DayDate& date) {
    RowCursor rows(db);
    rows.Prepare(sql);
    return rows.Next() && rows.Type(0) == SQLITE_TEXT && ParseDayDate(rows.Text(0), date);
}

Division FindDivision(sqlite3* db) {
    DayDate firstDay;
    if (!IsTextKey(db, format::kSelectFirstDayKey, firstDay)) return {};
    RowCursor rows(db);
    rows.Prepare(format::kSelectDayKeysBackwards);
    std::string lastKey;
    std::string key;
    int days = 0;
    while (rows.Next()) {
        if (rows.Type(0) != SQLITE_TEXT) return {};
        if (days > 0 && rows.Text(0) == key) continue;
        if (++days > kDaysReadFirst) {
            Division division;
            if (!ParseDayDate(key, division.firstShown) || !ParseDayDate(lastKey, division.lastShown)) return {};
            division.firstShownKey = key;
            division.firstDay = firstDay;
            division.shownDays = kDaysReadFirst;
            return division;
        }
        key = rows.Text(0);
        if (days == 1) lastKey = key;
    }
    return {};
}

// Days expected before the ones read first, at the density of those.
int ExpectedDaysBefore(const Division& division) {
    const auto daysBetween = [](const DayDate& from, const DayDate& to) {
        return static_cast<int>(Poco::Timespan(to - from).days());
    };
    const int span = std::max(daysBetween(division.firstShown, division.lastShown) + 1, division.shownDays);
    const long long calendarDays = daysBetween(division.firstDay, division.firstShown);
    return static_cast<int>(std::max(1LL, calendarDays * division.shownDays / span));
}

class RestReader final : public DiaryRest {
public:
    // normalised: what the first part found, so that every page is marked when either part mended.
    RestReader(SqliteConnection connection, std::string firstShownKey, ThemeIdMap ids, bool normalised)
        : connection_(std::move(connection)), firstShownKey_(std::move(firstShownKey)), themes_(std::move(ids)) {
        outcome_.normalised = normalised;
    }

    ~RestReader() override {
        cancel_ = true;
        if (thread_.joinable()) thread_.join();
    }

    void Start() override {
        if (!thread_.joinable() && !done_) thread_ = std::thread([this] { Run(); });
    }

    bool IsDone() const override { return done_.load(std::memory_order_acquire); }

    bool WaitFor(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, timeout, [this] { return IsDone(); });
    }

    bool Take(std::vector<DiaryPage>& days, bool& normalised) override {
        if (thread_.joinable()) thread_.join();
        days = std::move(days_);
        normalised = outcome_.normalised;
        return read_;
    }

private:
    void Run() {
        bool read = false;
        try {
            read = Read();
        } catch (const Poco::Exception& e) {
            Log().error(e.displayText());
        } catch (const std::exception& e) {
            Log().error(e.what());
        }
        if (!read) days_.clear();
        connection_ = SqliteConnection();  // ends the read transaction
        // What the reading used and gave back (the database's cache, the query's buffers) goes back to
        // the system, not only to this thread's heap.
        malloc_trim(0);
        {
            const std::lock_guard lock(mutex_);
            read_ = read;
            done_.store(true, std::memory_order_release);
        }
        ended_.notify_all();
    }

    bool Read() {
        RowCursor rows(connection_.Get());
        rows.Prepare(format::kSelectDaysBefore);
        rows.Bind(1, firstShownKey_);
        const DayRuns result = ReadDayRuns(rows, false, days_, themes_, outcome_, &cancel_);
        // Within one read transaction, all keys being text, the days before the ones read first come in
        // order: anything else is a damaged file.
        if (result == DayRuns::kOutOfOrder) Log().error("Days out of order");
        return result == DayRuns::kRead;
    }

    SqliteConnection connection_;
    const std::string firstShownKey_;
    const ThemeIdLookup themes_;
    std::vector<DiaryPage> days_;
    ReadOutcome outcome_;
    bool read_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
    std::thread thread_;
};

void Execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Poco::Data::SQLite::Utility::throwException(db, rc);
}

}  // namespace

bool ReadDiary(sqlite3* db, DiaryModel& model, ReadOutcome& outcome) {
    ThemeIdMap ids;
    bool renumbered = false;
    if (!ReadInfoAndThemes(db, model, ids, renumbered)) return false;
    ReadDays(db, model, ThemeIdLookup(std::move(ids)), outcome);
    MarkNormalised(model, outcome, renumbered);
    return true;
}

bool ReadDiaryShownDaysFirst(SqliteConnection connection, DiaryModel& model, ReadOutcome& outcome) {
    sqlite3* db = connection.Get();
    // Both parts read one state of the file, whatever another program writes meanwhile.
    Execute(db, "BEGIN");
    ThemeIdMap ids;
    bool renumbered = false;
    if (!ReadInfoAndThemes(db, model, ids, renumbered)) return false;
    const Division division = FindDivision(db);
    if (division.firstShownKey.empty()) {
        ReadDays(db, model, ThemeIdLookup(std::move(ids)), outcome);
        MarkNormalised(model, outcome, renumbered);
        return true;
    }
    DayRuns shown = DayRuns::kOutOfOrder;
    {
        RowCursor rows(db);
        rows.Prepare(format::kSelectDaysFrom);
        rows.Bind(1, division.firstShownKey);
        shown = ReadDayRuns(rows, false, model.pages, ThemeIdLookup(ids), outcome);
    }
    if (shown != DayRuns::kRead) {
        ReadDays(db, model, ThemeIdLookup(std::move(ids)), outcome);
        MarkNormalised(model, outcome, renumbered);
        return true;
    }
    MarkNormalised(model, outcome, renumbered);
    // The connection goes to the rest with no statement of this thread left on it.
    auto rest = std::make_unique<RestReader>(std::move(connection), division.firstShownKey, std::move(ids),
                                             outcome.normalised);
    model.BeginRestOfLoad(std::move(rest), division.firstShown, ExpectedDaysBefore(division));
    return true;
}

}  // namespace veldrin
