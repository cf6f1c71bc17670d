// What a three-way merge needs to know of a diary as it was last loaded from or saved to its file: the
// fingerprint of each day and the themes. Far smaller than a second copy of the diary.
#pragma once

#include "model/DayDate.h"
#include "model/KeyGroup.h"

#include <cstdint>
#include <map>

namespace veldrin {

class DiaryModel;

struct DiaryBase {
    std::map<DayDate, std::uint64_t> days;  // days with text only
    std::map<int, KeyGroup> themes;

    // The diary as it stands: for a model just loaded, or just saved whole.
    static DiaryBase Of(const DiaryModel& model);
    // After a save that wrote the model's modified days and erased its deleted ones.
    void AfterIncrementalSave(const DiaryModel& model);
    // The day's fingerprint; kNoDay when the base has no text on that day.
    std::uint64_t DayOf(const DayDate& date) const;
};

}  // namespace veldrin
