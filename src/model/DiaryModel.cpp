/*
 * Opens, saves, renumbers and checks the days and themes a diary holds in memory. The date-ordered
 * pages vector is the shared state, and lookups and insertions find their place in it by binary
 * search. After a load in two parts, pages holds only the last days while rest_ is set; TakeRest
 * then puts the earlier ones in front. SaveAs and DeleteTheme need every day, so they go through
 * EnsureFullyLoaded first, while AddPage sets aside dates before the loaded days until TakeRest
 * runs.
 */
#include "model/DiaryModel.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "model/FilePath.h"

#include <Poco/Logger.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace veldrin {
namespace {

// A wait for the rest of a load shorter than this shows nothing.
constexpr std::chrono::milliseconds kQuietWait(100);
// Length of each further wait once the indicator is up; the loop in EnsureFullyLoaded repeats it
// until the rest is read.
constexpr std::chrono::milliseconds kWaitStep(1000);

// One indicator shared by all models, made on first use; SetWaitIndicator replaces it through this
// reference.
std::function<void(bool)>& WaitIndicator() {
    static std::function<void(bool)> indicator;
    return indicator;
}

// Runs that start at 0, follow each other without a gap, end at the row's end and change theme at
// every start.
bool HasValidRuns(const DiaryRow& row) {
    if (!row.IsPacked()) return row.KeyIdRuns().IsValid(row.TextLength());
    int next = 0;
    int previousTheme = 0;
    bool valid = true;
    // In a row of 5 characters, runs 0-3 and 3-5 of themes 0 and 2 pass, while 0-3 and 4-5 fail
    // because the second does not start at 3. An empty row without runs passes, as next stays 0.
    row.ForEachRun([&](int start, int end, int theme) {
        if (start != next || end <= start || (start > 0 && theme == previousTheme)) valid = false;
        next = end;
        previousTheme = theme;
    });
    return valid && next == row.TextLength();
}

}  // namespace

DiaryModel::DiaryModel(std::unique_ptr<DiaryStorage> storage) : storage(std::move(storage)) {}

// The rest of a load stops first, so that nothing reads the file once its lock is let go; then the
// storage releases the lock file while the rest of the model is still whole.
DiaryModel::~DiaryModel() {
    rest_.reset();
    storage.reset();
}

// The id is both the map key and the theme's own id, which InvariantViolation requires to agree. A
// theme already under that id is replaced.
void DiaryModel::AddTheme(int id, int nameId, int colour) {
    keyGroups[id] = KeyGroup{id, ResourceString(nameId).Text(), colour};
}

void DiaryModel::Reset(bool addToday, bool addDefaultThemes) {
    // Has to go before AddPage below: with pages empty and a rest still set, AddPage would wait
    // for the old diary's days and bring them in.
    rest_.reset();
    restFailed_ = false;
    pagesToAdd_.clear();
    hasFileName = false;
    keyGroups.clear();
    pages.clear();
    deletedDays.clear();
    if (addToday) AddPage(Today());
    AddTheme(0, strings::kMainTextTheme, 0);
    if (addDefaultThemes) {
        AddTheme(1, strings::kUrgentTheme, 1);
        AddTheme(2, strings::kSpecialTheme, 2);
    }
}

void DiaryModel::SetFileName(const std::u16string& name) {
    fileName = name;
    hasFileName = true;
}

int DiaryModel::Open(LoadOrder order) {
    Poco::Logger::get("diary").debug("DiaryModel::Open");
    SetFileName(CanonicalFilePath(fileName));
    // Loading must never create a file: a missing diary fails before anything touches the disk.
    if (!IsExistingFile(fileName)) return kOpenFailed;
    // A lock that cannot be taken does not stop the load; it only turns the result into
    // kOpenReadOnly.
    const bool locked = storage->Lock(*this);
    const bool loaded = order == LoadOrder::kShownDaysFirst ? storage->LoadShownDaysFirst(*this) : storage->Load(*this);
    if (!loaded) return kOpenFailed;
    // Comes before today's page is added to an empty diary, so that page is not remembered as one
    // the file holds. Days of a later rest are remembered in TakeRest.
    RememberSavedDays();
    if (pages.empty()) AddPage(Today());
    return locked ? kOpenWritable : kOpenReadOnly;
}

