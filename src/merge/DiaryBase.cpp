/*
 * Reduces a diary to one fingerprint per day with text and a copy of its themes, either built
 * whole or updated from the days a save touched.
 */
#include "merge/DiaryBase.h"

#include "merge/DayFingerprint.h"
#include "model/DiaryModel.h"

namespace veldrin {

DiaryBase DiaryBase::Of(const DiaryModel& model) {
    DiaryBase base;
    for (const DiaryPage& page : model.pages) {
        const std::uint64_t fingerprint = DayFingerprint(page);
        if (fingerprint != kNoDay) base.days.emplace_hint(base.days.end(), page.date, fingerprint);
    }
    base.themes = model.keyGroups;
    return base;
}

void DiaryBase::AfterIncrementalSave(const DiaryModel& model) {
    // Erasures go first, so a date that was deleted and is present again as a modified page ends
    // up with its new fingerprint.
    for (const DayDate& date : model.deletedDays) days.erase(date);
    for (const DiaryPage& page : model.pages) {
        if (!page.modified) continue;
        const std::uint64_t fingerprint = DayFingerprint(page);
        if (fingerprint == kNoDay) days.erase(page.date);
        else days[page.date] = fingerprint;
    }
    themes = model.keyGroups;
}

std::uint64_t DiaryBase::DayOf(const DayDate& date) const {
    const auto it = days.find(date);
    return it == days.end() ? kNoDay : it->second;
}

}  // namespace veldrin
