// Reads an open .dry database into a model. Files written by other programs, or damaged ones, come out
// as a valid diary: dense theme ids with the plain theme as 0, days in date order without duplicates,
// rows that hold no CR before their end and no line feed, every day ending its last paragraph. Rows
// stay packed (UTF-8) until they are shown or edited.
#pragma once

#include "storage/DiarySession.h"

struct sqlite3;

namespace veldrin {

class DiaryModel;

struct ReadOutcome {
    // The diary in memory differs from what the file stores: every page is marked for writing, so
    // that the next save stores the whole diary in the program's own form.
    bool normalised = false;
    // Only a fresh file can mend what was read (day keys that are not text cannot be deleted by
    // their text): the next save must be a full one.
    bool needsFullSave = false;
};

// The days read before the rest of a diary: the last ones, which the view opens on, and a margin.
inline constexpr int kDaysReadFirst = 64;

// Info values, themes and days. False when the diary is password protected, a format this program
// does not read. Database errors, a day key that is no date and missing tables throw the data
// layer's exceptions. The model's modified flag is left alone.
bool ReadDiary(sqlite3* db, DiaryModel& model, ReadOutcome& outcome);

// The same in two parts on one connection: the info values, the themes and the last kDaysReadFirst
// days now; when days remain before those, the model is given the rest to read (on a thread of its
// own, in the same read transaction, over this connection, which it owns from then on). A diary
// whose days cannot be taken in two parts alike (day keys that are not all text) is read whole.
// Fails and throws as ReadDiary does for what the first part reads.
bool ReadDiaryShownDaysFirst(SqliteConnection connection, DiaryModel& model, ReadOutcome& outcome);

}  // namespace veldrin
