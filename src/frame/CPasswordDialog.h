// The password dialogs of encrypted diaries: one field for the password of a diary being opened (or
// changed, or freed of it), two fields and a strength hint for a new one. The fields show no characters;
// what was typed leaves the dialog only in locked memory.
#pragma once

#include "encryption/SecretBytes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veldrin {

class CPasswordDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Enter, New };

    // text is the line above the fields: the question (Enter) or what the password is for (New).
    CPasswordDialog(Mode mode, const QString& caption, const QString& text, QWidget* owner);
    ~CPasswordDialog() override;

    // The password typed, composed (NFC) and in UTF-8; the fields are emptied.
    SecretBytes TakePassword();

    QLineEdit& PasswordField() { return *password_; }
    QLineEdit* RepeatField() { return repeat_; }  // null when Enter
    QLabel* StrengthHint() { return strength_; }  // null when Enter
    QLabel* MismatchNote() { return mismatch_; }  // null when Enter
    QPushButton& OkButton() { return *ok_; }

private:
    QLineEdit* MakeField(const QString& objectName);
    void UpdateControls();

    Mode mode_;
    QLineEdit* password_ = nullptr;
    QLineEdit* repeat_ = nullptr;
    QLabel* strength_ = nullptr;
    QLabel* mismatch_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The text of the strength hint for password (UTF-8); empty for an empty password.
QString StrengthHintText(const SecretBytes& password);

}  // namespace veldrin
