// The unsaved changes of a diary, kept in a recovery file so that a crash, a kill or a power cut does
// not lose them. A recovery file is a small diary file of the usual format holding only the days
// changed since the last save, all themes, and two additions: the table RecoveryDays (each day the
// file speaks for: 1 changed, its text in Diary; 2 erased) and the DiaryInfo rows "recoveryof" (the
// diary's full path, byte for byte as the system takes it; empty for a diary never saved),
// "recoverypid" (the writer's process id) and "recoverytime" (when the changes were taken, in seconds
// since 1970).
//
// The recovery file of an encrypted diary is encrypted with the diary's key, in the diary's own form, and
// always written whole.
#pragma once

#include "encryption/DiaryKey.h"
#include "model/DayDate.h"
#include "model/DiaryPage.h"
#include "model/KeyGroup.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veldrin {

class DiaryModel;

// A changed day as a recovery keeps it: its whole text, paragraph ends included, and the theme runs, each
// the index of its first character and its theme id. Far cheaper to copy than the day's rows.
struct RecoveryDay {
    DayDate date;
    std::u16string text;
    std::vector<std::pair<int, int>> runs;
    // The RowsSignature of the page it was taken from, 0 for a day read from a file: while the page's
    // rows have it, the day needs no new copy.
    std::uint64_t rows = 0;

    static RecoveryDay Of(const DiaryPage& page);
    // The day as a page of the model: one row per paragraph.
    DiaryPage ToPage() const;

    // The same date, text and themes.
    friend bool operator==(const RecoveryDay& a, const RecoveryDay& b) {
        return a.date == b.date && a.text == b.text && a.runs == b.runs;
    }
};

// Days are shared, never changed once taken: a snapshot shares the days that did not change with the one
// before it, and the writer's thread reads them while the user goes on typing.
using RecoveryDays = std::vector<std::shared_ptr<const RecoveryDay>>;

struct RecoverySnapshot {
    std::u16string diaryFileName;  // empty for a diary never saved
    RecoveryDays days;  // the changed days in date order
    std::set<DayDate> deletedDays;
    std::map<int, KeyGroup> keyGroups;
    std::int64_t takenAt = 0;  // seconds since 1970
    int writerPid = 0;
    std::shared_ptr<const DiaryKey> encryptWith;  // the diary's key; null for a plain diary
};

// The unsaved changes of model: its modified days that no longer hold what the file holds (text and theme
// runs only), its erased days and all its themes. A day marked for writing only (after a theme change or
// a load that mended the file) holds nothing to recover. Days whose rows are as they were when previous
// was taken are shared with it, not copied again, so this stays cheap on the interface thread however
// many days are marked.
RecoverySnapshot TakeRecoverySnapshot(const DiaryModel& model, const RecoverySnapshot* previous = nullptr);

// Writes snapshot to path: the file is made beside it and renamed over it once complete, so that path
// always holds a whole recovery file. New files are readable by the user only. On failure error says why.
// Setting cancel (from another thread) abandons the write and leaves path as it was.
bool WriteRecoveryFile(const std::string& path, const RecoverySnapshot& snapshot, std::string& error,
                       const std::atomic<bool>* cancel = nullptr);

// Brings the recovery file at path, which holds written, up to snapshot in place, in one transaction:
// only the days that differ are rewritten, so that a diary whose every day is marked modified is not
// written whole again after each change. Setting cancel abandons the update and leaves the file as it was.
bool UpdateRecoveryFile(const std::string& path, const RecoverySnapshot& written, const RecoverySnapshot& snapshot,
                        std::string& error, const std::atomic<bool>* cancel = nullptr);

// Reads a recovery file; false when path is not one or cannot be read. An encrypted one opens with key only.
bool ReadRecoveryFile(const std::string& path, RecoverySnapshot& snapshot, const DiaryKey* key = nullptr);

// Puts the recovered changes into model: its themes become the recovered ones, erased days go, changed
// days replace or join the model's days, and the diary is marked modified (every day, when the themes
// differ, so that the next save writes the whole diary with them). Theme ids that name no theme become 0.
void RestoreRecovery(DiaryModel& model, const RecoverySnapshot& recovered);

}  // namespace veldrin
