/*
 * Builds the ribbon from two constant tables measured in dialog units and turns clicks and theme
 * choices into commandForFrame signals. OnInitDialog creates the menu, swatches, groups and
 * buttons before LayOut, which needs the groups and buttons in place. LayOut stores each group's
 * final rectangle in placed, and PlaceCaptionBands and sizeHint read it later. The buttons_ map,
 * keyed by command id, is shared by layout, enabling and the marking theme's display. A new
 * marking theme changes a caption and so runs LayOut again.
 */
#include "frame/CRibbonBar.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "frame/ColourItemDelegate.h"
#include "frame/ColouredControls.h"
#include "frame/CommandIds.h"
#include "frame/DialogFont.h"
#include "frame/DialogUnits.h"
#include "frame/PictureButton.h"
#include "model/Log.h"
#include "platform/Geometry.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace veldrin {
namespace {

constexpr int kLargePicture = 40;
constexpr int kSmallPicture = 24;
// The caption bands end at this height, in dialog units, when the bar has its designed size; they keep
// their distance to the bottom edge when it changes.
constexpr int kDesignHeightUnits = 53;
constexpr int kDesignWidthUnits = 501;
constexpr QRect kMarkSwatch(4, 4, 16, 16);

// Rectangles are x, y, width, height in dialog units. Neighbouring groups overlap by one unit (the
// first ends at 95, the second starts at 94), and the last ends at 388 + 113 = 501, the designed
// width. The caption bands end at 42 + 11 = 53, the designed height.
struct GroupSpec {
    int captionId;
    QRect backgroundUnits;
    QRect captionBandUnits;
};

constexpr GroupSpec kGroups[] = {
    {strings::kRibbonFileGroup, {0, 0, 95, 60}, {0, 42, 95, 11}},
    {strings::kRibbonClipboardGroup, {94, 0, 86, 60}, {94, 42, 86, 11}},
    {strings::kRibbonCalendarGroup, {179, 0, 48, 60}, {179, 42, 48, 11}},
    {strings::kRibbonPrintingGroup, {226, 0, 82, 60}, {226, 42, 82, 11}},
    {strings::kRibbonAnalysisGroup, {307, 0, 82, 60}, {307, 42, 82, 11}},
    {strings::kRibbonPaletteGroup, {388, 0, 113, 60}, {388, 42, 113, 11}},
};

// WithoutMenu still gives the button a split arrow part, but CreateButtons attaches no menu to it;
// ThemeMenu attaches the shared themeMenu_.
enum class DropDown { None, WithoutMenu, ThemeMenu };

struct ButtonSpec {
    int id;
    int captionId;
    QRect units;
    const char* icon;
    bool large;
    DropDown dropDown;
};

// Order matters: entries run left to right by column and top to bottom within one, because
// ColumnsOf joins only adjacent entries with the same x, and Buttons() returns this order. The
// group is found from x alone. Ids must be unique, since buttons_ is keyed by them.
constexpr ButtonSpec kButtons[] = {
    {commands::kFileSave, strings::kRibbonSave, {4, 1, 40, 39}, "save-large.svg", true, DropDown::None},
    {commands::kFileNew, strings::kRibbonNew, {46, 1, 45, 12}, "new.svg", false, DropDown::None},
    {commands::kFileOpen, strings::kRibbonOpen, {46, 14, 45, 12}, "open.svg", false, DropDown::None},
    {commands::kFileSaveAs, strings::kRibbonSaveAs, {46, 27, 45, 12}, "save-as.svg", false, DropDown::None},
    {commands::kEditPaste, strings::kRibbonPaste, {98, 1, 36, 39}, "paste-large.svg", true, DropDown::None},
    {commands::kEditCut, strings::kRibbonCut, {136, 1, 40, 14}, "cut.svg", false, DropDown::None},
    {commands::kEditCopy, strings::kRibbonCopy, {136, 16, 40, 14}, "copy.svg", false, DropDown::None},
    {commands::kNewDate, strings::kRibbonCalendarOpen, {183, 1, 40, 39}, "calendar-large.svg", true,
     DropDown::WithoutMenu},
    {commands::kFilePageSetup, strings::kRibbonMargins, {230, 1, 36, 39}, "margins-large.svg", true, DropDown::None},
    {commands::kFilePrint, strings::kRibbonPrint, {268, 1, 36, 39}, "print-large.svg", true, DropDown::None},
    {commands::kFilterText, strings::kRibbonAnalyze, {311, 1, 36, 39}, "analyze-large.svg", true, DropDown::None},
    {commands::kCloseView, strings::kRibbonCloseAnalysis, {349, 1, 36, 39}, "close-analysis-large.svg", true,
     DropDown::None},
    {commands::kViewGroupToolbox, strings::kRibbonThemesPalette, {392, 1, 105, 14}, "themes-palette.svg", false,
     DropDown::None},
    {commands::kColourMark, strings::kRibbonMarkText, {392, 16, 105, 14}, "mark-text.svg", false,
     DropDown::ThemeMenu},
};

// Room left and right of a group's caption within its band.
constexpr int kCaptionPadding = 4;

int PictureSize(const ButtonSpec& entry) { return entry.large ? kLargePicture : kSmallPicture; }

// The caption of the group a button lies in.
int GroupCaptionOf(const ButtonSpec& entry) {
    // QRect::right() is x + width - 1, so the first group covers 0 to 94 and shares 94 with the
    // second. No button is affected: the leftmost one in each group starts 4 units inside it.
    for (const GroupSpec& group : kGroups)
        if (entry.units.x() >= group.backgroundUnits.left() && entry.units.x() <= group.backgroundUnits.right())
            return group.captionId;
    return 0;
}

// A group's buttons by columns, left to right: the buttons that share their left edge in dialog units.
std::vector<std::vector<const ButtonSpec*>> ColumnsOf(const QRect& groupUnits) {
    std::vector<std::vector<const ButtonSpec*>> columns;
    for (const ButtonSpec& entry : kButtons) {
        if (entry.units.x() < groupUnits.left() || entry.units.x() > groupUnits.right()) continue;
        // Only the last column is compared. In the first group, x = 4 opens a column for Save, and
        // x = 46 opens a second one that also takes the next two entries.
        if (columns.empty() || columns.back().front()->units.x() != entry.units.x()) columns.emplace_back();
        columns.back().push_back(&entry);
    }
    return columns;
}

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// The first count UTF-16 units of text, one less where the cut would split a surrogate pair.
QString Leading(const QString& text, int count) {
    if (text.size() <= count) return text;
    // With count 40, a high surrogate at index 39 would lose its other half, so 39 units are kept.
    // A count of at least 1 is needed here.
    if (text.at(count - 1).isHighSurrogate()) --count;
    return text.left(count);
}

}  // namespace

