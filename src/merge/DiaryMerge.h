// Merging two diaries day by day so that no word typed in either is lost.
//
// Two-way (MergeDiary): every day of `other` joins `target`. A day that only `other` has (or that has no
// text in `target`) is copied; a day whose text differs on both sides keeps both: `target`'s text, then a
// paragraph naming `otherLabel`, then `other`'s text, every theme marking kept. Where one side's
// paragraphs all appear, in order, in the other side's day (a copy merged before, or text only added to),
// that fuller day is kept alone: it already holds every word of both. Other's themes join by name (a
// theme of the same name is the same theme); the rest are added with new ids. Changed days are marked
// modified, as an edit would. For importing diaries and for the conflict copies of sync tools.
//
// Three-way (MergeDiaryChanges): `other` is the diary file as it now is on disk and `base` what that
// file held when `target` was last loaded or saved. A day changed on one side only takes that side
// (its text, or its erasure); a day changed on both sides is combined as in the two-way merge. Themes
// renamed or recoloured on one side take that side's form. Afterwards the modified flags and deleted
// days of `target` say how it differs from `other`, so that a save over that file writes just that.
//
// Both leave `target` a valid diary. The report lists the days that kept both versions.
#pragma once

#include "merge/DiaryBase.h"
#include "model/DayDate.h"

#include <string>
#include <vector>

namespace veldrin {

class DiaryModel;

struct MergeReport {
    std::vector<DayDate> bothVersions;  // in date order
    int daysTaken = 0;                  // days copied or replaced from the other side, or erased by it
    int themesAdded = 0;

    bool ChangedTarget() const { return daysTaken > 0 || themesAdded > 0 || !bothVersions.empty(); }
};

MergeReport MergeDiary(DiaryModel& target, const DiaryModel& other, const std::u16string& otherLabel);

MergeReport MergeDiaryChanges(DiaryModel& target, const DiaryBase& base, const DiaryModel& other,
                              const std::u16string& otherLabel);

// The paragraph put between the two versions of a day: the label in the user's language, without its CR.
std::u16string MergeSeparatorText(const std::u16string& otherLabel);

}  // namespace veldrin