int DiaryModel::SaveAs(const std::u16string& requestedName, bool incremental) {
    // A save writes what the model holds: a diary of which days are missing is never written.
    if (!EnsureFullyLoaded()) return kSaveWriteFailed;
    const std::u16string name = CanonicalFilePath(requestedName);
    const std::u16string previousName = fileName;
    const bool previousHasName = hasFileName;
    if (name == fileName) {
        // Saving under the current name keeps a lock already held and takes one only when the
        // storage has none.
        if (!storage->IsLocked() && !storage->Lock(*this)) return kSaveWriteFailed;
        if (!storage->Save(*this, incremental)) return kSaveWriteFailed;
        RememberSavedDays();
        return kSaved;
    }
    // The old lock is given up before the new one is tried. If locking or writing fails, the old
    // name comes back and its lock is requested again, and result still tells which of the two
    // steps failed.
    storage->Unlock();
    SetFileName(name);
    int result = kSaveLockFailed;
    if (storage->Lock(*this)) {
        if (storage->Save(*this, incremental)) {
            RememberSavedDays();
            return kSaved;
        }
        result = kSaveWriteFailed;
        storage->Unlock();
    }
    fileName = previousName;
    hasFileName = previousHasName;
    if (hasFileName) storage->Lock(*this);
    return result;
}

// Gives the first day on or after date, not only an exact match: with days on the 3rd and 7th, the
// 5th gives index 1, and the 9th falls back to the last day, also 1. Without pages it gives -1.
int DiaryModel::FindPageIndex(const DayDate& date) const {
    if (pages.empty()) return -1;
    const auto it = std::lower_bound(pages.begin(), pages.end(), date,
                                     [](const DiaryPage& page, const DayDate& d) { return page.date < d; });
    if (it == pages.end()) return LastDay();
    return static_cast<int>(it - pages.begin());
}

bool DiaryModel::AddPage(const DayDate& date) {
    // Without a loaded page the rest is brought in first; rest_ is null afterwards, so the date
    // takes the ordinary path below.
    if (rest_ && pages.empty()) EnsureFullyLoaded();
    // The unread rest may hold this date, so the page cannot be made yet; TakeRest tries again.
    // The set makes a second request for the same date give false.
    if (rest_ && date < loadedFrom_) return pagesToAdd_.insert(date).second;
    const auto it = std::lower_bound(pages.begin(), pages.end(), date,
                                     [](const DiaryPage& page, const DayDate& d) { return page.date < d; });
    if (it != pages.end() && it->date == date) return false;
    pages.insert(it, DiaryPage::WithEmptyParagraph(date));
    return true;
}

DayDate DiaryModel::GetFirstDate() const { return pages.empty() ? Today() : pages.front().date; }

DayDate DiaryModel::GetLastDate() const { return pages.empty() ? Today() : pages.back().date; }

void DiaryModel::MarkAllModified() {
    for (DiaryPage& page : pages) {
        page.modified = true;
        // Resets the pages' widths only; InvalidateLayout resets those of the rows as well.
        page.formattedWidth = 0;
    }
    modified = true;
}

void DiaryModel::RememberSavedDays() {
    for (DiaryPage& page : pages) page.RememberAsSaved();
}

void DiaryModel::ClearModified() {
    deletedDays.clear();
    for (DiaryPage& page : pages) page.modified = false;
    modified = false;
}

void DiaryModel::InvalidateLayout() {
    for (DiaryPage& page : pages) {
        page.formattedWidth = 0;
        for (DiaryRow& row : page.rows) row.formattedWidth = 0;
    }
}

void DiaryModel::DeleteTheme(int id) {
    // Rows still to come carry the old theme ids, so they must be in before the numbers change.
    EnsureFullyLoaded();
    std::map<int, KeyGroup> renumbered;
    int n = 0;
    for (const auto& [key, theme] : keyGroups) {
        if (key == id) continue;
        KeyGroup copy = theme;
        if (key > id) copy.id = n;
        renumbered.emplace(n, std::move(copy));
        ++n;
    }
    keyGroups = std::move(renumbered);
    // Follows the new numbering of the map: deleting theme 1 of 0..3 turns 2 into 1 and 3 into 2,
    // and characters of theme 1 fall back to 0.
    const auto renumber = [id](int theme) { return theme == id ? 0 : theme > id ? theme - 1 : theme; };
    for (DiaryPage& page : pages)
        for (DiaryRow& row : page.rows) row.RemapKeyIds(renumber);
}