CRibbonBar::CRibbonBar(DiaryViewContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    OnInitDialog();
}

// Each id needs an entry in kButtons, because SetDiaryCommandsEnabled looks the buttons up with
// at(), which throws for a missing one.
const std::vector<int>& CRibbonBar::DiaryChangingCommands() {
    static const std::vector<int> ids = {commands::kColourMark, commands::kViewGroupToolbox, commands::kFilterText,
                                         commands::kEditCut,    commands::kEditPaste,        commands::kFileSave,
                                         commands::kFileOpen,   commands::kFileNew};
    return ids;
}

void CRibbonBar::OnInitDialog() {
    LogDebug("CRibbonBar::OnInitDialog");
    setFont(DialogFont());
    SetDialogBackground(*this, kWhiteColour);
    themeMenu_ = new QMenu(this);
    connect(themeMenu_, &QMenu::aboutToShow, this, &CRibbonBar::BuildThemeMenu);
    // Connected to the menu rather than to its items, so it keeps working when BuildThemeMenu
    // clears and refills them. The item's data holds the complete command id.
    connect(themeMenu_, &QMenu::triggered, this, [this](QAction* item) { emit commandForFrame(item->data().toInt()); });
    MakeSwatches();
    CreateGroups();
    CreateButtons();
    LayOut();
}

void CRibbonBar::MakeSwatches() {
    for (int index = 0; index < kThemeColourCount; ++index) {
        QPixmap swatch(kSwatchSize, kSwatchSize);
        swatch.fill(QColorFromColorRef(ThemeColour(index)));
        swatches_[index] = QIcon(swatch);
    }
}

void CRibbonBar::CreateGroups() {
    for (const GroupSpec& entry : kGroups) {
        Group group;
        group.background = new CColoredGroupBoxCtrl(this);
        group.background->SetFillColour(kWhiteColour);
        group.captionBand = new CColoredGroupBoxCtrl(this);
        group.captionBand->SetGradient(kWhiteColour, kBandColour);
        // The label is a child of the band, so it moves with it and is placed in the band's own
        // coordinates.
        group.caption = new QLabel(Text(entry.captionId), group.captionBand);
        group.caption->setAlignment(Qt::AlignCenter);
        group.backgroundUnits = entry.backgroundUnits;
        group.captionBandUnits = entry.captionBandUnits;
        groups_.push_back(group);
    }
    // Caption bands lie over the group bands they end.
    for (const Group& group : groups_) group.captionBand->raise();
}

