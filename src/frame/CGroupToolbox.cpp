/*
 * Shows the diary's themes in a list and lets the user choose, rename, recolour, create and delete
 * them, working directly on the model's keyGroups. A row number in the list serves as the key in
 * keyGroups, and selected_ holds the key being edited. A choice in the list goes through
 * OnSelThemeChanged, which loads the fields and then moves selected_; an edit in a field goes
 * through ApplyThemeEdit, which writes back to selected_. The frame hears of a newly chosen theme
 * through commandForFrame and of a changed name or colour through themesChanged. In a read-only
 * diary the controls are disabled and the editing methods return early.
 */
#include "frame/CGroupToolbox.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "editing/DiaryEditor.h"
#include "frame/ColorComboBoxCtrl.h"
#include "frame/ColourItemDelegate.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "frame/DialogFont.h"
#include "frame/DialogUnits.h"
#include "frame/GroupListBoxCtrl.h"
#include "frame/PictureButton.h"
#include "model/Log.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace veldrin {
namespace {

constexpr int kButtonPicture = 24;
constexpr int kNewThemeColours = 7;  // new themes cycle through colours 1 to 7, never white

// The palette's layout in dialog units: margins, the gaps between the controls and the fixed sizes.
constexpr int kLeftMargin = 2;
constexpr int kTopMargin = 7;
constexpr int kRightMargin = 2;
constexpr int kBottomMargin = 2;
constexpr int kGapBelowList = 1;
constexpr QSize kButtonSize(70, 14);
constexpr int kGapBetweenButtons = 2;
constexpr int kGapBelowButtons = 9;
constexpr int kBandHeight = 10;
constexpr int kNameFieldHeight = 50;
constexpr int kGapBelowName = 4;
constexpr int kLabelIndentPixels = 2;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

CGroupToolbox::CGroupToolbox(DiaryViewContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    OnInitDialog();
}

// The children outlive this part of the palette while QWidget deletes them: they must not call back.
CGroupToolbox::~CGroupToolbox() {
    themes_->disconnect(this);
    colours_->disconnect(this);
    nameEdit_->disconnect(this);
}

// The font comes before LayOut, which computes its pixel sizes from it, and the controls come
// before TabStops, which returns their pointers. Refill is last because it needs them all.
void CGroupToolbox::OnInitDialog() {
    LogDebug("CGroupToolbox::OnInitDialog");
    setFont(DialogFont());
    SetDialogBackground(*this, kPanelColour);
    CreateControls();
    LayOut();
    // With the proxy, a setFocus on the palette, such as the one in OnCreateTheme, lands in the
    // theme list.
    setFocusProxy(themes_);
    const QList<QWidget*> stops = TabStops();
    // Links the stops in pairs, each to the one before it, so the Tab order is that of TabStops
    // rather than that of creation.
    for (int i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
    Refill();
}

void CGroupToolbox::CreateControls() {
    themes_ = new GroupListBoxCtrl(this);
    createButton_ = MakePictureButton(this, Text(strings::kCreateThemeButton),
                                      PictureButtonLook{"theme-add.svg", kButtonPicture, false, kPanelColour});
    createButton_->setToolTip(Text(strings::kAddCategoryTip));
    deleteButton_ = MakePictureButton(this, Text(strings::kDeleteThemeButton),
                                      PictureButtonLook{"theme-delete.svg", kButtonPicture, false, kPanelColour});
    deleteButton_->setToolTip(Text(strings::kDeleteCategoryTip));
    for (QToolButton* button : {createButton_, deleteButton_}) button->setFocusPolicy(Qt::StrongFocus);

    nameBand_ = new CColoredGroupBoxCtrl(this);
    nameBand_->SetFillColour(kPanelColour);
    nameLabel_ = new QLabel(Text(strings::kNameThemeLabel), nameBand_);
    nameEdit_ = new QPlainTextEdit(this);
    nameEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    nameEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nameEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would insert a tab character into the name instead of moving to the next
    // control.
    nameEdit_->setTabChangesFocus(true);
    nameEdit_->installEventFilter(this);

    colourBand_ = new CColoredGroupBoxCtrl(this);
    colourBand_->SetFillColour(kPanelColour);
    colourLabel_ = new QLabel(Text(strings::kMarkWithColorLabel), colourBand_);
    colours_ = new ColorComboBoxCtrl(this);

    themes_->setAccessibleName(Text(strings::kThemesPalettePaneTitle));
    nameEdit_->setAccessibleName(Text(strings::kNameThemeLabel));
    // On Linux a combo box is called by its value: what it is for goes in its description.
    colours_->setAccessibleName(Text(strings::kMarkWithColorLabel));
    colours_->setAccessibleDescription(Text(strings::kMarkWithColorLabel));

    // A choice made by the user passes true, so the frame is told of it; Refill, OnCreateTheme and
    // OnDeleteTheme call the same method with false.
    connect(themes_, &GroupListBoxCtrl::selectionChosen, this, [this] { OnSelThemeChanged(true); });
    connect(nameEdit_, &QPlainTextEdit::textChanged, this, &CGroupToolbox::OnTextChanged);
    // QComboBox emits activated only when the user picks an entry, so showing another theme's
    // colour from code does not count as an edit.
    connect(colours_, &QComboBox::activated, this, &CGroupToolbox::OnColorChanged);
    connect(createButton_, &QToolButton::clicked, this, &CGroupToolbox::OnCreateTheme);
    connect(deleteButton_, &QToolButton::clicked, this, &CGroupToolbox::OnDeleteTheme);
}

// The list takes every change of height; the controls below it keep their heights and follow the bottom
// edge; everything but the two buttons takes every change of width.
void CGroupToolbox::LayOut() {
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    auto x = [&units](int n) { return DialogUnitsToPixelsX(units, n); };
    auto y = [&units](int n) { return DialogUnitsToPixelsY(units, n); };

    // Both bands are built alike: a fixed height and a label indented by a few pixels, which are
    // real pixels and not dialog units.
    for (auto [band, label] : {std::pair{nameBand_, nameLabel_}, std::pair{colourBand_, colourLabel_}}) {
        band->setFixedHeight(y(kBandHeight));
        auto* bandLayout = new QHBoxLayout(band);
        bandLayout->setContentsMargins(kLabelIndentPixels, 0, 0, 0);
        bandLayout->addWidget(label);
    }
    nameEdit_->setFixedHeight(y(kNameFieldHeight));
    const QSize buttonSize(x(kButtonSize.width()), y(kButtonSize.height()));
    for (QToolButton* button : {createButton_, deleteButton_})
        PlacePictureButton(*button, QRect(QPoint(), buttonSize), kButtonPicture);

    buttonRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonRow_->setSpacing(x(kGapBetweenButtons));
    buttonRow_->addWidget(createButton_);
    buttonRow_->addWidget(deleteButton_);
    buttonRow_->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(x(kLeftMargin), y(kTopMargin), x(kRightMargin), y(kBottomMargin));
    column->setSpacing(0);
    // Only the list has a stretch factor; that is what gives it the spare height.
    column->addWidget(themes_, 1);
    column->addSpacing(y(kGapBelowList));
    column->addLayout(buttonRow_);
    column->addSpacing(y(kGapBelowButtons));
    column->addWidget(nameBand_);
    column->addWidget(nameEdit_);
    column->addSpacing(y(kGapBelowName));
    column->addWidget(colourBand_);
    column->addWidget(colours_);
}

// The two buttons show their whole captions: side by side where the palette is wide enough for both,
// otherwise one above the other.
void CGroupToolbox::ArrangeButtons() {
    // Compares the width inside the margins with both buttons plus the gap. With margins of 4
    // pixels on each side, buttons of 120 and a gap of 4, the row needs 244 pixels: a palette 252
    // wide keeps it side by side, one of 251 stacks it.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int sideBySide = createButton_->width() + buttonRow_->spacing() + deleteButton_->width();
    const QBoxLayout::Direction direction = sideBySide <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Runs at every resize, so the direction is set only when it really changes; setting it makes
    // the layout start over.
    if (buttonRow_->direction() != direction) buttonRow_->setDirection(direction);
}

bool CGroupToolbox::ButtonsStacked() const { return buttonRow_->direction() == QBoxLayout::TopToBottom; }

void CGroupToolbox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeButtons();
}

QList<QWidget*> CGroupToolbox::TabStops() const {
    return {themes_, createButton_, deleteButton_, nameEdit_, colours_};
}

// ---------------------------------------------------------------- filling

void CGroupToolbox::Refill() {
    LogDebug("CGroupToolbox::Refill");
    FillColours();
    FillThemes();
    themes_->SelectEntry(0);
    OnSelThemeChanged(false);
    UpdateEnabledState();
    update();
}

// The entries show only their colour; a screen reader hears its name.
void CGroupToolbox::FillColours() {
    colours_->Clear();
    // The entry's index is the colour index stored in a theme, so the entries must keep the order
    // of kThemeColours.
    for (const ColorRef colour : kThemeColours) {
        const int index = colours_->AddItem(QString(), colour);
        colours_->setItemText(index, ThemeColourName(index));
    }
}

void CGroupToolbox::FillThemes() {
    themes_->Clear();
    for (const auto& [id, theme] : Model().keyGroups) themes_->AddItem(QString::fromStdU16String(theme.name), theme.colour);
}

// All stops share one state, so a read-only diary also blocks the choice of another theme in the
// list.
void CGroupToolbox::UpdateEnabledState() {
    const bool writable = !context_.readOnly;
    for (QWidget* control : TabStops()) control->setEnabled(writable);
}

void CGroupToolbox::showEvent(QShowEvent* event) {
    // Takes the state anew at each show, so a change of readOnly made while the palette was hidden
    // takes effect.
    UpdateEnabledState();
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- choosing and editing

void CGroupToolbox::OnSelThemeChanged(bool post) {
    LogDebug("CGroupToolbox::OnSelThemeChanged");
    const int index = themes_->currentRow();
    if (index < 0) return;
    const auto it = Model().keyGroups.find(index);
    if (it == Model().keyGroups.end()) return;
    colours_->SelectEntry(it->second.colour);
    SetNameField(it->second.name);
    // Moves only after the fields are loaded, so until here selected_ still names the theme chosen
    // before.
    selected_ = index;
    if (post) emit commandForFrame(commands::kFirstTheme + index);
}

void CGroupToolbox::SetNameField(const std::u16string& name) {
    // Without the blocker, setPlainText would emit textChanged and run ApplyThemeEdit while
    // selected_ still names the previous theme: that theme would get the new one's name, and the
    // diary would count as modified by a mere selection.
    const QSignalBlocker quiet(nameEdit_);
    nameEdit_->setPlainText(QString::fromStdU16String(name));
}

void CGroupToolbox::OnTextChanged() {
    LogDebug("CGroupToolbox::OnTextChanged");
    ApplyThemeEdit();
}

void CGroupToolbox::OnColorChanged() {
    LogDebug("CGroupToolbox::OnColorChanged");
    ApplyThemeEdit();
}

// Writes the name and the colour together, whichever of the two was edited, then updates the list
// entry, marks the diary modified and emits themesChanged. It runs at every keystroke in the name
// field, and does nothing before a theme is selected or when the selected key is no longer in the
// model.
void CGroupToolbox::ApplyThemeEdit() {
    if (selected_ < 0 || context_.readOnly) return;
    const auto it = Model().keyGroups.find(selected_);
    if (it == Model().keyGroups.end()) return;
    nameText = nameEdit_->toPlainText().toStdU16String();
    // A length of kLongName or more only warns: the beep sounds and the field gets the focus, but
    // the name is stored all the same.
    if (nameText.size() >= static_cast<std::size_t>(kLongName)) {
        QApplication::beep();
        nameEdit_->setFocus();
    }
    const int colour = colours_->currentIndex();
    it->second.name = nameText;
    // An index that is no valid colour, such as the -1 of an empty selection, leaves the theme's
    // colour as it was; the list entry below is drawn from the stored value.
    if (IsValidColourIndex(colour)) it->second.colour = colour;
    themes_->UpdateItem(selected_, QString::fromStdU16String(nameText), it->second.colour);
    themes_->viewport()->update();
    MarkDiaryModified();
    emit themesChanged();
}

void CGroupToolbox::MarkDiaryModified() {
    // With an editor attached the mark goes through it; otherwise it is set on the model directly.
    if (context_.editor) context_.editor->MarkAllModified();
    else Model().MarkAllModified();
}

void CGroupToolbox::OnCreateTheme() {
    LogDebug("CGroupToolbox::OnCreateTheme");
    if (context_.readOnly) return;
    MarkDiaryModified();
    // The count serves as the new key: with themes 0 to 3 the new one gets 4. This needs keys that
    // run from 0 without gaps, or an existing theme would be overwritten. It also equals the row
    // that AddItem appends, which SelectEntry then selects.
    const int id = Model().ThemeCount();
    // The colour follows from the key: 1 gives colour 1, 7 gives colour 7, and 8 starts again at
    // colour 1.
    const KeyGroup theme{id, ResourceString(strings::kNewThemeName).Text(), (id - 1) % kNewThemeColours + 1};
    Model().keyGroups[id] = theme;
    themes_->AddItem(QString::fromStdU16String(theme.name), theme.colour);
    themes_->SelectEntry(id);
    OnSelThemeChanged(false);
    setFocus();
}

// Theme 0 is never deleted. The theme before the deleted one becomes the marking theme.
void CGroupToolbox::OnDeleteTheme() {
    LogDebug("CGroupToolbox::OnDeleteTheme");
    // The test for less than 1 covers both theme 0 and the state with no theme selected. It also
    // makes sure that selected_ - 1 below is a valid row.
    if (selected_ < 1 || context_.readOnly || !Model().keyGroups.count(selected_)) return;
    MarkDiaryModified();
    Model().DeleteTheme(selected_);
    themes_->DeleteItem(selected_);
    // selected_ still holds the deleted key here; OnSelThemeChanged then moves it to the row
    // before. After deleting theme 3, row 2 is selected and the frame gets kFirstTheme + 2.
    themes_->SelectEntry(selected_ - 1);
    OnSelThemeChanged(false);
    emit commandForFrame(commands::kFirstTheme + themes_->currentRow());
}

// Keyboard navigation stays among the palette's own controls, as in a dialog.
bool CGroupToolbox::focusNextPrevChild(bool next) {
    QList<QWidget*> stops = TabStops();
    // Disabled and hidden controls cannot take the focus and are left out. In a read-only diary
    // nothing remains, and the call falls through to QWidget, so the focus can still leave.
    stops.removeIf([](const QWidget* stop) { return !stop->isEnabled() || !stop->isVisible(); });
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    if (stops.isEmpty() || at < 0) return QWidget::focusNextPrevChild(next);
    const qsizetype count = stops.size();
    // Adding count - 1 steps back by one without a negative index. With five stops, going back
    // from 0 gives (0 + 4) % 5 = 4, and going on from 4 gives 5 % 5 = 0.
    stops[(at + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The name field is multi-line only to look like one; Return inserts no line break into a name.
bool CGroupToolbox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the event here, so the name field never sees the key; other keys go
        // on to it as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace veldrin
