/*
 * Tries candidate folders in turn and returns the first that exists on disk, creating none.
 */
#include "view/StartFolder.h"

#include "text/Utf.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace veldrin {

QString StartFolderFor(const std::u16string& diaryFileName) {
    if (!diaryFileName.empty()) {
        const QFileInfo diary(QFile::decodeName(QByteArray::fromStdString(FileNameToBytes(diaryFileName))));
        // Only the folder is tested, so a diary file since deleted or renamed still leads to its
        // folder.
        if (diary.absoluteDir().exists()) return diary.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

}  // namespace veldrin
