/*
 * Builds the password dialog and turns what is typed into SecretBytes. A change in a field runs
 * UpdateControls, which decides whether OK can be pressed and, in New mode, refreshes the strength
 * hint and the mismatch note. The hint, the comparison and TakePassword use the same NFC form, so
 * the password that was judged is the one handed out. TakePassword empties the fields as it reads
 * them, so a second call no longer finds the password.
 */
#include "frame/CPasswordDialog.h"

#include "encryption/PasswordStrength.h"
#include "frame/DialogFont.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <sodium.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldrin {
namespace {

constexpr int kTextWidthChars = 48;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Qt keeps its own copies of a field's text (the field's, its undo steps): what can be wiped here is wiped.
SecretBytes SecretOf(const QString& typed) {
    // An é typed as one code point or as e with a combining accent ends up as the same two bytes,
    // C3 A9, so the same password matches whatever keyboard produced it.
    QString composed = typed.normalized(QString::NormalizationForm_C);
    QByteArray utf8 = composed.toUtf8();
    SecretBytes secret = SecretBytes::CopyOf(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // Wiped only after CopyOf has read the buffer. sodium_memzero is used because a plain memset
    // on a buffer about to be freed may be optimised away.
    sodium_memzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
    composed.fill(QChar(u'\0'));
    return secret;
}

int StrengthTextId(PasswordStrength strength) {
    switch (strength) {
    case PasswordStrength::Weak: return strings::kStrengthWeak;
    case PasswordStrength::Fair: return strings::kStrengthFair;
    case PasswordStrength::Good: return strings::kStrengthGood;
    case PasswordStrength::Strong: return strings::kStrengthStrong;
    }
    return strings::kStrengthWeak;
}

}  // namespace

QString StrengthHintText(const SecretBytes& password) {
    if (password.Empty()) return QString();
    return Text(StrengthTextId(EstimatePasswordStrength(password)));
}

CPasswordDialog::CPasswordDialog(Mode mode, const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner), mode_(mode) {
    LogDebug("CPasswordDialog::OnInitDialog");
    setWindowTitle(caption);
    setFont(DialogFont());
    auto* note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    // A wrapping label has no fixed width of its own, so it gets 48 average characters of the
    // dialog font; setFont must therefore come first.
    note->setMinimumWidth(fontMetrics().averageCharWidth() * kTextWidthChars);

    auto* fields = new QFormLayout;
    password_ = MakeField(QStringLiteral("password"));
    fields->addRow(Text(mode == Mode::New ? strings::kNewPasswordLabel : strings::kPasswordLabel), password_);
    if (mode == Mode::New) {
        repeat_ = MakeField(QStringLiteral("repeat"));
        fields->addRow(Text(strings::kRepeatPasswordLabel), repeat_);
        strength_ = new QLabel(this);
        strength_->setObjectName(QStringLiteral("strength"));
        mismatch_ = new QLabel(this);
        mismatch_->setObjectName(QStringLiteral("mismatch"));
    }

    ok_ = new QPushButton(Text(strings::kOkButton), this);
    auto* cancel = new QPushButton(Text(strings::kCancelButton), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(fields);
    if (mode == Mode::New) {
        layout->addWidget(strength_);
        layout->addWidget(mismatch_);
    }
    layout->addSpacing(4);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &CPasswordDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CPasswordDialog::reject);
    // Sized with the longest lines it can show, so that nothing is cut or jumps as the hints come and go.
    if (mode == Mode::New) {
        strength_->setText(Text(strings::kStrengthWeak));
        mismatch_->setText(Text(strings::kPasswordsDiffer));
    }
    setFixedSize(sizeHint());
    // The fields are still empty, so this clears the two sample texts and disables OK. It has to
    // follow setFixedSize, which measures those texts.
    UpdateControls();
}

// Covers the cancelled dialog too, where TakePassword may not have run. The child fields still
// exist while this body runs.
CPasswordDialog::~CPasswordDialog() {
    password_->clear();
    if (repeat_ != nullptr) repeat_->clear();
}

QLineEdit* CPasswordDialog::MakeField(const QString& objectName) {
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    connect(field, &QLineEdit::textChanged, this, &CPasswordDialog::UpdateControls);
    return field;
}

// The hint follows the first field as it is typed; OK waits for two equal, non-empty passwords.
void CPasswordDialog::UpdateControls() {
    const bool typed = !password_->text().isEmpty();
    // Enter mode stops here because repeat_, strength_ and mismatch_ are null in it.
    if (mode_ == Mode::Enter) {
        ok_->setEnabled(typed);
        return;
    }
    strength_->setText(StrengthHintText(SecretOf(password_->text())));
    const bool same = password_->text().normalized(QString::NormalizationForm_C) ==
                      repeat_->text().normalized(QString::NormalizationForm_C);
    // No note while the second field is empty. With "abc" typed first, an empty repeat shows
    // nothing, "ab" shows the note, and "abc" clears it and enables OK.
    mismatch_->setText(!repeat_->text().isEmpty() && !same ? Text(strings::kPasswordsDiffer) : QString());
    ok_->setEnabled(typed && same);
}

SecretBytes CPasswordDialog::TakePassword() {
    // Copied before the fields are cleared; clearing also runs UpdateControls, which disables OK
    // again.
    SecretBytes secret = SecretOf(password_->text());
    password_->clear();
    if (repeat_ != nullptr) repeat_->clear();
    return secret;
}

}  // namespace veldrin
