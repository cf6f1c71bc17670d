// File > Backups and a diary dropped on the window: the backups dialog alone and in a real main window,
// driven from the keyboard, and drops synthesised as the window system delivers them.
#include "FakePrompts.h"
#include "ShellTestUtil.h"
#include "SqliteFile.h"
#include "TempDir.h"
#include "../model/ModelTestUtil.h"
#include "frame/CBackupsDialog.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "settings/SettingsStore.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Tests the backups dialog first with made-up entries and then inside a real main window, together
// with diaries dropped on that window. The window tests write diary files, start the frame on one
// of them and steer it by keys, commands and synthetic drop events. Since the backups dialog is
// modal, its answer has to be scheduled before the command that opens it. Questions and file names
// come from queues in the fake prompts, which also record what was shown and in which order.
QString UiText(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// ---------------------------------------------------------------- the dialog alone

std::vector<DiaryBackupEntry> TwoBackups() {
    // The last number of an entry is its count of days, and -1 there marks a backup that could not
    // be read. The newer entry stands first, and the dialog selects the first row.
    return {{"/backups/diary-1a2b3c4d-2024-03-02_10-15-00.dry", 1709370900, 12288, 5},
            {"/backups/diary-1a2b3c4d-2024-03-01_09-00-00.dry", 1709283600, 14, -1}};
}

TEST(BackupsDialog, ListsEachBackupsDateSizeAndDaysAndIsUsedFromTheKeyboard) {
    CBackupsDialog dialog(TwoBackups(), u"/home/u/diary.dry", "/backups");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget& list = dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    // The expected text comes from the same function the dialog uses, so the check holds in any
    // locale and time zone; the next check looks at the year by itself.
    EXPECT_EQ(list.topLevelItem(0)->text(0), BackupDateText(1709370900));
    EXPECT_TRUE(list.topLevelItem(0)->text(0).contains("2024")) << "four-digit year";
    EXPECT_EQ(list.topLevelItem(0)->text(1), BackupSizeText(12288));
    // 12288 bytes are 12 times 1024, so the size has to start with 12.
    EXPECT_TRUE(list.topLevelItem(0)->text(1).startsWith("12")) << list.topLevelItem(0)->text(1).toStdString();
    EXPECT_EQ(list.topLevelItem(0)->text(2), "5");
    EXPECT_EQ(list.topLevelItem(1)->text(2), UiText(strings::kBackupsUnreadable));
    EXPECT_TRUE(dialog.Notice().text().contains("diary.dry"));
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0)) << "the newest is chosen";
    EXPECT_TRUE(dialog.OpenButton().isEnabled());

    // A backup that cannot be read can be neither opened nor restored.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_FALSE(dialog.OpenButton().isEnabled());
    EXPECT_FALSE(dialog.RestoreButton().isEnabled());
    // Return is the key that opens a backup, so it has to be inert on the unreadable row and leave
    // the dialog up.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), CBackupsDialog::Choice::OpenReadOnly);
    EXPECT_EQ(dialog.ChosenBackup(), "/backups/diary-1a2b3c4d-2024-03-02_10-15-00.dry");
}

TEST(BackupsDialog, AltRRestoresAndEscapeClosesWithoutAChoice) {
    CBackupsDialog restoring(TwoBackups(), u"/home/u/diary.dry", "/backups");
    restoring.show();
    restoring.activateWindow();
    // Waiting for exposure would not be enough here: Qt delivers an Alt mnemonic only in the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&restoring));
    QTest::keyClick(&restoring.List(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !restoring.isVisible(); }, 2000)) << "a mnemonic clicks after a moment";
    EXPECT_EQ(restoring.Chosen(), CBackupsDialog::Choice::Restore);
    // No row was picked, so the restored backup is the one selected when the dialog opened.
    EXPECT_EQ(restoring.ChosenBackup(), TwoBackups()[0].path);

    CBackupsDialog closing(TwoBackups(), u"/home/u/diary.dry", "/backups");
    closing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&closing));
    QTest::keyClick(&closing.List(), Qt::Key_Escape);
    EXPECT_EQ(closing.result(), QDialog::Rejected);
    EXPECT_EQ(closing.Chosen(), CBackupsDialog::Choice::None);
    EXPECT_EQ(closing.ChosenBackup(), "");
}

