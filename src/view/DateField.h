// The date fields of the dialogs (Analyze, Export, Print): the user's short date with a four-digit
// year, a date typed whole in that format ("3/31/2026", "31.03.2026") taken as well as the arrows'
// steps on the part at the cursor, room for the widest date, and a pop-up calendar whose rows are ISO
// weeks from Monday, as the month calendars have them.
#pragma once

#include <QDateEdit>

class QCalendarWidget;

namespace veldrin {

class CDateField final : public QDateEdit {
public:
    explicit CDateField(QWidget* parent = nullptr);

    QCalendarWidget& Calendar() const { return *calendarWidget(); }

    // The date a text typed in the field's format gives (day, month and year in the format's order,
    // any of . / - between them, a year of two digits in this century); invalid when it gives none.
    QDate TypedDate(const QString& text) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // While a date is being typed the base class takes nothing from the text: the digits so far
    // ("2026-03-3") would already read as a date to it.
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr qsizetype kLongestTypedDate = 10;

    // Shows what is typed, or makes it the date once it is one (leaving: also with a two-digit year).
    void TakeTypedDate(bool leaving);
    void FinishTyping();
    // The width that shows the widest date of the format, with the pop-up's arrow beside it.
    int WholeDateWidth() const;

    bool typing_ = false;
    QString typed_;
};

}  // namespace veldrin
