/*
 * Compares the diary's present text, caret, selection, name and read-only state with what was last
 * told, and sends Qt accessibility events for the differences. BeginEdit comes before an edit and
 * snapshots the days it may touch. Sync comes afterwards, asks that snapshot what changed, then
 * replaces it with a fresh one as the base for the next round.
 */
#include "view/ViewAccessibility.h"

#include "layout/DayHeader.h"
#include "state/TextSelection.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"
#include "view/QtDesktop.h"

#include <QAccessible>
#include <QFileInfo>

#include <algorithm>

namespace veldrin {
namespace {

QString StringOf(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

ViewAccessibility::ViewAccessibility(CDiaryView& view)
    : view_(view),
      text_(view.Context(), [this](const DayDate& date) { return DayHeaderText(date, view_.DesktopServices()); }),
      listened_(QAccessible::isActive()) {
    QAccessible::installActivationObserver(this);
}

// Qt holds the plain pointer, so it must be withdrawn before this object goes.
ViewAccessibility::~ViewAccessibility() { QAccessible::removeActivationObserver(this); }

void ViewAccessibility::accessibilityActiveChanged(bool active) { listened_ = active; }

bool ViewAccessibility::IsReadOnly() const { return view_.Context().readOnly; }

int ViewAccessibility::CaretOffset() const { return text_.OffsetOf(view_.Context().state->caret); }

std::optional<std::pair<int, int>> ViewAccessibility::Selection() const {
    const EditorState& state = *view_.Context().state;
    if (!TextSelection::HasSelectedText(state)) return std::nullopt;
    return std::pair{text_.OffsetOf(state.selectionStart), text_.OffsetOf(state.selectionEnd)};
}

QString ViewAccessibility::Name() const {
    const DiaryModel& model = text_.Model();
    const QString diary = model.hasFileName ? QFileInfo(QString::fromStdU16String(model.fileName)).fileName()
                                            : StringOf(strings::kNewDiary);
    QString format = StringOf(analysisShown_ ? strings::kAccessibleAnalysis : strings::kAccessibleDiary);
    QString name;
    if (model.PageCount() > 0) {
        const int day = std::clamp(view_.Context().state->caret.day, 0, model.LastDay());
        // Both places are filled in one pass, so a file name containing %2 is not mistaken for the
        // day's place.
        name = format.arg(diary, QString::fromStdU16String(text_.HeaderOf(day)).trimmed());
    } else {
        // No day to name: the name ends with the diary's.
        name = format.left(format.indexOf(QLatin1String("%2"))).arg(diary);
        while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char(','))) name.chop(1);
    }
    return IsReadOnly() ? StringOf(strings::kAccessibleReadOnly).arg(name) : name;
}

// Resets earliest_ to 0 because a change not announced by BeginEdit may lie anywhere.
void ViewAccessibility::TakeOutline() {
    text_.Invalidate();
    snapshot_ = TextSnapshot::Take(text_);
    toldModel_ = &text_.Model();
    earliest_ = 0;
}

void ViewAccessibility::BeginEdit(int earliest) {
    if (!listened_) return;
    // Without a base for this very model, the Sync after the edit would take the diary for a new
    // one and send no text change.
    if (!told_ || toldModel_ != &text_.Model()) Sync();
    const EditorState& state = *view_.Context().state;
    int first = state.caret.day;
    int last = state.caret.day;
    EditorPosition start = state.caret;
    if (TextSelection::HasSelectedText(state)) {
        first = std::min(first, state.selectionStart.day);
        last = std::max(last, state.selectionEnd.day);
        start = std::min(start, state.selectionStart);
    }
    text_.Invalidate();
    snapshot_ = TextSnapshot::Take(text_, first, last);
    earliest_ = earliest >= 0 ? earliest : text_.OffsetOf(start);
}

// The removal goes first and the insertion uses the same offset: "b" replaced by "x" at 12 is told
// as removed at 12, then inserted at 12.
void ViewAccessibility::SendTextChange(const TextChange& change) {
    QObject* object = &view_;
    if (!change.removed.empty()) {
        QAccessibleTextRemoveEvent removed(object, change.offset, QString::fromStdU16String(change.removed));
        QAccessible::updateAccessibility(&removed);
    }
    if (!change.inserted.empty()) {
        QAccessibleTextInsertEvent inserted(object, change.offset, QString::fromStdU16String(change.inserted));
        QAccessible::updateAccessibility(&inserted);
    }
}

void ViewAccessibility::Sync() {
    if (!listened_) {
        // The first Sync after listening resumes then tells caret and name afresh, without a text
        // comparison.
        told_ = false;
        return;
    }
    QObject* object = &view_;
    const bool sameDiary = told_ && toldModel_ == &text_.Model();
    text_.Invalidate();
    if (sameDiary) {
        const int caret = CaretOffset();
        // Backspace leaves the caret before the edit's start: begun at 19 and now at 18, the
        // change is sought from 18. When the change lies outside the kept days there is no value,
        // and no text event goes out.
        if (const std::optional<TextChange> change = snapshot_.ChangeTo(text_, std::min(earliest_, caret))) SendTextChange(*change);
    }
    TakeOutline();

    const int caret = CaretOffset();
    if (!sameDiary || caret != toldCaret_) {
        toldCaret_ = caret;
        QAccessibleTextCursorEvent moved(object, caret);
        QAccessible::updateAccessibility(&moved);
    }
    const std::optional<std::pair<int, int>> selection = Selection();
    if (selection != toldSelection_) {
        toldSelection_ = selection;
        // A cleared selection is told as an empty range at the caret.
        const auto [start, end] = selection.value_or(std::pair{caret, caret});
        QAccessibleTextSelectionEvent selected(object, start, end);
        QAccessible::updateAccessibility(&selected);
    }
    const QString name = Name();
    if (!told_ || name != toldName_) {
        toldName_ = name;
        QAccessibleEvent named(object, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (told_ && IsReadOnly() != toldReadOnly_) {
        QAccessible::State changed;
        // These flags mark which states changed, not their new values.
        changed.readOnly = true;
        changed.editable = true;
        QAccessibleStateChangeEvent state(object, changed);
        QAccessible::updateAccessibility(&state);
    }
    toldReadOnly_ = IsReadOnly();
    // Set last, since the name and read-only checks above still need the earlier value.
    told_ = true;
}

}  // namespace veldrin