TEST(BackupsDialog, SaysWhyThereIsNothingToList) {
    struct Case { std::u16string diary; int notice; };
    // The list is empty in both cases; only the diary's name decides which of the two notices
    // explains it.
    for (const Case& c : {Case{u"", strings::kBackupsNeverSaved}, Case{u"/home/u/diary.dry", strings::kBackupsNone}}) {
        CBackupsDialog dialog({}, c.diary, "/backups");
        EXPECT_EQ(dialog.Notice().text(), UiText(c.notice));
        // The dialog is not shown in this test, so asking whether the list is visible would prove
        // nothing. isHidden reports that it was hidden explicitly.
        EXPECT_TRUE(dialog.List().isHidden());
        EXPECT_FALSE(dialog.OpenButton().isEnabled());
        EXPECT_FALSE(dialog.RestoreButton().isEnabled());
        // With nothing to open or restore, Return should close the dialog.
        EXPECT_TRUE(dialog.CloseButton().isDefault());
    }
}

TEST(BackupsDialog, SpeaksEachLanguage) {
    // The language holds for the whole process, so it is put back at the end for the tests that
    // run later.
    const Language before = UiLanguage();
    std::vector<QString> english;
    // English has to come first: its texts are collected in that round, and the other languages
    // are compared with them by index.
    for (const Language language : {Language::English, Language::German, Language::Russian}) {
        SetUiLanguage(language);
        CBackupsDialog dialog(TwoBackups(), u"/home/u/diary.dry", "/backups");
        QTreeWidgetItem* header = dialog.List().headerItem();
        const std::vector<QString> texts = {dialog.windowTitle(),   dialog.OpenButton().text(),
                                            dialog.RestoreButton().text(), dialog.CloseButton().text(),
                                            header->text(0),        header->text(1),
                                            header->text(2),        dialog.List().topLevelItem(1)->text(2)};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FALSE(texts[i].isEmpty());
            if (language == Language::English) english.push_back(texts[i]);
            else EXPECT_NE(texts[i], english[i]) << "untranslated: " << texts[i].toStdString();
        }
    }
    SetUiLanguage(before);
}

// ---------------------------------------------------------------- in the main window

void MakeDiaryFile(const std::string& path, const std::string& text) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(false, true);
    model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
    // An ASSERT leaves only this helper, not the calling test. The failure is still recorded, but
    // the test goes on without a usable file.
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
}

// Joins the rows of the first page with their \r. The model must have at least one page.
std::string FirstDayText(const DiaryModel& model) {
    std::string text;
    for (const DiaryRow& row : model.pages.front().rows) text += Text(row);
    return text;
}

// A main window whose data and state folders lie in a temporary folder. Starting is left to the
// test and not done in SetUp, because the diary files have to exist before the frame opens one.
class DiaryFrame : public ::testing::Test {
protected:
    void Start(const std::string& file) {
        auto prompts = std::make_unique<FakePrompts>();
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(Utf8ToUtf16(file), settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        // A window that was never started or is already closed is skipped. Otherwise typed text is
        // declared saved, so that closing raises no question nobody answers.
        if (frame && frame->isVisible()) {
            frame->DiaryContext().model->modified = false;
            frame->close();
        }
    }

    void Type(const QString& text) { QTest::keyClicks(&frame->View(), text); }

    // Answers the backups dialog once it is up.
    void AnswerBackupsDialog(std::function<void(CBackupsDialog&)> answer) {
        // Call this before the command that opens the dialog. That command blocks in the dialog's
        // own event loop, and the timer, due at once, fires inside that loop, when the dialog is
        // the active modal widget.
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<CBackupsDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no backups dialog";
                return;
            }
            // Kept so that a test can check the number of rows after the dialog is gone.
            listed = dialog->List().topLevelItemCount();
            answer(*dialog);
            // An answer that leaves the dialog open would keep the command from returning and hang
            // the test, so the dialog is rejected after the failure is noted.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the backups dialog stayed up";
                dialog->reject();
            }
        });
    }

    DiaryModel& Model() { return *frame->Context().model; }

    TempDir dir;
    // Both variables take their values from dir, which therefore has to be declared above them,
    // and they are set before a test creates the frame.
    ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", dir.File("data")};
    ScopedEnvironmentVariable stateHome{"XDG_STATE_HOME", dir.File("state")};
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::string diary = dir.File("journal.dry");
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
    // Stays -1 when no dialog was answered, which differs from a dialog that listed nothing.
    int listed = -1;
};

