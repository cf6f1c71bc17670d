/*
 * Copies plain text between UTF-16 strings and the application's clipboard, and reports when there
 * is no clipboard or no text.
 */
#include "view/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace veldrin {

bool QtClipboard::SetText(std::u16string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    // The length is passed along because a string view need not end in a zero.
    clipboard->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

std::optional<std::u16string> QtClipboard::Text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasText()) return std::nullopt;
    const QString text = data->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace veldrin
