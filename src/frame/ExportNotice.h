// The status bar's word after an export: which file was written, with buttons that open the file or
// the folder it is in (in the desktop's programs for them) and one that closes the notice.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace veldrin {

class CExportNotice : public QWidget {
    Q_OBJECT

public:
    explicit CExportNotice(QWidget* parent = nullptr);

    // Opens a file or folder; the desktop's handler by default (tests: replaced).
    std::function<bool(const QUrl&)> openUrl;

    // Names file (an absolute path) and shows the notice.
    void Show(const QString& file);
    const QString& File() const { return file_; }

    QLabel& Message() const { return *message_; }
    QPushButton& OpenFileButton() const { return *openFile_; }
    QPushButton& OpenFolderButton() const { return *openFolder_; }
    QToolButton& CloseButton() const { return *close_; }

private:
    void Open(const QString& path);

    QString file_;
    QLabel* message_ = nullptr;
    QPushButton* openFile_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QToolButton* close_ = nullptr;
};

}  // namespace veldrin
