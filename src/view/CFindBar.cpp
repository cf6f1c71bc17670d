/*
 * Connects a row of search controls to a FindSession, which does the matching and supplies the
 * view's row highlights. A change of text or option goes through RunSearch, which hands the
 * session the pattern and starts the timer work_. Each tick gives the session one slice of time
 * and then refreshes the count, until no work is left. Moves to a match start the same timer, as
 * they too can leave work behind. The controls are made on first use, so code that touches them
 * calls Controls() first or tests for null.
 */
#include "view/CFindBar.h"

#include "editing/DiaryEditor.h"
#include "editing/FindSession.h"
#include "model/Log.h"
#include "state/TextSelection.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"
#include "view/ProgramIcons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <chrono>

namespace veldrin {
namespace {

// One slice of counting: well inside the time of a frame.
constexpr std::chrono::milliseconds kSlice{8};
constexpr int kFieldWidthInCharacters = 28;
constexpr QRgb kNoMatchesColour = 0xB00020;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

// The view keeps a raw pointer to the session from here on; the destructor has to take it back.
CFindBar::CFindBar(CDiaryView& view, QWidget* parent)
    : QWidget(parent), view_(&view), session_(std::make_unique<FindSession>(view.Context(), view)) {
    setObjectName(QStringLiteral("findBar"));
    // An interval of 0 fires as soon as the event loop has dealt with the events waiting, so
    // keystrokes are handled between slices.
    work_.setInterval(0);
    connect(&work_, &QTimer::timeout, this, &CFindBar::DoWork);
    hide();
    view.SetRowHighlights(session_.get());
}

CFindBar& CFindBar::Controls() {
    // field_ doubles as the mark that the controls have been made, so later calls return at once.
    if (field_ != nullptr) return *this;
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(Text(strings::kFindPlaceholder));
    field_->setAccessibleName(Text(strings::kFindPlaceholder));
    field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * kFieldWidthInCharacters);
    field_->installEventFilter(this);
    previous_ = MakeButton("find-previous.svg", strings::kFindPrevious, strings::kFindPreviousTip);
    next_ = MakeButton("find-next.svg", strings::kFindNext, strings::kFindNextTip);
    listAll_ = MakeButton("find-list.svg", strings::kFindListAll, strings::kFindListAllTip);
    listAll_->setObjectName(QStringLiteral("findListAll"));
    matchCase_ = new QCheckBox(Text(strings::kFindMatchCase), this);
    matchDiacritics_ = new QCheckBox(Text(strings::kFindMatchDiacritics), this);
    matchDiacritics_->setToolTip(Text(strings::kFindMatchDiacriticsTip));
    count_ = new QLabel(this);
    close_ = new QToolButton(this);
    close_->setIcon(ProgramIcon("pane-close.svg"));
    close_->setToolTip(Text(strings::kFindCloseTip));
    close_->setAccessibleName(Text(strings::kRibbonCloseAnalysis));
    setAccessibleName(Text(strings::kFindPlaceholder));
    close_->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(field_);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    layout->addSpacing(6);
    layout->addWidget(matchCase_);
    layout->addWidget(matchDiacritics_);
    layout->addSpacing(6);
    layout->addWidget(count_);
    layout->addSpacing(6);
    layout->addWidget(listAll_);
    layout->addStretch(1);
    layout->addWidget(close_);

