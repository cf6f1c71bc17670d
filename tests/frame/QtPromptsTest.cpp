/*
 * Drives the prompts of QtPrompts from inside their own event loops and checks what they show and
 * what they return. A prompt call blocks until its dialog closes, so a test first queues a
 * zero-delay action, then makes the call, and compares the recorded values once it returns. The
 * queued action finds the active modal widget, reads or types into it and must end it; one queued
 * action serves one dialog. The fixtures supply the parent widget and a temporary folder for
 * paths. Expected texts are English unless a test switches the language for its own scope.
 */
#include "TempDir.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "frame/CPasswordDialog.h"
#include "frame/QtPrompts.h"
#include "text/Utf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace veldrin::test {
namespace {

// Looks the text up at the moment of the call, so the result follows the language set then; the
// German test relies on this for its caption.
QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Once the modal dialog that is about to run is up, hands it to act; act must end it.
template <typename Dialog>
void WhenModalShows(std::function<void(Dialog&)> act) {
    // The timer can fire only in a running event loop, and the next one is the loop inside the
    // blocking prompt. act is copied into the lambda because this function has returned by then;
    // whatever act itself captures by reference has to outlive the prompt call.
    QTimer::singleShot(0, [act] {
        // The cast gives null both when no modal widget is up and when the modal one is of another
        // type, so both cases end in the failure below.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "the expected modal dialog is not shown";
            // Closing the unexpected dialog lets the blocked prompt return, so the test fails
            // instead of hanging.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        act(*dialog);
    });
}

// Presses the dialog's accept button (QFileDialog hides accept() behind its base).
void Accept(QDialog& dialog) { dialog.accept(); }

// What a message box showed.
struct MessageBoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Being sorted by button value, the map compares equal whatever order the platform lays the
    // buttons out in. A button that is not a standard one would be stored under NoButton and so
    // break the comparison with the expected map.
    std::map<int, QString> buttons;  // standard button -> its text
    int defaultButton = QMessageBox::NoButton;
    int escapeButton = QMessageBox::NoButton;
    // Kept just to compare addresses with the fixture's widget; nothing is owned through it.
    QWidget* owner = nullptr;
};

// Answers the next message box with the standard button answer, recording what it showed.
void AnswerMessageBox(MessageBoxSeen& seen, QMessageBox::StandardButton answer) {
    // seen is filled while the prompt runs, so the caller's object must live until the prompt has
    // returned. answer is copied, as the parameter is gone by then.
    WhenModalShows<QMessageBox>([&seen, answer](QMessageBox& box) {
        seen.caption = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        for (QAbstractButton* button : box.buttons()) seen.buttons[box.standardButton(button)] = button->text();
        // A box without a default button is recorded as NoButton, because standardButton() needs a
        // real button to look up.
        seen.defaultButton = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
        seen.escapeButton = box.escapeButton() ? box.standardButton(box.escapeButton()) : QMessageBox::NoButton;
        seen.owner = box.parentWidget();
        // Comes last because the click ends the box, so everything has to be read before it.
        // answer must be one of the buttons the box has: button() gives null for the others.
        box.button(answer)->click();
    });
}

class QtPromptsTest : public ::testing::Test {
protected:
    QWidget frame;
    // Declared after frame because it takes that widget's address; members are built in this order
    // and destroyed in reverse, so the parent outlives the prompts.
    QtPrompts prompts{&frame};
};

TEST_F(QtPromptsTest, SaveQuestionShowsTextCaptionIconAndThreeButtons) {
    // Pairs the button that is clicked with the answer the call must translate it to. Each pair
    // gets a box and a record of its own, so the looks are checked three times as well.
    const std::vector<std::pair<QMessageBox::StandardButton, SaveChangesAnswer>> cases = {
        {QMessageBox::Yes, SaveChangesAnswer::Yes},
        {QMessageBox::No, SaveChangesAnswer::No},
        {QMessageBox::Cancel, SaveChangesAnswer::Cancel}};
    for (const auto& [button, answer] : cases) {
        MessageBoxSeen seen;
        // Must be queued before the call in the next line, which does not return until the box has
        // been answered.
        AnswerMessageBox(seen, button);
        EXPECT_EQ(prompts.AskSaveChanges(), answer);
        EXPECT_EQ(seen.text, "Current file was modified. Save it?");
        EXPECT_EQ(seen.caption, "Question");
        // This question carries the information icon although its caption is "Question"; the
        // restore question further down uses the question icon.
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        // The ampersand marks the mnemonic letter and belongs to the button's text, so a plain
        // "Yes" would not match. Cancel has no mnemonic.
        const std::map<int, QString> buttons = {
            {QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}, {QMessageBox::Cancel, "Cancel"}};
        EXPECT_EQ(seen.buttons, buttons);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(seen.escapeButton, QMessageBox::Cancel);
        EXPECT_EQ(seen.owner, &frame);
    }
}