TEST_F(DiaryFrame, BackupsFollowsSaveAsInTheFileMenu) {
    Start("");
    QMenu* file = frame->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    const qsizetype saveAs = items.indexOf(frame->Action(commands::kFileSaveAs));
    // indexOf returns -1 for a missing item. Without this stop the next check would then look at
    // item 0 and compare the wrong entry.
    ASSERT_GE(saveAs, 0);
    EXPECT_EQ(items.value(saveAs + 1), frame->Action(commands::kFileBackups));
    EXPECT_EQ(frame->Action(commands::kFileBackups)->text(), UiText(strings::kMenuBackups));
}

TEST_F(DiaryFrame, TheBackupOfTheFirstSaveOpensReadOnlyFromTheBackupsDialog) {
    MakeDiaryFile(diary, "as it was");
    Start(diary);
    Type("typed ");
    // The first save in the window keeps what the file held before as a backup. That is why the
    // backup reads "as it was", without "typed ".
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Model().modified);

    AnswerBackupsDialog([](CBackupsDialog& dialog) { QTest::keyClick(&dialog.List(), Qt::Key_Return); });
    frame->OnCommand(commands::kFileBackups);

    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(frame->Context().readOnly);
    EXPECT_EQ(FirstDayText(Model()), "as it was\r");
    const std::string backupFolder = BackupFolder();
    // The title carries the path of the backup itself, not that of the diary it was made from.
    EXPECT_TRUE(frame->windowTitle().startsWith(QString::fromStdString(backupFolder)));
    EXPECT_TRUE(frame->windowTitle().endsWith(" - Read only"));
    EXPECT_TRUE(dialogs->shown.empty()) << "nothing unsaved, nothing asked";
    // Typing changes nothing in a backup.
    const std::string before = FirstDayText(Model());
    Type("x");
    EXPECT_EQ(FirstDayText(Model()), before);
}

TEST_F(DiaryFrame, ABackupRestoredAsANewFileIsShownThereAfterTheSaveQuestion) {
    MakeDiaryFile(diary, "as it was");
    Start(diary);
    Type("typed ");
    QTest::keyClick(&frame->View(), Qt::Key_S, Qt::ControlModifier);
    // Typed after the save, so the diary is modified again and the save question has to come
    // before the backup replaces it in the window.
    Type("unsaved ");
    const std::string restored = dir.File("restored.dry");
    dialogs->saveAnswers = {SaveChangesAnswer::No};
    dialogs->savePaths = {Utf8ToUtf16(restored)};

    AnswerBackupsDialog([](CBackupsDialog& dialog) { dialog.RestoreButton().click(); });
    frame->OnCommand(commands::kFileBackups);

    // The order matters: first what becomes of the unsaved text, then where the restored diary
    // goes.
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"save question", "save dialog"}));
    EXPECT_FALSE(frame->Context().readOnly);
    EXPECT_EQ(frame->windowTitle(), QString::fromStdString(restored));
    EXPECT_EQ(FirstDayText(Model()), "as it was\r");
    // "typed" was saved before the restore. Finding it still in the file's bytes shows that the
    // backup went to the new file and not over the diary.
    EXPECT_NE(ReadFileBytes(diary).find("typed"), std::string::npos) << "the open diary is left as saved";
}

// ---------------------------------------------------------------- a dropped diary

