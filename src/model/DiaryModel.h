// The diary in memory: its days in date order, its themes, the days erased since the last save,
// its file name and the storage that reads and writes it.
#pragma once

#include "model/DayDate.h"
#include "model/DiaryPage.h"
#include "model/DiaryStorage.h"
#include "model/EditorPosition.h"
#include "model/KeyGroup.h"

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

    // --- life cycle ---
    void Reset(bool addToday, bool addDefaultThemes);
    void SetFileName(const std::u16string& name);
    // Locks and loads fileName: 0 writable, 1 read-only (lock not taken), 3 failed.
    int Open();
    // 0 saved, 1 the new file could not be locked, 2 writing failed.
    int SaveAs(const std::u16string& name, bool incremental);

    // --- pages ---
    DiaryPage& GetPage(int day) { return pages[static_cast<std::size_t>(day)]; }
    const DiaryPage& GetPage(int day) const { return pages[static_cast<std::size_t>(day)]; }
    DiaryRow& GetRow(int day, int row) { return GetPage(day).rows[static_cast<std::size_t>(row)]; }
    const DiaryRow& GetRow(int day, int row) const { return GetPage(day).rows[static_cast<std::size_t>(row)]; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    int LastDay() const { return PageCount() - 1; }
    int FindPageIndex(const DayDate& date) const;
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

    std::unique_ptr<DiaryStorage> storage;
};

}  // namespace veldrin
