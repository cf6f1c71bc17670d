// File > Backups: the open diary's backups listed, one shown read-only or restored as a new file.
#include "frame/CMainFrame.h"

#include "frame/CBackupsDialog.h"
#include "frame/CommandIds.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "storage/BackupList.h"
#include "storage/DiaryBackups.h"
#include "text/StringIds.h"
#include "text/Utf.h"
#include "view/CDiaryView.h"
#include "view/FileCommandRunner.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace veldrin {
namespace {

// The File menu's item after "Save As...", in that group.
void InsertAfter(QMenu& menu, QAction* anchor, QAction* item) {
    // An anchor the menu doesn't hold gives index -1, and an anchor that is the last item has no
    // follower; both cases append. Otherwise the item goes in front of the anchor's follower: with
    // the anchor at index 3 of 6, it is inserted before items[4].
    const QList<QAction*> items = menu.actions();
    const qsizetype at = items.indexOf(anchor);
    if (at < 0 || at + 1 >= items.size()) menu.addAction(item);
    else menu.insertAction(items[at + 1], item);
}

}  // namespace

// The command is added first because the menu insertion fetches its action by id. The File menu is
// taken by position, as the first entry of the menu bar.
void CMainFrame::InstallBackupsAndDrop() {
    AddCommand(commands::kFileBackups, strings::kMenuBackups, nullptr, [this] { OnFileBackups(); });
    if (QAction* fileMenu = menuBar()->actions().value(0); fileMenu != nullptr && fileMenu->menu() != nullptr)
        InsertAfter(*fileMenu->menu(), Action(commands::kFileSaveAs), Action(commands::kFileBackups));
    // The analysis shows another diary in the view: what would replace the diary waits until it is closed.
    connect(this, &CMainFrame::analysisModeChanged, this, [this](bool analysis) {
        SetEnabled(commands::kFileBackups, !analysis);
        ApplyCommandStates();
    });
    // Qt sends drag and drop events only to widgets that accept drops; without this the frame's
    // dragEnterEvent and dropEvent would not be called.
    setAcceptDrops(true);
}

void CMainFrame::OnFileBackups() {
    LogDebug("CMainFrame::OnFileBackups");
    const DiaryModel& diary = *m_context->model;
    const std::u16string name = diary.hasFileName ? diary.fileName : std::u16string();
    const QString folder = QFile::decodeName(QByteArray::fromStdString(m_backups->Folder()));
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    CBackupsDialog dialog(ListDiaryBackups(m_backups->Folder(), name), name, folder, owner);
    // Closing the dialog with OK but without a choice counts as cancelling, so past this point any
    // choice other than Restore means opening the backup.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == CBackupsDialog::Choice::None) {
        FocusView();
        return;
    }
    const int kind = dialog.Chosen() == CBackupsDialog::Choice::Restore ? FileCommandRunner::kRestoreBackup
                                                                        : FileCommandRunner::kOpenBackup;
    ShowReplacedDiary(m_view->OpenDiaryWith(kind, FileNameFromBytes(dialog.ChosenBackup())));
}

// Shared by the backup and drop commands; a false result changes nothing and just returns the
// focus. Recovery is offered last because accepting it refills the palette and sets the theme
// again for the restored days.
void CMainFrame::ShowReplacedDiary(bool replaced) {
    if (replaced) {
        emit paletteRefillRequested();
        ResetMarkTheme();
        ShowVersionNotice();
        OfferRecovery(false);
    }
    FocusView();
}

}  // namespace veldrin
