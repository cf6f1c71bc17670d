/*
 * Builds a row that stays hidden until Show stores the exported file's path and reveals it. The
 * two opening buttons read that stored path when clicked, so they act on the latest export, and
 * both go through the replaceable openUrl.
 */
#include "frame/ExportNotice.h"

#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

}  // namespace

CExportNotice::CExportNotice(QWidget* parent)
    : QWidget(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    message_ = new QLabel(this);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    openFile_ = new QPushButton(Text(strings::kExportOpenFile), this);
    openFolder_ = new QPushButton(Text(strings::kExportOpenFolder), this);
    close_ = new QToolButton(this);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setToolTip(Text(strings::kExportNoticeClose));
    close_->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the message the spare width and keeps the buttons together at the end
    // of the row.
    layout->addWidget(message_, 1);
    layout->addWidget(openFile_);
    layout->addWidget(openFolder_);
    layout->addWidget(close_);
    connect(openFile_, &QPushButton::clicked, this, [this] { Open(file_); });
    // The folder is derived at the click: "/home/a/x.md" opens "/home/a".
    connect(openFolder_, &QPushButton::clicked, this, [this] { Open(QFileInfo(file_).absolutePath()); });
    connect(close_, &QToolButton::clicked, this, &QWidget::hide);
    // Hidden explicitly, since a child widget would otherwise appear along with its parent.
    hide();
}

void CExportNotice::Show(const QString& file) {
    file_ = file;
    // Native separators are for display only; the stored path keeps the form it was given in.
    message_->setText(Text(strings::kExportWrittenNotice).arg(QDir::toNativeSeparators(file)));
    show();
}

// A file or folder the desktop cannot open is logged: the notice stays for another try.
void CExportNotice::Open(const QString& path) {
    if (!openUrl(QUrl::fromLocalFile(path))) LogError("CExportNotice: no program opened the export or its folder");
}

}  // namespace veldrin