void CRibbonBar::CreateButtons() {
    for (const ButtonSpec& entry : kButtons) {
        QToolButton* button = MakePictureButton(
            this, Text(entry.captionId), PictureButtonLook{entry.icon, PictureSize(entry), entry.large, kWhiteColour});
        button->setObjectName(QStringLiteral("ribbon-%1").arg(entry.id));
        button->setAccessibleDescription(Text(GroupCaptionOf(entry)));
        // A click leaves the keyboard focus where it was, so the ribbon does not take it away from
        // the text being edited.
        button->setFocusPolicy(Qt::NoFocus);
        // Splits the button: the main part still emits clicked and sends the command, while the
        // arrow part is for the menu.
        if (entry.dropDown != DropDown::None) button->setPopupMode(QToolButton::MenuButtonPopup);
        if (entry.dropDown == DropDown::ThemeMenu) button->setMenu(themeMenu_);
        // Buttons and group bands are siblings, so the buttons must lie on top to be seen and
        // clicked.
        button->raise();
        connect(button, &QToolButton::clicked, this, [this, id = entry.id] { emit commandForFrame(id); });
        buttons_[entry.id] = button;
    }
}

// The dialog units give each control's place and its least size. A button whose picture and caption need
// more (a longer caption in another language, a theme's name on "Mark text") widens its column, the
// column's group and the group's caption band, and everything to the right moves along; a group is also
// never narrower than its caption.
void CRibbonBar::LayOut() {
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    int shift = 0;  // how far the current group lies right of its place in dialog units
    for (Group& group : groups_) {
        const QRect designed = DialogUnitsToPixels(units, group.backgroundUnits);
        int growth = 0;  // how much wider the group's columns have become
        for (const std::vector<const ButtonSpec*>& column : ColumnsOf(group.backgroundUnits)) {
            // The column takes the width of its widest button; its buttons take the column's width.
            int width = 0;
            // The first pass places buttons at their designed area only to learn the width each
            // needs. The final place has to wait until the whole column is measured. Starting from
            // the designed area each time also lets a column shrink back when a caption gets
            // shorter.
            for (const ButtonSpec* entry : column) {
                const QRect area = DialogUnitsToPixels(units, entry->units);
                width = std::max(width, PlacePictureButton(*buttons_.at(entry->id), area, PictureSize(*entry)).width());
            }
            for (const ButtonSpec* entry : column) {
                const QRect area = DialogUnitsToPixels(units, entry->units);
                const QRect place(area.x() + shift + growth, area.y(), width, area.height());
                PlacePictureButton(*buttons_.at(entry->id), place, PictureSize(*entry));
            }
            // The first button's designed width stands for the column, so entries in one column
            // must share it. If a column designed 40 pixels wide needs 52, the later columns of
            // the group move 12 to the right.
            growth += width - DialogUnitsToPixelsX(units, column.front()->units.width());
        }
        const int captionWidth = group.caption->sizeHint().width() + 2 * kCaptionPadding;
        // A group designed 100 pixels wide whose columns grew by 12 becomes 112, unless its
        // caption with padding needs more. The 12 extra pixels are then added to shift for the
        // groups after it.
        group.placed = QRect(designed.x() + shift, designed.y(), std::max(designed.width() + growth, captionWidth),
                             designed.height());
        group.background->setGeometry(group.placed);
        shift += group.placed.width() - designed.width();
    }
    // The bands take their x and width from placed, so this follows the loop. updateGeometry then
    // tells a parent layout that sizeHint may have changed.
    PlaceCaptionBands();
    updateGeometry();
}

void CRibbonBar::PlaceCaptionBands() {
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    // Negative when the bar is lower than designed, which moves the bands up. If 53 units come to
    // 86 pixels and the bar is 96 high, the bands sit 10 pixels lower than in the table.
    const int shift = height() - DialogUnitsToPixelsY(units, kDesignHeightUnits);
    for (const Group& group : groups_) {
        const QRect designed = DialogUnitsToPixels(units, group.captionBandUnits);
        const QRect band(group.placed.x(), designed.y() + shift, group.placed.width(), designed.height());
        group.captionBand->setGeometry(band);
        group.caption->setGeometry(0, 0, band.width(), band.height());
    }
}

// Only the caption bands depend on the bar's height; button and group places come from the font
// and the captions, so a full LayOut is not needed.
void CRibbonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceCaptionBands();
}

