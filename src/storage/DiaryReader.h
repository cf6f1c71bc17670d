// Reads an open .dry database into a model. Files written by other programs, or damaged ones, come out
// as a valid diary: dense theme ids with the plain theme as 0, days in date order without duplicates,
// rows that hold no CR before their end and no line feed, every day ending its last paragraph.
#pragma once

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

// Info values, themes and days. False when the diary is password protected, a format this program
// does not read. Database errors, a day key that is no date and missing tables throw the data
// layer's exceptions. The model's modified flag is left alone.
bool ReadDiary(sqlite3* db, DiaryModel& model, ReadOutcome& outcome);

}  // namespace veldrin
