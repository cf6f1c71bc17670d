// The diary in memory: its days in date order, its themes, the days erased since the last save,
// its file name and the storage that reads and writes it.
#pragma once

#include "model/DayDate.h"
#include "model/DiaryPage.h"
#include "model/DiaryRest.h"
#include "model/DiaryStorage.h"
#include "model/EditorPosition.h"
#include "model/KeyGroup.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veldrin {

class DiaryModel {
public:
    // Results of Open and SaveAs.
    static constexpr int kOpenWritable = 0;
    static constexpr int kOpenReadOnly = 1;
    static constexpr int kOpenFailed = 3;
    static constexpr int kSaved = 0;
    static constexpr int kSaveLockFailed = 1;
    static constexpr int kSaveWriteFailed = 2;

    explicit DiaryModel(std::unique_ptr<DiaryStorage> storage);
    ~DiaryModel();
    DiaryModel(const DiaryModel&) = delete;
    DiaryModel& operator=(const DiaryModel&) = delete;

    // How Open reads: every day before it returns, or the days the view opens on first (the last ones)
    // and the rest on a thread of its own while the window is already in use.
    enum class LoadOrder { kWhole, kShownDaysFirst };

    // --- life cycle ---
    void Reset(bool addToday, bool addDefaultThemes);
    void SetFileName(const std::u16string& name);
    // Locks and loads fileName: 0 writable, 1 read-only (lock not taken), 3 failed.
    int Open(LoadOrder order = LoadOrder::kWhole);
    // 0 saved, 1 the new file could not be locked, 2 writing failed. Waits for the rest of a load first.
    int SaveAs(const std::u16string& name, bool incremental);

    // --- a load in two parts ---
    // Every day of the file is in: no rest of a load is coming or failed.
    bool IsFullyLoaded() const { return !rest_ && !restFailed_; }
    // Every day of the file from date on is in.
    bool HoldsDaysFrom(const DayDate& date) const { return IsFullyLoaded() || !(date < loadedFrom_); }
    // Whatever needs every day calls this first: it waits for the rest of the load and puts it in (a wait
    // over 100 ms shows the busy indicator). False when the rest could not be read.
    bool EnsureFullyLoaded();
    // Begins reading the rest, if it has not begun (the view does once it has painted the days read
    // first); whatever waits for the rest begins it too.
    void StartReadingRest() {
        if (rest_) rest_->Start();
    }
    // Puts the rest in if it has been read, without waiting; true when the model changed.
    bool TakeRestIfRead();
    // The rest of the load could not be read: the model holds only the days read first.
    bool RestFailed() const { return restFailed_; }
    // Days expected before the loaded ones while the rest is read (an estimate for the scroll range).
    int ExpectedDaysToCome() const { return rest_ ? expectedDaysToCome_ : 0; }
    // The storage's half: the model holds every day from loadedFrom on, and rest reads the others.
    void BeginRestOfLoad(std::unique_ptr<DiaryRest> rest, const DayDate& loadedFrom, int expectedDays);
    // Called when the rest comes in, with the number of days it put before the loaded ones: every day
    // index kept outside the model moves on by that number.
    void SetDaysPrependedHandler(std::function<void(int)> handler) { daysPrepended_ = std::move(handler); }
    // Shows (true) and hides (false) the busy indicator around a long wait for the rest; for all models.
    static void SetWaitIndicator(std::function<void(bool)> indicator);

    // --- pages ---
    DiaryPage& GetPage(int day) { return pages[static_cast<std::size_t>(day)]; }
    const DiaryPage& GetPage(int day) const { return pages[static_cast<std::size_t>(day)]; }
    DiaryRow& GetRow(int day, int row) { return GetPage(day).rows[static_cast<std::size_t>(row)]; }
    const DiaryRow& GetRow(int day, int row) const { return GetPage(day).rows[static_cast<std::size_t>(row)]; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    int LastDay() const { return PageCount() - 1; }
    int FindPageIndex(const DayDate& date) const;
    // False when the date has a page already. A date before the loaded days of a load in two parts
    // gets its page once the rest is in, unless the rest holds one; the first such call gives true.
    bool AddPage(const DayDate& date);
    DayDate GetFirstDate() const;
    DayDate GetLastDate() const;

    // --- flags ---
    void MarkAllModified();
    void ClearModified();
    void InvalidateLayout();
    // Every day holds what the file holds (just loaded or saved): see DiaryPage::IsAsSaved.
    void RememberSavedDays();

    // --- themes ---
    // Waits for the rest of a load first.
    void DeleteTheme(int id);
    int ThemeCount() const { return static_cast<int>(keyGroups.size()); }
    // The theme's colour index; an id without a theme gives colour 0.
    int ThemeColourIndex(int id) const;

    // --- text at positions and over ranges ---
    EditorPosition InsertTextAt(const EditorPosition& pos, std::u16string_view text);
    void SplitRow(const EditorPosition& pos);
    void DeleteCharAt(const EditorPosition& pos);
    void DeleteRange(const EditorPosition& start, const EditorPosition& end);
    std::u16string GetText(const EditorPosition& start, const EditorPosition& end) const;
    void SetTheme(const EditorPosition& start, const EditorPosition& end, int id);
    void MarkPagesModified(const EditorPosition& start, const EditorPosition& end);

    // --- derived diaries (targets are fresh models after Reset(false, false)) ---
    void CopyRangeTo(DiaryModel& target, const EditorPosition& start, const EditorPosition& end) const;
    void CopyDateRange(DiaryModel& target, const DayDate& from, const DayDate& to) const;
    void ExtractThemeText(DiaryModel& target, int id, const DayDate& from, const DayDate& to) const;

    // Empty while the diary is valid; otherwise what is wrong, first thing found. Valid: days strictly
    // in date order; every day has a row and ends its last paragraph with CR; a CR only ends a row and
    // no row holds a line feed; one theme id per character, each naming a theme; themes 0..n-1.
    std::string InvariantViolation() const;

    DiaryStorage& Storage() { return *storage; }

    std::vector<DiaryPage> pages;
    std::map<int, KeyGroup> keyGroups;
    std::set<DayDate> deletedDays;
    std::u16string fileName;
    bool hasFileName = false;
    bool modified = false;
    int version = 1;

private:
    void AddTheme(int id, int nameId, int colour);
    void PurgeRemoved();
    void TakeRest();

    std::unique_ptr<DiaryStorage> storage;
    std::unique_ptr<DiaryRest> rest_;
    DayDate loadedFrom_;
    int expectedDaysToCome_ = 0;
    bool restFailed_ = false;
    std::set<DayDate> pagesToAdd_;  // AddPage before the loaded days, while the rest is read
    std::function<void(int)> daysPrepended_;
};

}  // namespace veldrin