    // textEdited and clicked fire for the user's actions but not for setText or setChecked. That
    // lets Open fill the field and SetMatchDiacritics set the box without starting a search from
    // here.
    connect(field_, &QLineEdit::textEdited, this, &CFindBar::RunSearch);
    connect(matchCase_, &QCheckBox::clicked, this, &CFindBar::RunSearch);
    connect(matchDiacritics_, &QCheckBox::clicked, this, [this](bool on) {
        // The search comes first, so that whoever receives the signal finds the session already
        // using the new option.
        RunSearch();
        emit matchDiacriticsToggled(on);
    });
    connect(previous_, &QToolButton::clicked, this, [this] { Go(false); });
    connect(next_, &QToolButton::clicked, this, [this] { Go(true); });
    connect(close_, &QToolButton::clicked, this, &CFindBar::Close);
    connect(listAll_, &QToolButton::clicked, this, &CFindBar::listAllRequested);
    // Takes over a setting that arrived before the box was made.
    matchDiacritics_->setChecked(matchDiacriticsWanted_);
    return *this;
}

// This body runs before session_ is destroyed, so the view drops its pointer in time. view_ is
// null if the view went first.
CFindBar::~CFindBar() {
    if (view_) view_->SetRowHighlights(nullptr);
}

QToolButton* CFindBar::MakeButton(const char* icon, int textId, int tipId) {
    auto* button = new QToolButton(this);
    button->setIcon(ProgramIcon(icon));
    button->setText(Text(textId));
    button->setToolTip(Text(tipId));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// ---------------------------------------------------------------- opening and closing

QString CFindBar::SelectionToSearch() const {
    const EditorState& state = *view_->Context().state;
    // The selection is this search's own match: the field already holds what found it.
    if (!TextSelection::HasSelectedText(state) || session_->CurrentOrdinal() > 0) return {};
    // The limit counts UTF-16 units: 200 are taken, 201 are not. An empty result tells Open to
    // leave the field as it is.
    const std::u16string text = view_->Editor().GetSelectedText();
    if (text.size() > static_cast<std::size_t>(kLongestTakenSelection) || text.find_first_of(u"\r\n") != std::u16string::npos)
        return {};
    return QString::fromStdU16String(text);
}

void CFindBar::Open() {
    LogDebug("CFindBar::Open");
    Controls();
    // Has to be read before show(). Opening again while the bar is up, with the same text, only
    // focuses the field and keeps the count; a bar that was hidden searches afresh, because
    // DiaryChanged starts no counting while it is hidden.
    const bool wasHidden = isHidden();
    const QString taken = SelectionToSearch();
    const bool textChanged = !taken.isEmpty() && taken != field_->text();
    if (textChanged) field_->setText(taken);
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    session_->SetHighlighting(true);
    if (wasHidden || textChanged) RunSearch();
}

// The session keeps its pattern, which is why Go still works afterwards, and counting under way is
// not stopped.
void CFindBar::Close() {
    LogDebug("CFindBar::Close");
    hide();
    session_->SetHighlighting(false);
    if (!view_) return;
    view_->Refresh();
    view_->TakeFocus();
}

// ---------------------------------------------------------------- searching

void CFindBar::RunSearch() {
    Controls();
    session_->Search(field_->text().toStdU16String(), matchCase_->isChecked(), matchDiacritics_->isChecked());
    // UpdateCount leaves the label alone until counting is done, so without this the total of the
    // previous pattern would stand beside the new one.
    count_->clear();
    if (view_) view_->update();
    StartWork();
    // Gives an answer at once when no counting is needed, as for an empty field or a pattern that
    // cannot match.
    UpdateCount();
    emit searchChanged();
}

void CFindBar::SetMatchDiacritics(bool on) {
    matchDiacriticsWanted_ = on;
    if (matchDiacritics_ != nullptr) matchDiacritics_->setChecked(on);
}

void CFindBar::Go(bool forward) {
    if (!session_->CanMatch()) {
        Open();
        return;
    }
    session_->Go(forward);
    // The move may leave the session with work to do, and the timer has to run even if the bar is
    // closed.
    StartWork();
    UpdateCount();
}

void CFindBar::FindNext() { Go(true); }

void CFindBar::FindPrevious() { Go(false); }

void CFindBar::DiaryChanged() {
    session_->DiaryChanged();
    if (isVisible()) StartWork();
}

void CFindBar::GoToMatch(const DiaryMatch& match) {
    session_->ShowMatch(match);
    StartWork();
    UpdateCount();
}

// Can be called at any time: it does nothing without work or when the timer is already running.
void CFindBar::StartWork() {
    if (session_->HasWork() && !work_.isActive()) work_.start();
}

void CFindBar::DoWork() {
    // The session gets a deadline, not an amount of work, and returns whether more is left. The
    // timer repeats until that is false.
    const bool more = session_->Work(FindSession::Clock::now() + kSlice);
    UpdateCount();
    if (!more) work_.stop();
}

QString CFindBar::CountText() const { return count_ != nullptr ? count_->text() : QString(); }

// While a count is made again for the same search, the last one stays until the new one is ready.
void CFindBar::UpdateCount() {
    Controls();
    const bool nothing = field_->text().isEmpty();
    // A total of 0 means "no matches" only once counting is finished; before that it may just mean
    // none found so far.
    const bool noMatches =
        !nothing && (!session_->CanMatch() || (session_->IsCounted() && session_->Total() == 0));
    if (!nothing && !noMatches && !session_->IsCounted()) return;
    // With the third of 12 matches selected, 3 and 12 fill the text; with ordinal 0, no match is
    // current and the total stands alone.
    QString text;
    if (noMatches) text = Text(strings::kFindNoMatches);
    else if (nothing) text.clear();
    else if (const int ordinal = session_->CurrentOrdinal(); ordinal > 0)
        text = Text(strings::kFindOrdinalOfTotal).arg(ordinal).arg(session_->Total());
    else text = Text(strings::kFindMatchCount).arg(session_->Total());
    // The colour is set each time, also back to the bar's own, or the warning colour would stay on
    // after a later search finds something.
    QPalette palette = count_->palette();
    palette.setColor(QPalette::WindowText,
                     noMatches ? QColor(kNoMatchesColour) : this->palette().color(QPalette::WindowText));
    count_->setPalette(palette);
    count_->setText(text);
}

// ---------------------------------------------------------------- keys

void CFindBar::keyPressEvent(QKeyEvent* event) {
    // Handles Esc when another control of the bar has the focus and passes the key on; the field's
    // own Esc is caught in eventFilter.
    if (event->key() == Qt::Key_Escape) {
        Close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true keeps the key from the line edit. Return and the keypad's Enter act
            // alike, and Shift turns the direction round.
            Go(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace veldrin
