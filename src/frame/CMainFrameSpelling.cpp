// Spelling: View > Check Spelling and Spelling Languages, and the corrections the context menu offers
// for a misspelled word.
#include "frame/CMainFrame.h"

#include "editing/SpellingMarks.h"
#include "frame/CSpellingLanguagesDialog.h"
#include "frame/CommandIds.h"
#include "frame/FrameSpelling.h"
#include "frame/Prompts.h"
#include "model/Log.h"
#include "spelling/SpellChecker.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// A suggestion is shown as it is spelled: an "&" in it is no mnemonic.
QString AsMenuText(const std::u16string& text) {
    // "R&D" becomes "R&&D", which the menu shows as "R&D"; a single "&" would vanish and underline
    // the D.
    return QString::fromStdU16String(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Compares the full title, including any "&" for the mnemonic, and skips bar items without a menu.
// Returns null when nothing matches.
QMenu* MenuTitled(QMenuBar& bar, const QString& title) {
    for (QAction* item : bar.actions())
        if (item->menu() != nullptr && item->text() == title) return item->menu();
    return nullptr;
}

}  // namespace

// The callback reads m_spelling, which is assigned only once the constructor has returned, so
// FrameSpelling must not call it while being constructed. The View menu must already be in the
// menu bar under its resource title; otherwise the two commands exist but get no menu items.
void CMainFrame::InstallSpelling() {
    m_spelling = std::make_unique<FrameSpelling>(*m_context, m_settings, [this] {
        m_view->SetSpellingMarks(m_spelling->Marks());
        m_view->Refresh();
    });
    AddCommand(commands::kCheckSpelling, strings::kMenuCheckSpelling, nullptr, [this] { OnCheckSpelling(); });
    AddCommand(commands::kSpellingLanguages, strings::kMenuSpellingLanguages, nullptr, [this] { OnSpellingLanguages(); });
    Action(commands::kCheckSpelling)->setCheckable(true);
    if (QMenu* view = MenuTitled(*menuBar(), Text(strings::kViewMenu))) {
        view->addSeparator();
        view->addAction(Action(commands::kCheckSpelling));
        view->addAction(Action(commands::kSpellingLanguages));
    }
    SetChecked(commands::kCheckSpelling, m_spelling->IsOn());
    m_view->SetSpellingMarks(m_spelling->Marks());
}

void CMainFrame::OnCheckSpelling() {
    LogDebug("CMainFrame::OnCheckSpelling");
    // The tick and the marks are taken from the new state after switching, and the view gets the
    // marks again before it is refreshed.
    m_spelling->SetOn(!m_spelling->IsOn());
    SetChecked(commands::kCheckSpelling, m_spelling->IsOn());
    m_view->SetSpellingMarks(m_spelling->Marks());
    m_view->Refresh();
    FocusView();
}

// The list goes in as the current selection and comes out as the picked one. Cancelling the dialog
// returns false and leaves it untouched. If spellingLanguagesDialog is set, it answers in place of
// the dialog.
bool CMainFrame::AskSpellingLanguages(std::vector<std::string>& languages) {
    if (spellingLanguagesDialog) return spellingLanguagesDialog(languages);
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    CSpellingLanguagesDialog dialog(m_spelling->InstalledLanguages(), languages, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    languages = dialog.Picked();
    return true;
}

void CMainFrame::OnSpellingLanguages() {
    LogDebug("CMainFrame::OnSpellingLanguages");
    // A copy is edited, so cancelling leaves the languages in use as they are. Accepting with
    // nothing picked is treated the same way.
    std::vector<std::string> languages = m_spelling->Languages();
    if (AskSpellingLanguages(languages) && !languages.empty()) {
        m_spelling->UseLanguages(languages);
        m_view->Refresh();
    }
    FocusView();
}

// Gives the usual menu when spelling is off, there are no marks, the pointer is on no text
// position or the word there is not marked. The spelling menu deletes itself after hiding, unlike
// m_contextmenu, so a caller must not keep the pointer returned.
QMenu* CMainFrame::ContextMenuAt(const QPoint& viewPoint, bool fromKeyboard) {
    SpellingMarks* marks = m_spelling->IsOn() ? m_spelling->Marks() : nullptr;
    if (marks == nullptr) return m_contextmenu;
    // From the keyboard the caret's position is used and viewPoint is ignored; for the mouse,
    // PositionAt overwrites it.
    EditorPosition position = m_context->state->caret;
    if (!fromKeyboard && !m_view->PositionAt(viewPoint, position)) return m_contextmenu;
    const std::optional<MisspelledWord> word = marks->MisspelledAt(position);
    return word ? SpellingMenuFor(*word) : m_contextmenu;
}

// Suggestions first, where the pointer is; a read-only diary shows them without taking them.
QMenu* CMainFrame::SpellingMenuFor(const MisspelledWord& word) {
    // The frame as parent also cleans up a menu that is never shown and so never hides.
    auto* menu = new QMenu(this);
    // Deleted once the event loop runs again: a chosen item is carried out first.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const std::vector<std::u16string> suggestions = m_spelling->Checker().Suggestions(word.text);
    for (const std::u16string& suggestion : suggestions) {
        QAction* item = menu->addAction(AsMenuText(suggestion));
        item->setEnabled(!m_context->readOnly);
        // The word and suggestion are captured as copies: the caller's word and the local list are
        // gone by the time an item is chosen.
        connect(item, &QAction::triggered, this, [this, word, suggestion] { ReplaceMisspelling(word, suggestion); });
    }
    if (suggestions.empty()) menu->addAction(Text(strings::kSpellingNoSuggestions))->setEnabled(false);
    menu->addSeparator();
    // Adding and ignoring stay available in a read-only diary, as neither changes its text.
    connect(menu->addAction(Text(strings::kSpellingAddToDictionary)), &QAction::triggered, this,
            [this, text = word.text] { AddToDictionary(text); });
    connect(menu->addAction(Text(strings::kSpellingIgnore)), &QAction::triggered, this, [this, text = word.text] {
        m_spelling->Checker().Ignore(text);
        m_view->Refresh();
    });
    menu->addSeparator();
    // These are the frame's shared actions. Adding them gives the menu no ownership, so they
    // outlive it.
    menu->addAction(Action(commands::kEditCut));
    menu->addAction(Action(commands::kEditCopy));
    menu->addAction(Action(commands::kEditPaste));
    return menu;
}

void CMainFrame::ReplaceMisspelling(const MisspelledWord& word, const std::u16string& replacement) {
    if (m_context->readOnly) return;
    const DiaryModel& model = *m_context->model;
    // The end is exclusive and in the same row: a word of length 3 at column 4 ends at column 7,
    // so the row needs at least 7 characters. The checks run from day to row to column, and the
    // text is compared last, so it is read only from positions that exist. If any check fails,
    // nothing is replaced.
    const EditorPosition end{word.start.day, word.start.row, word.start.column + word.length};
    // The word must still stand where the menu found it.
    const bool inPlace = word.start.day < model.PageCount() && word.start.row < model.GetPage(word.start.day).RowCount() &&
                         end.column <= model.GetRow(word.start.day, word.start.row).GetLength() &&
                         model.GetText(word.start, end) == word.text;
    if (inPlace) m_view->ReplaceText(word.start, word.length, replacement);
    FocusView();
}

void CMainFrame::AddToDictionary(const std::u16string& word) {
    // Failing to add the word is reported, and the view is refreshed either way.
    if (!m_spelling->Checker().AddToDictionary(word)) m_prompts->ShowError(strings::kSpellingAddFailed);
    m_view->Refresh();
    FocusView();
}

}  // namespace veldrin
