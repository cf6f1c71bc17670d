// The watch over the shown diary's file, for a diary kept in a folder that a sync tool keeps equal on
// several computers. When the file changes on disk, a diary without unsaved changes is loaded again in
// place (at the same day and scroll position) and one with unsaved changes is offered the merge at once;
// the sync tools' conflict copies of the diary are offered for merging when it opens and whenever they
// appear; File > "Merge diary..." merges any other diary into it. The lock file is kept fresh meanwhile.
#pragma once

#include "frame/MergeListener.h"
#include "model/DayDate.h"
#include "storage/FileIdentity.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <set>
#include <string>

namespace veldrin {

struct DiaryViewContext;
class DiaryBackups;
class Prompts;

class DiarySync : public QObject, public MergeListener {
    Q_OBJECT

public:
    // Events of one write (a sync tool writes a temporary file and renames it) come in a burst: the
    // file is looked at once they have settled.
    static constexpr int kSettleMs = 400;

    struct Hooks {
        // The shown diary's context; null while it must not be touched (the analysis is shown).
        std::function<DiaryViewContext*()> diary;
        // Runs a file command of that kind on the diary (FileCommand::kReload, kSaveAs, kOverwrite).
        std::function<bool(int kind)> runFileCommand;
        // The diary's days or themes were replaced or merged: the view lays them out again, the palette
        // shows the themes.
        std::function<void()> diaryReplaced;
        std::function<void(const DayDate&)> goToDate;
        std::function<void(const QString&)> showStatus;
    };

    DiarySync(Hooks hooks, Prompts& prompts, DiaryBackups& backups, QObject* parent = nullptr);

    // Called at every title update: follows the diary to another file (Open, New, Save As).
    void DiaryChanged();
    // Looks at the file and its folder now: after a diary was opened.
    void CheckNow();
    // File > "Merge diary...": another diary file, chosen by the user, merged into the shown one.
    void MergeDiaryFile();
    bool CanMergeDiaryFile() const;

    void BeforeMerge() override;
    void AfterMerge(const MergeReport* report, const std::u16string& otherLabel) override;

    const QFileSystemWatcher& Watcher() const { return watcher_; }
    const QString& WatchedFile() const { return watchedFile_; }

private:
    struct Place {
        bool known = false;
        DayDate caretDay;
        int caretOffset = 0;
        DayDate topDay;
        int topOffset = -1;  // -1: the day's header
    };

    void Arm();
    void OnWatchEvent();
    void Check();
    // False when the diary cannot be looked at now: the check is tried again a little later.
    bool MayCheck() const;
    void HandleChangedFile(DiaryViewContext& diary);
    void OfferConflictCopies(DiaryViewContext& diary);
    void ReloadInPlace();
    void MergeChangedFile(DiaryViewContext& diary);
    Place TakePlace(const DiaryViewContext& diary) const;
    void RestorePlace(DiaryViewContext& diary, const Place& place) const;

    Hooks hooks_;
    Prompts& prompts_;
    DiaryBackups& backups_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer refreshLock_;
    QString watchedFile_;
    bool busy_ = false;
    bool listShown_ = false;
    Place place_;
    // What the user answered "Not now" or "Cancel" to in this session: not asked again until it changes.
    std::set<std::string> declinedCopies_;
    FileIdentity declinedFile_;
};

}  // namespace veldrin