TEST_F(QtPromptsTest, EscapeCancelsTheSaveQuestion) {
    // The key goes to the box itself rather than to a button, so this covers the box's own Escape
    // handling, which has to give the same answer as a click on Cancel.
    WhenModalShows<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(prompts.AskSaveChanges(), SaveChangesAnswer::Cancel);
}

TEST_F(QtPromptsTest, ErrorsAndNoticesHaveTheirCaptionIconAndOk) {
    struct Case {
        // Holds the call back until the loop has queued the action that answers the box.
        std::function<void()> show;
        int textId;
        const char* caption;
        QMessageBox::Icon icon;
    };
    // The read-only notice goes through ShowError and is therefore expected with the error caption
    // and icon: these follow the method called, not the text.
    const std::vector<Case> cases = {
        {[&] { prompts.ShowError(strings::kOpenError); }, strings::kOpenError, "Error", QMessageBox::Critical},
        {[&] { prompts.ShowError(strings::kReadOnlyNotice); }, strings::kReadOnlyNotice, "Error",
         QMessageBox::Critical},
        {[&] { prompts.ShowInformation(strings::kNewerVersionNotice); }, strings::kNewerVersionNotice, "Information",
         QMessageBox::Information}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId);
        MessageBoxSeen seen;
        AnswerMessageBox(seen, QMessageBox::Ok);
        c.show();
        EXPECT_EQ(seen.text, Text(c.textId));
        // The comparison above would also pass if the lookup gave an empty text on both sides;
        // this rules that out.
        EXPECT_FALSE(seen.text.isEmpty());
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, (std::map<int, QString>{{QMessageBox::Ok, "OK"}}));
        EXPECT_EQ(seen.owner, &frame);
    }
    // The loop compares the box only with the same string lookup. This last round compares it with
    // the literal English words, so a wrong entry in the string table shows up too.
    MessageBoxSeen seen;
    AnswerMessageBox(seen, QMessageBox::Ok);
    prompts.ShowError(strings::kOpenError);
    EXPECT_EQ(seen.text, "Error while opening file");
}

