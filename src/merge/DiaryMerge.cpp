/*
 * Merges another diary into a target by walking both page lists in date order and building a new
 * list that replaces the target's at the end. Themes are merged first, because days taken from the
 * other side need their theme ids mapped before they can join the target's. The two-way merge
 * decides from the two days alone, while the three-way merge first asks the base which side
 * changed and combines only when both did. Target pages are moved out during the walk, so
 * target.pages must not be read for content until the new list is in place.
 */
#include "merge/DiaryMerge.h"

#include "merge/DayFingerprint.h"
#include "merge/ThemeMerge.h"
#include "model/DiaryModel.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <algorithm>
#include <optional>

namespace veldrin {
namespace {

enum class Combined { Ours, Theirs, Both };

// True when every paragraph of part appears in whole, in order, in the paragraphs of whole.
bool IsContainedIn(const std::vector<std::uint64_t>& part, const std::vector<std::uint64_t>& whole) {
    // Taking the earliest match is enough, and stepping past it makes a repeated paragraph need a
    // partner of its own: A, B is found in A, C, B, but A, A is not. An empty part is contained in
    // anything.
    auto next = whole.begin();
    for (const std::uint64_t paragraph : part) {
        next = std::find(next, whole.end(), paragraph);
        if (next == whole.end()) return false;
        ++next;
    }
    return true;
}

// Two days with text that both sides changed; theirs in the target's theme ids.
Combined Combine(const DiaryPage& ours, const DiaryPage& theirs) {
    if (DayFingerprint(ours) == DayFingerprint(theirs)) return Combined::Ours;
    const std::vector<std::uint64_t> oursParagraphs = ParagraphFingerprints(ours);
    const std::vector<std::uint64_t> theirsParagraphs = ParagraphFingerprints(theirs);
    if (IsContainedIn(theirsParagraphs, oursParagraphs)) return Combined::Ours;
    if (IsContainedIn(oursParagraphs, theirsParagraphs)) return Combined::Theirs;
    return Combined::Both;
}

// A day of the other diary as a page of the target: its theme ids mapped, to be laid out afresh.
DiaryPage Incoming(const DiaryPage& theirs, const ThemeMapping& themes) {
    DiaryPage page = theirs;
    page.formattedWidth = 0;
    page.removed = false;
    for (DiaryRow& row : page.rows) {
        themes.RemapRow(row);
        row.formattedWidth = 0;
        row.removed = false;
    }
    return page;
}

// Merging the same copy again adds nothing: once ours holds A, separator, B, the other day's B is
// contained in it and Combine answers Ours.
void AppendBothVersions(DiaryPage& ours, DiaryPage&& theirs, const std::u16string& separator) {
    ours.rows.emplace_back(separator + kCR, ThemeRuns());
    ours.rows.insert(ours.rows.end(), std::make_move_iterator(theirs.rows.begin()),
                     std::make_move_iterator(theirs.rows.end()));
    ours.formattedWidth = 0;
}

// Puts the combination of two days with text into merged.
void PutCombined(std::vector<DiaryPage>& merged, DiaryPage&& ours, DiaryPage&& theirs, const std::u16string& separator,
                 MergeReport& report) {
    switch (Combine(ours, theirs)) {
    case Combined::Ours: merged.push_back(std::move(ours)); return;
    case Combined::Theirs:
        theirs.modified = true;
        merged.push_back(std::move(theirs));
        ++report.daysTaken;
        return;
    case Combined::Both:
        report.bothVersions.push_back(ours.date);
        AppendBothVersions(ours, std::move(theirs), separator);
        ours.modified = true;
        merged.push_back(std::move(ours));
        return;
    }
}

// Walks the days of both diaries in date order: visit(ours, theirs) with null for a side without that day.
template <typename Visit>
void ForEachDate(std::vector<DiaryPage>& ours, const std::vector<DiaryPage>& theirs, Visit visit) {
    // Both lists must be in ascending date order, or equal dates would not meet. The iterators
    // move on before visit runs, so a visitor may move the page out without disturbing the next
    // comparison.
    auto o = ours.begin();
    auto t = theirs.begin();
    while (o != ours.end() || t != theirs.end()) {
        if (t == theirs.end() || (o != ours.end() && o->date < t->date)) {
            visit(&*o++, nullptr);
        } else if (o == ours.end() || t->date < o->date) {
            visit(nullptr, &*t++);
        } else {
            visit(&*o++, &*t++);
        }
    }
}

bool UsesTheme(const DiaryModel& model, int id) {
    for (const DiaryPage& page : model.pages)
        for (const DiaryRow& row : page.rows) {
            bool used = false;
            row.KeyIdRuns().ForEach(row.TextLength(), [&](int, int, int theme) { used = used || theme == id; });
            if (used) return true;
        }
    return false;
}

// After a three-way merge: the flags say how target differs from the other diary's file.
void MarkDifferencesFrom(DiaryModel& target, const DiaryModel& other) {
    target.deletedDays.clear();
    bool differs = target.keyGroups != other.keyGroups;
    std::vector<DiaryPage>& pages = target.pages;
    ForEachDate(pages, other.pages, [&](DiaryPage* ours, const DiaryPage* theirs) {
        // Fingerprints include theme ids and neither side is mapped here, so a day whose theme has
        // another id in the target is marked modified even when its words are equal.
        const std::uint64_t onDisk = theirs ? DayFingerprint(*theirs) : kNoDay;
        const std::uint64_t here = ours ? DayFingerprint(*ours) : kNoDay;
        if (ours) ours->modified = here != onDisk;
        if (here == kNoDay && onDisk != kNoDay) target.deletedDays.insert(theirs->date);
        differs = differs || here != onDisk;
    });
    target.modified = differs;
}

}  // namespace

std::u16string MergeSeparatorText(const std::u16string& otherLabel) {
    std::u16string text = ResourceString(strings::kMergeSeparator).Text();
    const auto at = text.find(u"%1");
    if (at != std::u16string::npos) text.replace(at, 2, otherLabel);
    return text;
}

MergeReport MergeDiary(DiaryModel& target, const DiaryModel& other, const std::u16string& otherLabel) {
    MergeReport report;
    const ThemeMapping themes = MergeThemes(target.keyGroups, other.keyGroups, nullptr, report.themesAdded);
    const std::u16string separator = MergeSeparatorText(otherLabel);
    std::vector<DiaryPage> merged;
    merged.reserve(target.pages.size() + other.pages.size());
    ForEachDate(target.pages, other.pages, [&](DiaryPage* ours, const DiaryPage* theirs) {
        if (theirs == nullptr || theirs->IsEmptyPage()) {
            if (ours) merged.push_back(std::move(*ours));
            return;
        }
        DiaryPage incoming = Incoming(*theirs, themes);
        // An empty page of ours gives way to the incoming one and is not pushed as well, which
        // would put the date in the list twice.
        if (ours == nullptr || ours->IsEmptyPage()) {
            incoming.modified = true;
            merged.push_back(std::move(incoming));
            ++report.daysTaken;
            return;
        }
        PutCombined(merged, std::move(*ours), std::move(incoming), separator, report);
    });
    target.pages = std::move(merged);
    if (report.ChangedTarget()) target.modified = true;
    return report;
}

MergeReport MergeDiaryChanges(DiaryModel& target, const DiaryBase& base, const DiaryModel& other,
                              const std::u16string& otherLabel) {
    MergeReport report;
    const ThemeMapping themes = MergeThemes(target.keyGroups, other.keyGroups, &base.themes, report.themesAdded);
    const std::u16string separator = MergeSeparatorText(otherLabel);
    std::vector<DiaryPage> merged;
    merged.reserve(target.pages.size() + other.pages.size());
    ForEachDate(target.pages, other.pages, [&](DiaryPage* ours, const DiaryPage* theirs) {
        const DayDate date = ours ? ours->date : theirs->date;
        const std::uint64_t before = base.DayOf(date);
        const std::uint64_t oursNow = ours ? DayFingerprint(*ours) : kNoDay;
        // Hashed with the other diary's own theme ids, as the base was; mapping them first could
        // make an untouched day look changed.
        const std::uint64_t theirsNow = theirs ? DayFingerprint(*theirs) : kNoDay;
        // Unchanged on their side, or erased there and changed here: ours, as it is.
        if (theirsNow == before || (oursNow != before && theirsNow == kNoDay)) {
            if (ours) merged.push_back(std::move(*ours));
            return;
        }
        // Unchanged here, or erased here and changed there: theirs, or its erasure.
        if (oursNow == before || oursNow == kNoDay) {
            // An erasure counts as a day taken too: with base 7, ours 7 and theirs 0 nothing is
            // pushed, and that is what removes the day.
            ++report.daysTaken;
            if (theirsNow != kNoDay) merged.push_back(Incoming(*theirs, themes));
            return;
        }
        // Both days have text here and both differ from the base, for example base 0, ours 5,
        // theirs 6 for a day begun on both sides. The branches above have returned for every case
        // with an empty side.
        PutCombined(merged, std::move(*ours), Incoming(*theirs, themes), separator, report);
    });
    target.pages = std::move(merged);
    // Needs the merged pages in place, because UsesTheme reads them: a theme the other side
    // dropped stays while a run still uses it. It comes before the marking below, which compares
    // the theme lists.
    for (const int id : ThemesDroppedByOther(target.keyGroups, other.keyGroups, base.themes))
        if (!UsesTheme(target, id)) target.DeleteTheme(id);
    MarkDifferencesFrom(target, other);
    return report;
}

}  // namespace veldrin
