// What the diary view tells a screen reader: the diary as one text (headers and days as shown), the
// caret and the selection as offsets into it, the view's name, and the events after each change: text
// removed and inserted, caret moved, selection changed, name and read-only state changed. Nothing is
// counted while no assistive technology listens.
#pragma once

#include "accessibility/AccessibleText.h"
#include "accessibility/TextChanges.h"

#include <QAccessible>
#include <QString>

#include <optional>
#include <utility>

namespace veldrin {

class CDiaryView;

class ViewAccessibility : public QAccessible::ActivationObserver {
public:
    explicit ViewAccessibility(CDiaryView& view);
    ~ViewAccessibility() override;
    ViewAccessibility(const ViewAccessibility&) = delete;
    ViewAccessibility& operator=(const ViewAccessibility&) = delete;

    // Assistive technology started or stopped listening.
    void accessibilityActiveChanged(bool active) override;

    AccessibleText& Text() { return text_; }
    const AccessibleText& Text() const { return text_; }

    // Before something that may change the text: keeps the text of the days it may touch. earliest
    // is where the change begins when the caller knows it; otherwise the caret or the selection's start.
    void BeginEdit(int earliest = -1);
    // After anything that may have changed the text, moved the caret or the selection, or brought
    // another diary: sends the events for what changed since the last time.
    void Sync();

    // "Diary <name>, <day at the caret>", the analysis saying so, ", read only" where it is.
    QString Name() const;
    int CaretOffset() const;
    // The selection's [start, end), or nullopt when nothing is selected.
    std::optional<std::pair<int, int>> Selection() const;
    // The analysis shows another diary in the view: its name says so.
    void SetAnalysisShown(bool shown) { analysisShown_ = shown; }
    bool IsReadOnly() const;

private:
    void TakeOutline();
    void SendTextChange(const TextChange& change);

    CDiaryView& view_;
    AccessibleText text_;
    bool analysisShown_ = false;
    bool listened_ = false;
    // What the screen reader was told last.
    bool told_ = false;
    const DiaryModel* toldModel_ = nullptr;
    TextSnapshot snapshot_;
    int earliest_ = 0;
    int toldCaret_ = -1;
    std::optional<std::pair<int, int>> toldSelection_;
    QString toldName_;
    bool toldReadOnly_ = false;
};

}  // namespace veldrin