TEST_F(QtPromptsTest, RestoreQuestionNamesTheTimeOfTheChangesAndDefaultsToYes) {
    for (const auto& [button, answer] :
         std::vector<std::pair<QMessageBox::StandardButton, bool>>{{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        MessageBoxSeen seen;
        AnswerMessageBox(seen, button);
        // The time is handed over as finished text and must appear unchanged in the question
        // below; the prompt does not format it.
        EXPECT_EQ(prompts.AskRestoreRecovery(u"15.12.2026 14:25"), answer);
        EXPECT_EQ(seen.text, "Veldrin was not closed properly. Restore the unsaved changes from 15.12.2026 14:25?");
        EXPECT_EQ(seen.caption, "Question");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, (std::map<int, QString>{{QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}}));
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
        // With no Cancel button here, Escape has to mean No, so closing the question restores
        // nothing.
        EXPECT_EQ(seen.escapeButton, QMessageBox::No);
        EXPECT_EQ(seen.owner, &frame);
    }
}

// Puts back the English texts the other tests expect.
class GermanTexts {
public:
    // The language is set globally, not per prompt, so an object of this class must exist before
    // the box is built.
    GermanTexts() { SetUiLanguage(Language::German); }
    // Goes to English outright, not to the language found before. As a destructor it also runs
    // when a failed assertion leaves the test early.
    ~GermanTexts() { SetUiLanguage(Language::English); }
};

TEST_F(QtPromptsTest, ButtonsSpeakTheUsersLanguage) {
    // Stays alive to the end of the test, because the caption lookup after the prompt must be made
    // in German as well.
    GermanTexts german;
    MessageBoxSeen seen;
    AnswerMessageBox(seen, QMessageBox::No);
    EXPECT_EQ(prompts.AskSaveChanges(), SaveChangesAnswer::No);
    const std::map<int, QString> buttons = {
        {QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    EXPECT_EQ(seen.buttons, buttons);
    EXPECT_EQ(seen.caption, Text(strings::kQuestionCaption));
    // The check above would hold in any language, since both sides come from the same table; this
    // one proves that the language really changed.
    EXPECT_NE(seen.caption, "Question");
}

// ---------------------------------------------------------------- file dialogs

TEST(DiaryFileDialog, OpenAndSaveDialogsFilterDiariesAndAddTheSuffix) {
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        // The dialog is only built and inspected, not run, so no action has to be queued and no
        // parent is needed.
        const auto dialog = QtPrompts::MakeDiaryFileDialog(nullptr, mode);
        EXPECT_EQ(dialog->acceptMode(), mode);
        // Opening demands a file that exists, whereas saving must accept a name that does not
        // exist yet.
        const QFileDialog::FileMode fileMode =
            mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
        EXPECT_EQ(dialog->fileMode(), fileMode);
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Diary file (*.dry)"});
        EXPECT_EQ(dialog->defaultSuffix(), "dry");
        // The option is a negative one: while it is off, the dialog asks before it replaces a
        // file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
        EXPECT_TRUE(dialog->isSizeGripEnabled());
    }
}

class FileDialogFlow : public QtPromptsTest {
protected:
    // Types name into the next file dialog, in the temporary folder, and presses its accept button.
    void TypeIntoNextFileDialog(const QString& name) {
        // name is copied because the action runs after this function has returned. this is
        // captured for Folder(), so the fixture has to be alive then, which holds while the test
        // calls the prompt itself.
        WhenModalShows<QFileDialog>([this, name](QFileDialog& dialog) {
            // The folder is set first because a bare name passed to selectFile() is taken relative
            // to the dialog's current folder.
            dialog.setDirectory(Folder());
            dialog.selectFile(name);
            Accept(dialog);
        });
    }
    QString Folder() const { return QString::fromStdString(dir.Path().string()); }
    // Gives the expected path as UTF-16, the form in which the prompts return a path.
    std::u16string InFolder(const std::string& name) const { return dir.File16(name); }

    TempDir dir;
};

TEST_F(FileDialogFlow, SaveDialogAppendsTheSuffixToATypedName) {
    TypeIntoNextFileDialog("new diary");
    // The typed "new diary" has no suffix, so the dialog's default one is added and the result
    // ends in "new diary.dry".
    EXPECT_EQ(prompts.AskSavePath(u""), InFolder("new diary.dry"));
}

TEST_F(FileDialogFlow, ExportDialogOffersTheSuggestedFileAndAppendsTheFormatsSuffix) {
    QString filter, suffix, offered, folder, title;
    bool confirmsOverwrite = false;
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        // The offered state is recorded here, before selectFile() further down replaces the
        // suggestion.
        title = dialog.windowTitle();
        filter = dialog.nameFilters().join("|");
        suffix = dialog.defaultSuffix();
        folder = dialog.directory().absolutePath();
        // value(0) gives an empty string when nothing is preselected, so a missing suggestion
        // fails the comparison later instead of crashing here.
        offered = dialog.selectedFiles().value(0);
        confirmsOverwrite = dialog.acceptMode() == QFileDialog::AcceptSave &&
                            !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile("typed name");
        Accept(dialog);
    });
    const std::optional<std::u16string> chosen =
        prompts.AskExportPath(InFolder("journal.html"), strings::kExportHtmlFormat, "html");
    EXPECT_EQ(title, "Export");
    EXPECT_EQ(filter, "HTML page (*.html)");
    EXPECT_EQ(suffix, "html");
    EXPECT_EQ(folder, Folder());
    EXPECT_EQ(offered, Folder() + "/journal.html");
    EXPECT_TRUE(confirmsOverwrite);
    EXPECT_EQ(chosen, InFolder("typed name.html"));

    WhenModalShows<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(prompts.AskExportPath(InFolder("journal.md"), strings::kExportMarkdownFormat, "md"), std::nullopt);
}