std::string DiaryModel::InvariantViolation() const {
    int expectedId = 0;
    for (const auto& [id, theme] : keyGroups)
        if (id != expectedId++ || theme.id != id) return "theme ids are not 0..n-1";
    if (keyGroups.empty()) return "no theme 0";
    for (std::size_t d = 0; d < pages.size(); ++d) {
        const DiaryPage& page = pages[d];
        const std::string day = "day " + FormatDayDate(page.date);
        if (d > 0 && !(pages[d - 1].date < page.date)) return day + " is not after the day before it";
        if (page.rows.empty()) return day + " has no row";
        for (std::size_t r = 0; r < page.rows.size(); ++r) {
            const DiaryRow& row = page.rows[r];
            const std::string where = day + " row " + std::to_string(r);
            std::u16string scratch;
            const std::u16string_view text = row.PeekText(scratch);
            if (!HasValidRuns(row)) return where + ": theme runs do not cover the characters";
            const auto cr = text.find(kCR);
            // The first CR must be the last character: in a row of 3 characters with a CR at index
            // 1, 2 differs from 3 and the row is reported.
            if (cr != std::u16string::npos && cr + 1 != text.size()) return where + ": CR before the row's end";
            if (text.find(kLF) != std::u16string::npos) return where + ": line feed";
            std::string missing;
            row.ForEachRun([&](int, int, int theme) {
                if (missing.empty() && keyGroups.count(theme) == 0) missing = std::to_string(theme);
            });
            if (!missing.empty()) return where + ": theme " + missing + " does not exist";
        }
        if (!page.rows.back().EndsParagraph()) return day + ": last paragraph without CR";
    }
    return {};
}

// ---------------------------------------------------------------- a load in two parts

void DiaryModel::SetWaitIndicator(std::function<void(bool)> indicator) { WaitIndicator() = std::move(indicator); }

void DiaryModel::BeginRestOfLoad(std::unique_ptr<DiaryRest> rest, const DayDate& loadedFrom, int expectedDays) {
    rest_ = std::move(rest);
    restFailed_ = false;
    loadedFrom_ = loadedFrom;
    // At least 1, so that ExpectedDaysToCome never gives 0 while a rest is pending.
    expectedDaysToCome_ = std::max(expectedDays, 1);
    pagesToAdd_.clear();
}

bool DiaryModel::EnsureFullyLoaded() {
    if (!rest_) return !restFailed_;
    rest_->Start();
    if (!rest_->WaitFor(kQuietWait)) {
        // A copy, so that the function that showed the indicator also hides it if another is set
        // during the wait.
        const std::function<void(bool)> indicator = WaitIndicator();
        if (indicator) indicator(true);
        while (!rest_->WaitFor(kWaitStep)) {
        }
        if (indicator) indicator(false);
    }
    TakeRest();
    return !restFailed_;
}

bool DiaryModel::TakeRestIfRead() {
    if (!rest_ || !rest_->IsDone()) return false;
    TakeRest();
    return true;
}

void DiaryModel::TakeRest() {
    std::vector<DiaryPage> days;
    bool normalised = false;
    const bool read = rest_->Take(days, normalised);
    // Must be null before the AddPage calls below, which would otherwise put their dates back into
    // pagesToAdd_.
    rest_.reset();
    // Putting days in front keeps the date order only if the last of them is earlier than the
    // first loaded one. An equal date is refused too, and the whole rest then counts as failed.
    if (read && !days.empty() && !pages.empty() && !(days.back().date < pages.front().date)) {
        Poco::Logger::get("diary").error("The rest of the diary does not lie before its last days");
        days.clear();
        normalised = false;
        restFailed_ = true;
    }
    if (!read) restFailed_ = true;
    const int before = PageCount();
    for (DiaryPage& page : days) page.RememberAsSaved();
    pages.insert(pages.begin(), std::make_move_iterator(days.begin()), std::make_move_iterator(days.end()));
    const std::set<DayDate> toAdd = std::move(pagesToAdd_);
    pagesToAdd_.clear();
    if (!restFailed_)
        for (const DayDate& date : toAdd) AddPage(date);
    // Covers the days loaded first as well as the new ones.
    if (normalised)
        for (DiaryPage& page : pages) page.modified = true;
    storage->RestOfLoadTaken(*this, normalised);
    // Includes pages made from pagesToAdd_: with 3 days loaded, 40 read and 1 requested, added is
    // 41, and the day at index 2 is now at 43.
    const int added = PageCount() - before;
    if (added > 0 && daysPrepended_) daysPrepended_(added);
}

int DiaryModel::ThemeColourIndex(int id) const {
    const auto it = keyGroups.find(id);
    return it == keyGroups.end() ? 0 : it->second.colour;
}

}  // namespace veldrin