// Delivers a drag over the view and, when it is taken, the drop, as the window system does; true when
// the window took the drag.
bool DropOnView(CMainFrame& frame, QMimeData& data) {
    // The events go to the native window handle, so the position has to be in window coordinates.
    // Qt then finds the widget beneath it, as it does for a real drag.
    const QPointF at = frame.View().mapTo(&frame, frame.View().rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.windowHandle(), &enter);
    // A refused drag gets no drop, so false here means that the data was turned away on entering.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.windowHandle(), &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}

// Sets the raw bytes of the list and not parsed URLs, so a test decides the exact encoding. The
// caller owns the result.
QMimeData* UriList(const QByteArray& list) {
    auto* data = new QMimeData;
    data->setData("text/uri-list", list);
    return data;
}

TEST_F(DiaryFrame, ADroppedDiaryOpensAfterTheSaveQuestion) {
    MakeDiaryFile(diary, "first");
    const std::string other = dir.File("other.dry");
    MakeDiaryFile(other, "dropped");
    Start(diary);
    Type("unsaved ");
    const std::unique_ptr<QMimeData> data(UriList(QUrl::fromLocalFile(QString::fromStdString(other)).toEncoded()));

    dialogs->saveAnswers = {SaveChangesAnswer::Cancel};
    // Cancel does not make the window refuse the drop: it is accepted, then the question keeps the
    // old diary open, with the * of its unsaved text.
    EXPECT_TRUE(DropOnView(*frame, *data));
    EXPECT_EQ(frame->windowTitle(), QString::fromStdString(diary) + "*");

    dialogs->saveAnswers = {SaveChangesAnswer::No};
    EXPECT_TRUE(DropOnView(*frame, *data));
    // One question per drop: the first was answered with Cancel, the second with No.
    EXPECT_EQ(dialogs->shown, (std::vector<std::string>{"save question", "save question"}));
    EXPECT_EQ(frame->windowTitle(), QString::fromStdString(other));
    EXPECT_EQ(FirstDayText(Model()), "dropped\r");
    EXPECT_FALSE(frame->Context().readOnly);
}

TEST_F(DiaryFrame, ADroppedNameThatIsNotUtf8OpensThatVeryFile) {
    const std::string name = dir.File("tagebuch\xE4.dry");
    MakeDiaryFile(dir.File("made.dry"), "alt");
    // The helper takes its path as UTF-8, which the lone byte E4 is not, so the file is written
    // under a plain name and then renamed.
    fs::rename(dir.File("made.dry"), name);
    Start("");
    // Percent-encoding works on the bytes and leaves the slashes alone, so E4 travels as %E4. Each
    // line of a URI list ends in \r\n.
    const QByteArray url = "file://" + QByteArray::fromStdString(name).toPercentEncoding("/") + "\r\n";
    const std::unique_ptr<QMimeData> data(UriList(url));
    EXPECT_TRUE(DropOnView(*frame, *data));
    // Turning the model's name back into bytes must give the exact name on disk; a replacement
    // character for E4 would name another file.
    EXPECT_EQ(FileNameToBytes(Model().fileName), name);
    EXPECT_EQ(FirstDayText(Model()), "alt\r");
}

TEST_F(DiaryFrame, WhatIsNoDiaryFileIsNotTaken) {
    MakeDiaryFile(diary, "first");
    Start(diary);
    const std::string text = dir.File("notes.txt");
    { std::ofstream(text) << "notes"; }
    // Each entry fails for its own reason: a local file with another suffix, a web address that
    // ends like a diary, and a file on another host.
    const QByteArray lists[] = {
        QUrl::fromLocalFile(QString::fromStdString(text)).toEncoded(),
        "https://example.org/diary.dry",
        "file://otherhost/home/u/diary.dry",
    };
    for (const QByteArray& list : lists) {
        const std::unique_ptr<QMimeData> data(UriList(list));
        EXPECT_FALSE(DropOnView(*frame, *data)) << list.toStdString();
    }
    auto plain = std::make_unique<QMimeData>();
    // A path as plain text is not a dropped file, even with a diary's suffix.
    plain->setText(QString::fromStdString(dir.File("other.dry")));
    EXPECT_FALSE(DropOnView(*frame, *plain));
    EXPECT_EQ(frame->windowTitle(), QString::fromStdString(diary));
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace veldrin::test