TEST_F(FileDialogFlow, OpenDialogAppendsTheSuffixToATypedName) {
    // The file has to exist, because the open dialog accepts only existing files; its content does
    // not matter. The temporary stream is closed at the end of this statement, before the dialog
    // looks.
    std::ofstream(dir.File("kept.dry")) << "";
    TypeIntoNextFileDialog("kept");
    EXPECT_EQ(prompts.AskOpenPath(u""), InFolder("kept.dry"));
}

// Sets HOME and the XDG documents folder for one test and puts them back.
class ScopedHome {
public:
    // Both old values are read in the initialiser list, before the body overwrites the variables.
    explicit ScopedHome(const QString& home) : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home.toLocal8Bit());
        // Qt reads the user's documents folder from a file below XDG_CONFIG_HOME. Pointing it into
        // the test's home keeps the real account's setting out; without such a file Qt falls back
        // to Documents below HOME.
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    }
    ~ScopedHome() {
        qputenv("HOME", oldHome_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

private:
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

TEST_F(FileDialogFlow, DialogsStartBesideTheDiaryElseInTheDocumentsElseAtHome) {
    QDir(Folder()).mkpath("diaries");
    // "home" gets a Documents folder and "bare" does not, which is the whole difference between
    // the second and third case.
    QDir(Folder()).mkpath("home/Documents");
    QDir(Folder()).mkpath("bare");
    const QString diaries = Folder() + "/diaries";
    struct Case {
        const char* name;
        std::u16string currentDiary;
        QString home;
        QString expected;
    };
    // The order of preference is the diary's own folder, then the documents folder, then home. A
    // diary path whose folder no longer exists counts like no diary: "/gone/x.dry" leads to
    // home/Documents.
    const std::vector<Case> cases = {
        {"beside the diary", (diaries + "/2026.dry").toStdU16String(), Folder() + "/home", diaries},
        {"a diary without a file", u"", Folder() + "/home", Folder() + "/home/Documents"},
        {"no documents folder", u"", Folder() + "/bare", Folder() + "/bare"},
        {"the diary's folder is gone", (Folder() + "/gone/x.dry").toStdU16String(), Folder() + "/home",
         Folder() + "/home/Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must cover the dialogs below too, since they work out their start folder while they are
        // being opened.
        const ScopedHome home(c.home);
        EXPECT_EQ(QtPrompts::StartFolder(c.currentDiary), c.expected);
        for (const bool open : {true, false}) {
            QString shownFolder;
            WhenModalShows<QFileDialog>([&shownFolder](QFileDialog& dialog) {
                shownFolder = dialog.directory().absolutePath();
                dialog.reject();
            });
            // The returned path is ignored, as the dialog is rejected; what matters is the folder
            // it had on opening.
            if (open) prompts.AskOpenPath(c.currentDiary);
            else prompts.AskSavePath(c.currentDiary);
            EXPECT_EQ(shownFolder, c.expected) << (open ? "open" : "save");
        }
    }
}

TEST_F(FileDialogFlow, CancelGivesNoPath) {
    WhenModalShows<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // A cancelled dialog is told apart from any path by an empty optional, not by an empty string.
    EXPECT_EQ(prompts.AskOpenPath(u""), std::nullopt);
    WhenModalShows<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(prompts.AskSavePath(u""), std::nullopt);
}

// Qt shows a folder name that is not UTF-8 with replacement characters; the chosen file is still the
// one in that folder, byte for byte.
TEST_F(FileDialogFlow, AFolderNameThatIsNotUtf8KeepsItsBytes) {
    // The literal is split because the c that follows would otherwise be read as another hex digit
    // of the escape. The byte FC cannot occur in UTF-8, so Qt has to show a replacement character
    // in its place.
    const std::string folder = dir.File("Tageb\xFC" "cher");
    const std::string lookalike = dir.File("Tageb\xE4" "cher");  // shown the same way
    // Only the first folder is created here, so the name as shown still matches a single folder in
    // the checks that follow.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::ofstream(folder + "/tagebuch.dry") << "";
    const QString shownFolder = QFile::decodeName(QByteArray::fromStdString(folder));
    // If the name could be decoded without loss, the rest of the test would prove nothing, so it
    // stops here.
    ASSERT_TRUE(shownFolder.contains(QChar::ReplacementCharacter));

    EXPECT_EQ(FileNameToBytes(QtPrompts::FileNameFromDialog(shownFolder + "/tagebuch.dry")), folder + "/tagebuch.dry");
    // The file does not exist yet, as when saving: the bytes must be recovered from the folder
    // alone.
    EXPECT_EQ(FileNameToBytes(QtPrompts::FileNameFromDialog(shownFolder + "/new.dry")), folder + "/new.dry");
    EXPECT_EQ(QtPrompts::FileNameFromDialog(Folder() + "/plain.dry"), InFolder("plain.dry"));

    // Now two folders are shown under the same name. The shown path can no longer tell which was
    // meant, and the result must name neither of them rather than pick one.
    ASSERT_TRUE(std::filesystem::create_directory(lookalike));
    const std::u16string ambiguous = QtPrompts::FileNameFromDialog(shownFolder + "/new.dry");
    EXPECT_NE(FileNameToBytes(ambiguous), folder + "/new.dry");
    EXPECT_NE(FileNameToBytes(ambiguous), lookalike + "/new.dry");
}

TEST_F(FileDialogFlow, SaveDialogAsksBeforeOverwriting) {
    std::ofstream(dir.File("old.dry")) << "";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        QString question;
        WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(Folder());
            dialog.selectFile("old");
            // Queued from inside the file dialog's action and before Accept(), because the
            // overwrite question runs a loop of its own within that call.
            WhenModalShows<QMessageBox>([&](QMessageBox& box) {
                question = box.text();
                box.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                // After No the file dialog stays open, so it has to be dismissed or AskSavePath
                // would not return. The reject is queued to run after this handler, and it is
                // dropped if the dialog is destroyed first.
                if (!replace) QTimer::singleShot(0, &dialog, &QFileDialog::reject);
            });
            Accept(dialog);
        });
        const std::optional<std::u16string> chosen = prompts.AskSavePath(u"");
        // Only "old" was typed, so finding "old.dry" shows that the suffix is added before the
        // dialog checks for an existing file.
        EXPECT_TRUE(question.contains("old.dry")) << question.toStdString();
        if (replace) EXPECT_EQ(chosen, InFolder("old.dry"));
        else EXPECT_EQ(chosen, std::nullopt);
    }
}

}  // namespace
}  // namespace veldrin::test

