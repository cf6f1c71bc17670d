/*
 * Builds the whole About box in its constructor: the texts come from string resources, and a fixed
 * layout in dialog units is scaled to the dialog's font. The dialog is the Qt parent of its labels
 * and button and deletes them with itself.
 */
#include "frame/CAboutDlg.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "frame/ColouredControls.h"
#include "frame/DialogUnits.h"
#include "model/Log.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace veldrin {
namespace {

constexpr const char* kProgramIcon = ":/icons/app-icon.svg";

// The dialog's layout in dialog units.
constexpr QSize kDialogSize(170, 180);
constexpr QPoint kIconAt(75, 26);
constexpr QRect kTextRect(25, 60, 120, 60);
constexpr QRect kOkRect(60, 150, 50, 14);

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner), icon_(new QLabel(this)), text_(new QLabel(this)), ok_(new QPushButton(this)) {
    LogDebug("CAboutDlg::CAboutDlg");
    setWindowTitle(Text(strings::kAboutCaption));
    SetDialogBackground(*this, kWhiteColour);
    // Read once, so the layout fits the font in force during construction.
    const DialogBaseUnits units = DialogBaseUnitsOf(font());
    setFixedSize(DialogUnitsToPixelsX(units, kDialogSize.width()), DialogUnitsToPixelsY(units, kDialogSize.height()));

    // The device pixel ratio asks for a pixmap with enough pixels to stay sharp on a scaled
    // display.
    icon_->setPixmap(QIcon(kProgramIcon).pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    // The position scales with the font, but the size stays in pixels to match the pixmap.
    icon_->setGeometry(DialogUnitsToPixelsX(units, kIconAt.x()), DialogUnitsToPixelsY(units, kIconAt.y()), kIconSize,
                       kIconSize);

    text_->setText(Text(strings::kProgramName) + u'\n' + Text(strings::kProgramVersion));
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setGeometry(DialogUnitsToPixels(units, kTextRect));

    ok_->setText(Text(strings::kOkButton));
    ok_->setDefault(true);
    ok_->setGeometry(DialogUnitsToPixels(units, kOkRect));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    ok_->setFocus();
}

}  // namespace veldrin
