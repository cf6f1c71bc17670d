// The About box: the program's icon, name and version on white, closed with OK, Esc or the close box.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace veldrin {

class CAboutDlg : public QDialog {
public:
    // The dialog is centred on owner when shown.
    explicit CAboutDlg(QWidget* owner = nullptr);

    static constexpr int kIconSize = 32;

    QLabel& IconLabel() const { return *icon_; }
    QLabel& TextLabel() const { return *text_; }
    QPushButton& OkButton() const { return *ok_; }

private:
    QLabel* icon_;
    QLabel* text_;
    QPushButton* ok_;
};

}  // namespace veldrin