// ---------------------------------------------------------------- encrypted diaries' dialogs

namespace veldrin::test {
namespace {

// Uses the stored size rather than a terminator, so zero bytes would be kept and compared as well.
std::string Bytes(const SecretBytes& secret) {
    return std::string(reinterpret_cast<const char*>(secret.Data()), secret.Size());
}

TEST_F(QtPromptsTest, ThePasswordDialogNamesTheDiaryHidesWhatIsTypedAndGivesItComposed) {
    QString note;
    bool echoHidden = false;
    // Starts with the value that fails, as echoHidden does, so the checks cannot pass if the
    // action never runs.
    bool okBeforeTyping = true;
    WhenModalShows<CPasswordDialog>([&](CPasswordDialog& dialog) {
        // The label is found by its object name, so renaming it in the dialog breaks this line.
        note = dialog.findChild<QLabel*>("note")->text();
        echoHidden = dialog.PasswordField().echoMode() == QLineEdit::Password;
        okBeforeTyping = dialog.OkButton().isEnabled();
        // "ü" typed as u and a combining diaeresis: the same password as the composed letter.
        for (const QChar ch : QString::fromUtf8("gru\xCC\x88n 7")) {
            // Carries the character as the event's text, which is what the line edit inserts,
            // without a key code. The combining mark thus arrives as a separate key press.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&dialog.PasswordField(), &press);
        }
        QTest::keyClick(&dialog.PasswordField(), Qt::Key_Return);
    });
    const std::optional<SecretBytes> typed = prompts.AskPassword(u"journal.dry", strings::kPasswordPrompt);
    ASSERT_TRUE(typed);
    // Eight UTF-8 bytes were typed and seven come back: u, CC 88 has become the single letter C3
    // BC.
    EXPECT_EQ(Bytes(*typed), "gr\xC3\xBCn 7");
    EXPECT_EQ(note, "Enter the password of journal.dry:");
    EXPECT_TRUE(echoHidden);
    EXPECT_FALSE(okBeforeTyping) << "an empty password is no answer";

    WhenModalShows<CPasswordDialog>([](CPasswordDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(prompts.AskPassword(u"journal.dry", strings::kPasswordPrompt));
}

TEST_F(QtPromptsTest, ANewPasswordIsTypedTwiceAndItsStrengthIsHintedNotEnforced) {
    struct Step {
        const char* first;
        const char* repeat;
        bool ok;
        const char* strength;
        const char* mismatch;
    };
    // An empty repeat keeps OK disabled without a note; "passwor" against "password" also brings
    // up the note. A weak password is accepted once both fields agree, so the strength is merely a
    // hint.
    const Step steps[] = {
        {"", "", false, "", ""},
        {"password", "", false, "Strength: weak (easy to guess)", ""},
        {"password", "passwor", false, "Strength: weak (easy to guess)", "The two passwords differ."},
        {"password", "password", true, "Strength: weak (easy to guess)", ""},
        {"7hL#q2vZ!mW9xR4&kP", "7hL#q2vZ!mW9xR4&kP", true, "Strength: strong", ""},
    };
    QString caption;
    bool bothHidden = false;
    // Collects the differences inside the dialog and reports them after it has closed, so one bad
    // step does not hide the later ones.
    std::vector<std::string> failures;
    WhenModalShows<CPasswordDialog>([&](CPasswordDialog& dialog) {
        caption = dialog.windowTitle();
        bothHidden = dialog.PasswordField().echoMode() == QLineEdit::Password &&
                     dialog.RepeatField()->echoMode() == QLineEdit::Password;
        for (const Step& step : steps) {
            // Both fields are emptied so that no step builds on the text of the one before.
            dialog.PasswordField().clear();
            dialog.RepeatField()->clear();
            QTest::keyClicks(&dialog.PasswordField(), step.first);
            QTest::keyClicks(dialog.RepeatField(), step.repeat);
            if (dialog.OkButton().isEnabled() != step.ok) failures.push_back(std::string("ok: ") + step.first);
            if (dialog.StrengthHint()->text() != step.strength) failures.push_back(std::string("strength: ") + step.first);
            if (dialog.MismatchNote()->text() != step.mismatch) failures.push_back(std::string("mismatch: ") + step.repeat);
        }
        // Works because the last step leaves matching passwords in the fields. A click on a
        // disabled button does nothing, and the dialog would stay open.
        dialog.OkButton().click();
    });
    const std::optional<SecretBytes> typed = prompts.AskNewPassword(strings::kChangePasswordCaption);
    ASSERT_TRUE(typed);
    EXPECT_EQ(Bytes(*typed), "7hL#q2vZ!mW9xR4&kP");
    EXPECT_EQ(caption, "Change password");
    EXPECT_TRUE(bothHidden);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(QtPromptsTest, DamageAndTheExportWarningAreMessageBoxesOfTheirOwn) {
    MessageBoxSeen damaged;
    AnswerMessageBox(damaged, QMessageBox::Ok);
    // Only the detail is passed; the prompt puts "The file is damaged: " in front of it.
    prompts.ShowFileDamaged(u"block 2 of 3 (bytes 1181 to 2221) fails its check.");
    EXPECT_EQ(damaged.text, "The file is damaged: block 2 of 3 (bytes 1181 to 2221) fails its check.");
    EXPECT_EQ(damaged.caption, "Error");
    EXPECT_EQ(damaged.icon, QMessageBox::Critical);

    for (const auto& [button, answer] :
         std::vector<std::pair<QMessageBox::StandardButton, bool>>{{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        MessageBoxSeen seen;
        AnswerMessageBox(seen, button);
        EXPECT_EQ(prompts.AskExportUnencrypted(), answer);
        EXPECT_EQ(seen.text, Text(strings::kExportUnencryptedWarning));
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        // The reverse of the save and restore questions, where Yes is the default: a careless
        // Enter must not start an unencrypted export.
        EXPECT_EQ(seen.defaultButton, QMessageBox::No) << "Enter does not give the diary away";
    }
}

}  // namespace
}  // namespace veldrin::test
