/*
 * Turns a view top into one scroll unit and back by walking the days from the first and summing
 * their units. Both directions apply the same UnitsToCome offset, so they undo each other as long
 * as row counts and expected days stay the same. ApplyScrollInfo hands the results to the scroll
 * bar.
 */
#include "editing/ScrollMapping.h"

#include "editing/CaretPosition.h"
#include "platform/ScrollBar.h"

#include <algorithm>
#include <limits>

namespace veldrin {

namespace {

// A day's header and its rows.
int UnitsOfDay(const DiaryModel& model, int day) { return RowCountOf(model, day) + 1; }

int LoadedUnits(const DiaryModel& model) {
    int total = 0;
    for (int day = 0; day < model.PageCount(); ++day) total += UnitsOfDay(model, day);
    return total;
}

}  // namespace

int UnitsToCome(const DiaryModel& model) {
    const int days = model.ExpectedDaysToCome();
    if (days == 0 || model.PageCount() == 0) return 0;
    // Multiplied before dividing, in 64 bits: 10 days to come and 30 units in 4 loaded days give
    // 75, where a mean rounded to 7 would give 70.
    const long long units = static_cast<long long>(days) * LoadedUnits(model) / model.PageCount();
    // The cap leaves room for adding the loaded units in an int.
    return static_cast<int>(std::min<long long>(units, std::numeric_limits<int>::max() / 2));
}

int TotalScrollUnits(const DiaryModel& model) { return UnitsToCome(model) + LoadedUnits(model); }

int ScrollPositionOfTop(const DiaryModel& model, const EditorPosition& viewTop) {
    int position = UnitsToCome(model);
    const int daysBefore = std::min(viewTop.day, model.PageCount());
    for (int day = 0; day < daysBefore; ++day) position += UnitsOfDay(model, day);
    if (viewTop.row >= 0) position += viewTop.row + 1;
    return position;
}

EditorPosition FindPosFromScrollInfo(const DiaryModel& model, int position) {
    position -= UnitsToCome(model);
    if (model.PageCount() == 0 || position < 0) return {0, -1, 0};
    int header = 0;
    for (int day = 0; day < model.PageCount(); ++day) {
        const int units = UnitsOfDay(model, day);
        // With days of 3 and 2 rows, unit 5 passes day 0 (4 units) and gives day 1, row 5 - 4 - 1
        // = 0.
        if (position < header + units) return {day, position - header - 1, 0};
        header += units;
    }
    // Beyond the last day: a dragged thumb at the very end shows the diary's last line.
    return {model.LastDay(), RowCountOf(model, model.LastDay()) - 1, 0};
}

void ApplyScrollInfo(ScrollBar& scrollBar, const DiaryModel& model, const EditorPosition& viewTop) {
    scrollBar.SetRange(std::max(TotalScrollUnits(model) - 1, 0));
    scrollBar.SetPosition(ScrollPositionOfTop(model, viewTop));
}

}  // namespace veldrin