QSize CRibbonBar::sizeHint() const {
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    // right() is the last pixel inside the rectangle, hence the + 1. The last group is the
    // rightmost, so its edge gives the width of the content.
    const int content = groups_.empty() ? 0 : groups_.back().placed.right() + 1;
    // The height follows the screen's dpi: 85 pixels at 96 dpi, 170 at 192.
    return QSize(std::max(content, DialogUnitsToPixelsX(units, kDesignWidthUnits)),
                 MulDiv(kHeightAt96, logicalDpiY(), 96));
}

QToolButton* CRibbonBar::Button(int commandId) const {
    const auto it = buttons_.find(commandId);
    return it == buttons_.end() ? nullptr : it->second;
}

QList<QToolButton*> CRibbonBar::Buttons() const {
    QList<QToolButton*> buttons;
    // Walks the table and not buttons_, which would give the order of the ids.
    for (const ButtonSpec& entry : kButtons) buttons.push_back(buttons_.at(entry.id));
    return buttons;
}

bool CRibbonBar::IsCommandEnabled(int commandId) const {
    // Theme commands have no button of their own, so both ends of their range and what lies
    // between map to the "Mark text" button. A command without a button counts as disabled.
    if (commandId >= commands::kFirstTheme && commandId <= commands::kLastTheme) commandId = commands::kColourMark;
    const QToolButton* button = Button(commandId);
    return button != nullptr && button->isEnabled();
}

void CRibbonBar::SetDiaryCommandsEnabled(bool enabled) {
    for (const int id : DiaryChangingCommands()) buttons_.at(id)->setEnabled(enabled);
    // Runs opposite to the others: closing the analysis makes sense only while one is open.
    buttons_.at(commands::kCloseView)->setEnabled(!enabled);
}

void CRibbonBar::SetNormalMode() {
    LogDebug("CRibbonBar::SetNormalMode");
    SetDiaryCommandsEnabled(true);
}

void CRibbonBar::SetAnalysisMode() {
    LogDebug("CRibbonBar::SetAnalysisMode");
    SetDiaryCommandsEnabled(false);
}

// Themes recoloured to white are left out after the first; an item's command carries the theme's
// position, which equals its id because ids are dense.
void CRibbonBar::BuildThemeMenu() {
    LogDebug("CRibbonBar::BuildThemeMenu");
    // Deletes the old items, which the menu owns, so repeated openings do not pile up entries.
    themeMenu_->clear();
    int position = 0;
    for (const auto& [id, theme] : context_.model->keyGroups) {
        // The first theme is listed whatever its colour. With three themes whose second has colour
        // 0, the menu offers kFirstTheme + 0 and kFirstTheme + 2.
        if (position == 0 || theme.colour != 0) {
            const QString name = Leading(QString::fromStdU16String(theme.name), kMenuNameLength);
            // A colour index out of range falls back to swatch 0, so the lookup stays within the
            // swatches made.
            QAction* item = themeMenu_->addAction(swatches_[IsValidColourIndex(theme.colour) ? theme.colour : 0],
                                                  WithoutMnemonics(name));
            item->setData(commands::kFirstTheme + position);
            if (position == 0) themeMenu_->addSeparator();
        }
        // Counted for skipped themes too; otherwise the later items would carry the command of the
        // wrong theme.
        ++position;
    }
}

void CRibbonBar::ShowMarkTheme(int themeId) {
    LogDebug("CRibbonBar::ShowMarkTheme");
    const auto it = context_.model->keyGroups.find(themeId);
    // An unknown theme leaves the button as it was.
    if (it == context_.model->keyGroups.end()) return;
    QPixmap picture(kMarkPictureSize, kMarkPictureSize);
    picture.fill(Qt::black);
    // The 16-pixel swatch at 4, 4 leaves a black frame of 4 pixels in the 24-pixel picture. The
    // temporary painter ends with this statement, before the pixmap is made into an icon.
    QPainter(&picture).fillRect(kMarkSwatch, QColorFromColorRef(ThemeColour(it->second.colour)));
    QToolButton* button = buttons_.at(commands::kColourMark);
    button->setIcon(QIcon(picture));
    button->setText(WithoutMnemonics(QString::fromStdU16String(it->second.name)));
    // The visible caption is just the theme's name, so the accessible name is set separately from
    // a template that the theme's entry name is put into.
    button->setAccessibleName(Text(strings::kAccessibleMarkText)
                                  .arg(ThemeEntryName(QString::fromStdU16String(it->second.name), it->second.colour)));
    // The new name may be wider or narrower than the last one, which can move this column's edge
    // and resize its group.
    LayOut();
    button->repaint();
}

}  // namespace veldrin
