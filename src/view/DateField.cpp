#include "view/DateField.h"

#include "view/QtDesktop.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <array>

namespace veldrin {
namespace {

// ISO weeks begin on Monday: rows begun on a Sunday would put every Sunday in the wrong week. A new
// locale brings its own first day, so it is set again then.
class WeekCalendar final : public QCalendarWidget {
public:
    explicit WeekCalendar(QWidget* parent) : QCalendarWidget(parent) {
        setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        setFirstDayOfWeek(Qt::Monday);
    }

protected:
    void changeEvent(QEvent* event) override {
        QCalendarWidget::changeEvent(event);
        if (event->type() == QEvent::LocaleChange) setFirstDayOfWeek(Qt::Monday);
    }
};

bool IsDateSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-'); }

// The positions of day, month and year in the format, as 'd', 'M' and 'y' in their order.
std::array<QChar, 3> PartOrder(const QString& format) {
    std::array<QChar, 3> order{};
    std::size_t next = 0;
    for (const QChar c : format)
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && next < order.size() &&
            std::find(order.begin(), order.begin() + next, c) == order.begin() + next)
            order[next++] = c;
    if (next < order.size()) return {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')};
    return order;
}

}  // namespace

CDateField::CDateField(QWidget* parent) : QDateEdit(parent) {
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setDisplayFormat(QtDesktop::FourDigitYearFormat(locale().dateFormat(QLocale::ShortFormat)));
    setCalendarPopup(true);
    setCalendarWidget(new WeekCalendar(this));
}

QDate CDateField::TypedDate(const QString& text) const {
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[./-]")));
    if (parts.size() != 3) return {};
    const std::array<QChar, 3> order = PartOrder(displayFormat());
    int day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QString& part = parts[static_cast<qsizetype>(i)];
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || part.isEmpty()) return {};
        if (order[i] == QLatin1Char('d')) day = value;
        else if (order[i] == QLatin1Char('M')) month = value;
        else if (part.size() == 3) return {};
        else year = part.size() <= 2 ? 2000 + value : value;
    }
    const QDate date(year, month, day);
    return date.isValid() && date >= minimumDate() && date <= maximumDate() ? date : QDate();
}

// A date is typed as into any text field, the parts in the format's order: the base class would take
// the digits part by part, move on by itself after a part's last possible digit and again at each
// separator, so that "31.03.2026" lands in the wrong parts. What is typed is shown as it is and
// becomes the date once its last part is complete (or when the field is left).
void CDateField::keyPressEvent(QKeyEvent* event) {
    const QString key = event->text();
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    const bool dateCharacter = plain && key.size() == 1 && (key.front().isDigit() || IsDateSeparator(key.front()));
    const bool wholeSelected = lineEdit()->selectedText() == lineEdit()->text();
    if (dateCharacter && (typing_ || wholeSelected)) {
        typing_ = true;
        if (typed_.size() < kLongestTypedDate) typed_ += key;
        TakeTypedDate(false);
        event->accept();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
        TakeTypedDate(false);
        event->accept();
        return;
    }
    FinishTyping();
    QDateEdit::keyPressEvent(event);
}

QValidator::State CDateField::validate(QString& text, int& pos) const {
    return typing_ ? QValidator::Intermediate : QDateEdit::validate(text, pos);
}

void CDateField::fixup(QString& text) const {
    if (!typing_) QDateEdit::fixup(text);
}

void CDateField::TakeTypedDate(bool leaving) {
    const QDate date = TypedDate(typed_);
    // Typing is done once the last part has all its digits: "3/31/2" is not 2002, nor "2026-03-3" the 3rd.
    const bool yearLast = PartOrder(displayFormat())[2] == QLatin1Char('y');
    const QString last = typed_.section(QRegularExpression(QStringLiteral("[./-]")), -1);
    if (date.isValid() && (leaving || last.size() == (yearLast ? 4 : 2))) {
        typing_ = false;
        typed_.clear();
        setDate(date);
        lineEdit()->setText(textFromDateTime(dateTime()));
        return;
    }
    if (leaving) {
        FinishTyping();
        return;
    }
    // The spin box's own parsing must not see the text while it is being typed.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed_);
}

// Leaving the field, or a key other than a date's, ends the typing: a date typed counts, anything else
// gives the field back its date.
void CDateField::FinishTyping() {
    if (!typing_) return;
    if (TypedDate(typed_).isValid()) return TakeTypedDate(true);
    typing_ = false;
    typed_.clear();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

// Entering the field selects the whole date, so that a date typed replaces it; after the click that
// may have brought the focus has placed the cursor.
void CDateField::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) lineEdit()->selectAll();
    });
}

void CDateField::focusOutEvent(QFocusEvent* event) {
    FinishTyping();
    QDateEdit::focusOutEvent(event);
}

int CDateField::WholeDateWidth() const {
    const QFontMetrics metrics(font());
    int text = 0;
    for (const QDate& wide : {QDate(2028, 12, 28), QDate(8888, 8, 28), QDate(2000, 10, 20)})
        text = std::max(text, metrics.horizontalAdvance(locale().toString(wide, displayFormat())));
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    const int cursor = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + cursor, metrics.height()), this)
        .width();
}

QSize CDateField::minimumSizeHint() const {
    const QSize base = QDateEdit::minimumSizeHint();
    return {std::max(base.width(), WholeDateWidth()), base.height()};
}

QSize CDateField::sizeHint() const {
    const QSize base = QDateEdit::sizeHint();
    return {std::max(base.width(), WholeDateWidth()), base.height()};
}

}  // namespace veldrin
