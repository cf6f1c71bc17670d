#include "storage/DiaryReader.h"

#include "model/DiaryModel.h"
#include "model/ThemeColours.h"
#include "storage/DiaryFormat.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <Poco/Data/DataException.h>
#include <Poco/Data/SQLite/Utility.h>

#include <algorithm>
#include <map>
#include <iterator>
#include <sqlite3.h>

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
    void Bind(int index, const char* text) { Check(sqlite3_bind_text(statement_, index, text, -1, SQLITE_STATIC)); }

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
// stored form had to give up to become rows sets `normalised`. The text goes straight into the rows'
// own form, and the room for a day is kept for the next one.
class DayReader {
public:
    explicit DayReader(bool& normalised) : normalised_(normalised) {}

    void Start(const DayDate& date) {
        date_ = date;
        rows_.clear();
        text_.clear();
        runs_.clear();
    }

    void AppendRun(std::string_view utf8, int theme) {
        if (utf8.empty()) {  // NULL or empty: nothing a save would write back
            normalised_ = true;
            return;
        }
        const std::size_t start = text_.size();
        AppendUtf8AsUtf16(text_, utf8);
        const std::size_t special = FindSpecial(start);
        if (special == text_.size() || (special + 1 == text_.size() && text_[special] == kCR)) {
            StartThemeRun(start, theme);
            if (special < text_.size()) EndParagraph();
            return;
        }
        if (HasReplacedBytes(start, utf8)) normalised_ = true;
        const std::u16string decoded = text_.substr(start);
        text_.resize(start);
        StartThemeRun(start, theme);
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            const char16_t ch = decoded[i];
            if (ch == kLF) {
                normalised_ = true;
                continue;
            }
            text_.push_back(ch);
            if (ch != kCR) continue;
            if (i + 1 < decoded.size()) normalised_ = true;  // a paragraph end inside the run
            EndParagraph();
            StartThemeRun(0, theme);
        }
    }

    // The finished page. A last paragraph without its end gets one, and a day whose runs held no text
    // at all still shows as an empty day.
    DiaryPage Finish() {
        if (!text_.empty()) {
            text_.push_back(kCR);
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
    void StartThemeRun(std::size_t start, int theme) {
        const int at = static_cast<int>(start);
        if (!runs_.empty() && runs_.back().start == at) runs_.pop_back();
        runs_.push_back({at, theme});
    }

    void EndParagraph() {
        // An exact-size copy: the accumulator keeps its room for the next paragraph.
        rows_.emplace_back(text_, ThemeRuns::FromRuns(runs_, static_cast<int>(text_.size())));
        text_.clear();
        runs_.clear();
    }

    // The first CR, line feed or replacement character from `from` on.
    std::size_t FindSpecial(std::size_t from) const {
        for (std::size_t i = from; i < text_.size(); ++i)
            if (text_[i] == kCR || text_[i] == kLF || text_[i] == kReplacementChar) return i;
        return text_.size();
    }

    // True when decoding replaced damaged bytes, rather than meeting replacement characters stored as such.
    bool HasReplacedBytes(std::size_t from, std::string_view utf8) const {
        constexpr std::string_view kStoredReplacement = "\xEF\xBF\xBD";
        const auto first = text_.begin() + static_cast<std::ptrdiff_t>(from);
        const auto decoded = static_cast<std::size_t>(std::count(first, text_.end(), kReplacementChar));
        std::size_t stored = 0;
        for (auto at = utf8.find(kStoredReplacement); at != std::string_view::npos; at = utf8.find(kStoredReplacement, at + 3))
            ++stored;
        return decoded != stored;
    }

    bool& normalised_;
    DayDate date_;
    std::vector<DiaryRow> rows_;            // the day's paragraphs so far
    std::u16string text_;                   // the paragraph being read
    std::vector<ThemeRuns::Run> runs_;      // where each stored run's theme starts in text_
};

// Stored theme id -> model id for every run of the diary. The ids a diary uses are few and small: they
// are looked up in a table, and only others in the map.
class ThemeIdLookup {
public:
    explicit ThemeIdLookup(const ThemeIdMap& ids) : ids_(ids) {
        for (const auto& [stored, id] : ids)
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
    const ThemeIdMap& ids_;
    std::vector<int> table_;
};

// Reads the runs of sql into pages, one page per date. In the file's own order (sortedByText false) it
// gives up, returning false, at the first day key that is not text or that does not follow the day
// before in date order: such a file needs the pass sorted by the keys' text, in which equal dates come
// together and merge into one page, their runs in code order.
bool ReadDayRuns(sqlite3* db, const char* sql, bool sortedByText, DiaryModel& model, const ThemeIdMap& ids,
                 ReadOutcome& outcome) {
    RowCursor rows(db);
    rows.Prepare(sql);
    DayReader day(outcome.normalised);
    const ThemeIdLookup themes(ids);
    bool inDay = false;
    std::string currentKey;
    while (rows.Next()) {
        if (!sortedByText && rows.Type(0) != SQLITE_TEXT) return false;
        const std::string_view key = rows.Text(0);
        if (!inDay || key != currentKey) {
            DayDate date;
            if (!ParseDayDate(key, date)) throw Poco::Data::DataException("Cannot parse day \"" + std::string(key) + "\"");
            if (inDay) model.pages.push_back(day.Finish());
            if (!model.pages.empty() && !(model.pages.back().date < date)) return false;
            day.Start(date);
            inDay = true;
            currentKey = key;
        }
        day.AppendRun(rows.Text(2), themes.Map(rows.Int64(3), outcome.normalised));
    }
    if (inDay) model.pages.push_back(day.Finish());
    return true;
}

void ReadDays(sqlite3* db, DiaryModel& model, const ThemeIdMap& ids, ReadOutcome& outcome) {
    if (ReadDayRuns(db, format::kSelectDays, false, model, ids, outcome)) return;
    model.pages.clear();
    outcome.normalised = true;
    outcome.needsFullSave = true;
    if (!ReadDayRuns(db, format::kSelectDaysByText, true, model, ids, outcome))
        throw Poco::Data::DataException("Days out of order");
}

}  // namespace

bool ReadDiary(sqlite3* db, DiaryModel& model, ReadOutcome& outcome) {
    model.keyGroups.clear();
    model.pages.clear();
    model.deletedDays.clear();
    model.version = ReadInfoValue(db, format::kVersionKey);
    if (ReadInfoValue(db, format::kPasswordKey) == 1) return false;
    bool renumbered = false;
    const ThemeIdMap ids = ReadThemes(db, model, renumbered);
    ReadDays(db, model, ids, outcome);
    if (renumbered) outcome.normalised = true;
    if (outcome.normalised)
        for (DiaryPage& page : model.pages) page.modified = true;
    return true;
}

}  // namespace veldrin
