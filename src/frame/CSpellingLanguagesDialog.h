// View > Spelling Languages: the installed dictionaries, each with a tick; a word is right when one of
// the ticked languages knows it. OK needs one ticked at least.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace veldrin {

class CSpellingLanguagesDialog : public QDialog {
    Q_OBJECT

public:
    // installed: the dictionary tags there are; picked: those ticked at first.
    CSpellingLanguagesDialog(const std::vector<std::string>& installed, const std::vector<std::string>& picked,
                             QWidget* owner = nullptr);

    // The ticked tags, in the list's order.
    std::vector<std::string> Picked() const;

    QListWidget& List() const { return *list_; }
    QDialogButtonBox& Buttons() const { return *buttons_; }

    // "Deutsch (Deutschland)" for de_DE: the language and country in their own words, the tag itself
    // when the locale data do not know it.
    static QString LanguageName(const std::string& tag);

private:
    void UpdateOk();

    std::vector<std::string> tags_;
    QListWidget* list_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace veldrin
