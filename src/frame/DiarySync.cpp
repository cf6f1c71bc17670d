/*
 * Notices when the open diary's file changes or conflict copies of it appear, and reloads or
 * merges them. File system events go to OnWatchEvent, which renews the watch and starts the settle
 * timer; Check then deals first with the diary's own file and next with the copies. A merge runs
 * between BeforeMerge and AfterMerge, which carry the caret and the view across it in place_.
 * Refused files are remembered until another diary is opened, so that the same question does not
 * come back.
 */
#include "frame/DiarySync.h"

#include "editing/CaretCommand.h"
#include "editing/CaretPosition.h"
#include "editing/DiaryEditor.h"
#include "frame/CopyLabel.h"
#include "frame/FileCommand.h"
#include "frame/Prompts.h"
#include "model/FilePath.h"
#include "model/Log.h"
#include "state/DiaryViewContext.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "sync/ConflictCopies.h"
#include "sync/DiaryCopies.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace veldrin {
namespace {

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Null when the model's storage is of another kind; callers then leave the file alone.
DiaryFileStorage* FileStorageOf(DiaryModel& model) { return dynamic_cast<DiaryFileStorage*>(&model.Storage()); }

QString PathOf(const DiaryModel& model) {
    if (!model.hasFileName) return {};
    return QFile::decodeName(QByteArray::fromStdString(FileNameToBytes(model.fileName)));
}

// Characters of the day before (row, column): where a place is kept while rows are wrapped anew.
int OffsetInDay(const DiaryPage& page, int row, int column) {
    int offset = 0;
    for (int r = 0; r < row && r < page.RowCount(); ++r) offset += page.rows[static_cast<std::size_t>(r)].TextLength();
    return offset + column;
}

// The reverse of OffsetInDay. With rows of 10, 8 and 5 characters, (2, 3) is offset 21, and 21 -
// 10 - 8 leads back to row 2, column 3. An offset of 10 is the start of row 1, not the end of row
// 0. An offset past the text ends at the last row's end column, and a day without rows gives (0,
// 0).
EditorPosition PositionInDay(const DiaryPage& page, int day, int offset) {
    for (int r = 0; r < page.RowCount(); ++r) {
        const DiaryRow& row = page.rows[static_cast<std::size_t>(r)];
        if (offset < row.TextLength() || r + 1 == page.RowCount()) return {day, r, std::min(offset, row.EndColumn())};
        offset -= row.TextLength();
    }
    return {day, 0, 0};
}

}  // namespace

DiarySync::DiarySync(Hooks hooks, Prompts& prompts, DiaryBackups& backups, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), prompts_(prompts), backups_(backups) {
    // Each start() begins the wait anew, so a burst of events leads to one check, after kSettleMs
    // without another event.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &DiarySync::Check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiarySync::OnWatchEvent);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DiarySync::OnWatchEvent);
    refreshLock_.setInterval(LockFile::kRefreshSeconds * 1000);
    connect(&refreshLock_, &QTimer::timeout, this, [this] {
        // The diary is looked up at each tick because another may have been opened since the timer
        // started.
        DiaryViewContext* diary = hooks_.diary();
        if (diary && diary->model) {
            if (DiaryFileStorage* storage = FileStorageOf(*diary->model)) storage->RefreshLock();
        }
    });
    refreshLock_.start();
}

// ---------------------------------------------------------------- watching

void DiarySync::DiaryChanged() {
    DiaryViewContext* diary = hooks_.diary();
    if (diary == nullptr || !diary->model) return;
    if (PathOf(*diary->model) != watchedFile_) Arm();
}

// A sync tool puts its copy in place by renaming it over the diary, after which the watch is on a file
// that is gone: the file is watched again after every event, and its folder all the time.
void DiarySync::Arm() {
    DiaryViewContext* diary = hooks_.diary();
    const QString file = diary && diary->model ? PathOf(*diary->model) : QString();
    if (file != watchedFile_) {
        if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
        watchedFile_ = file;
        // Refusals hold for one diary and are dropped when the path changes.
        declinedCopies_.clear();
        declinedFile_ = {};
        // The days listed were another diary's.
        if (listShown_) prompts_.ShowBothVersions({}, {});
        listShown_ = false;
    }
    if (watchedFile_.isEmpty()) return;
    const QString folder = QFileInfo(watchedFile_).absolutePath();
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    // A missing file cannot be watched. When it comes back, the event of its folder leads here
    // again and the watch is added.
    if (!watcher_.files().contains(watchedFile_) && QFileInfo::exists(watchedFile_)) watcher_.addPath(watchedFile_);
}

void DiarySync::OnWatchEvent() {
    Arm();
    settle_.start();
}

void DiarySync::CheckNow() {
    Arm();
    // Stopped before Check, not after: Check may itself start the timer to try again later.
    settle_.stop();
    Check();
}

bool DiarySync::MayCheck() const {
    // busy_ turns away a check that arrives while an earlier one is still at work, for instance
    // waiting for an answer.
    if (busy_ || QApplication::activeModalWidget() != nullptr) return false;
    const DiaryViewContext* diary = hooks_.diary();
    return diary != nullptr && diary->model != nullptr;
}

void DiarySync::Check() {
    if (!MayCheck()) {
        settle_.start();  // a question is up, or the analysis is shown: once they are gone
        return;
    }
    busy_ = true;
    if (DiaryViewContext* diary = hooks_.diary(); diary && diary->model->hasFileName) HandleChangedFile(*diary);
    // The diary is fetched again because the first step may have reloaded it or saved it under
    // another name.
    if (DiaryViewContext* diary = hooks_.diary(); diary && diary->model->hasFileName) OfferConflictCopies(*diary);
    busy_ = false;
    // A "save as" during the check may have changed the path, so the watch is brought up to date.
    Arm();
}

// ---------------------------------------------------------------- the diary's own file

void DiarySync::HandleChangedFile(DiaryViewContext& diary) {
    DiaryModel& model = *diary.model;
    DiaryFileStorage* storage = FileStorageOf(model);
    if (storage == nullptr || !storage->FileChangedOnDisk(model)) return;
    // Read before the question, so that Cancel declines exactly this state of the file; a later
    // change has another identity and is asked about again.
    const FileIdentity now = ReadFileIdentity(FileNameToBytes(model.fileName));
    if (now == declinedFile_) return;
    LogDebug("DiarySync: the diary file changed on disk");
    // Without unsaved changes there is nothing to lose, so the file is reloaded without a
    // question.
    if (!model.modified) {
        ReloadInPlace();
        return;
    }
    if (diary.readOnly) return;
    switch (prompts_.AskChangedOnDisk()) {
    case ChangedOnDiskAnswer::Merge: MergeChangedFile(diary); break;
    case ChangedOnDiskAnswer::SaveAs: hooks_.runFileCommand(FileCommand::kSaveAs); break;
    case ChangedOnDiskAnswer::Overwrite: hooks_.runFileCommand(FileCommand::kOverwrite); break;
    case ChangedOnDiskAnswer::Cancel: declinedFile_ = now; break;
    }
}

void DiarySync::ReloadInPlace() {
    // The place is taken before the reload replaces the pages it refers to, and is put back into
    // the context fetched afterwards.
    const Place place = TakePlace(*hooks_.diary());
    if (!hooks_.runFileCommand(FileCommand::kReload)) return;
    if (DiaryViewContext* diary = hooks_.diary()) RestorePlace(*diary, place);
    if (hooks_.diaryReplaced) hooks_.diaryReplaced();
    if (hooks_.showStatus) hooks_.showStatus(Text(strings::kReloadedStatus));
}

// Merged now, saved when the user saves: the diary then differs from the new file by its own changes.
void DiarySync::MergeChangedFile(DiaryViewContext& diary) {
    const std::u16string label = DiskCopyLabel(diary.model->fileName);
    BeforeMerge();
    const std::optional<MergeReport> report = MergeChangesFromDisk(*diary.model, label);
    // A failed merge is passed as null, which leaves the view and the title as they were before
    // the error is shown.
    AfterMerge(report ? &*report : nullptr, label);
    if (!report) prompts_.ShowError(strings::kMergeReadError);
}

// ---------------------------------------------------------------- other copies

void DiarySync::OfferConflictCopies(DiaryViewContext& diary) {
    if (diary.readOnly) return;
    for (const std::string& copy : FindConflictCopies(FileNameToBytes(diary.model->fileName))) {
        if (declinedCopies_.count(copy)) continue;
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is the name.
        const std::u16string name = FileNameFromBytes(copy.substr(copy.rfind('/') + 1));
        if (!prompts_.AskMergeConflictCopy(name, FileTimeText(copy))) {
            declinedCopies_.insert(copy);
            continue;
        }
        const std::u16string label = CopyLabel(name, copy);
        BeforeMerge();
        // The namespace is needed: inside the class the plain name finds the member function
        // MergeDiaryFile.
        const std::optional<MergeReport> report = veldrin::MergeDiaryFile(*diary.model, FileNameFromBytes(copy), label);
        AfterMerge(report ? &*report : nullptr, label);
        // A copy that cannot be read or moved stays where it is, and is not offered again this session.
        if (!report) prompts_.ShowError(strings::kMergeReadError);
        // The order of the test matters: KeepMergedCopy runs only after a successful merge, so an
        // unread copy is not put away as merged.
        if (!report || !backups_.KeepMergedCopy(copy, diary.model->fileName)) declinedCopies_.insert(copy);
    }
}

bool DiarySync::CanMergeDiaryFile() const {
    const DiaryViewContext* diary = hooks_.diary();
    return diary != nullptr && diary->model && !diary->readOnly;
}

void DiarySync::MergeDiaryFile() {
    if (!CanMergeDiaryFile()) return;
    DiaryModel& model = *hooks_.diary()->model;
    const std::optional<std::u16string> chosen = prompts_.AskMergePath(model.hasFileName ? model.fileName : u"");
    if (!chosen) return;
    // The chosen path is brought to canonical form first, so another spelling of the open diary's
    // own path is recognised too.
    if (model.hasFileName && CanonicalFilePath(*chosen) == model.fileName) {
        prompts_.ShowInformation(strings::kMergeSameDiary);
        return;
    }
    const std::u16string label = OtherFileLabel(CanonicalFilePath(*chosen));
    BeforeMerge();
    const std::optional<MergeReport> report = veldrin::MergeDiaryFile(model, *chosen, label);
    AfterMerge(report ? &*report : nullptr, label);
    if (!report) prompts_.ShowError(strings::kMergeReadError);
}

// ---------------------------------------------------------------- the view across a merge

void DiarySync::BeforeMerge() {
    // Must come before the merge changes the pages; AfterMerge reads place_ back.
    const DiaryViewContext* diary = hooks_.diary();
    place_ = diary ? TakePlace(*diary) : Place();
}

void DiarySync::AfterMerge(const MergeReport* report, const std::u16string& otherLabel) {
    DiaryViewContext* diary = hooks_.diary();
    if (report == nullptr || diary == nullptr) return;
    RestorePlace(*diary, place_);
    if (hooks_.diaryReplaced) hooks_.diaryReplaced();
    if (diary->editor) diary->editor->UpdateTitle();
    if (hooks_.showStatus) hooks_.showStatus(Text(strings::kMergedStatus).arg(QString::fromStdU16String(otherLabel)));
    if (report->bothVersions.empty()) return;
    prompts_.ShowBothVersions(report->bothVersions, hooks_.goToDate);
    // Lets Arm clear the list once another diary is open.
    listShown_ = true;
}

DiarySync::Place DiarySync::TakePlace(const DiaryViewContext& diary) const {
    Place place;
    const DiaryModel& model = *diary.model;
    if (model.PageCount() == 0 || !diary.state) return place;
    // The stored positions are clamped first, since they serve as page indexes below.
    const EditorPosition caret = ClampCaretToModel(model, diary.state->caret);
    const EditorPosition top = ClampViewTopToModel(model, diary.state->viewTop);
    place.known = true;
    place.caretDay = model.GetPage(caret.day).date;
    place.caretOffset = OffsetInDay(model.GetPage(caret.day), caret.row, caret.column);
    place.topDay = model.GetPage(top.day).date;
    // A view top above the day's first row has no character offset; -1 stands for it and
    // RestorePlace turns it back into row -1.
    place.topOffset = top.row < 0 ? -1 : OffsetInDay(model.GetPage(top.day), top.row, 0);
    return place;
}

// The same day and character, wherever the day now lies among the others; the nearest day when it is gone.
void DiarySync::RestorePlace(DiaryViewContext& diary, const Place& place) const {
    DiaryModel& model = *diary.model;
    if (!place.known || model.PageCount() == 0 || !diary.state) return;
    EditorState& state = *diary.state;
    const int caretDay = model.FindPageIndex(place.caretDay);
    // FindPageIndex returns an index even when the date is gone, so the dates are compared. An
    // offset from the old day means nothing in another one, and the caret goes to its start.
    const bool sameCaretDay = model.GetPage(caretDay).date == place.caretDay;
    RunCaretCommand(diary, CaretCommand::kSetPosition,
                    PositionInDay(model.GetPage(caretDay), caretDay, sameCaretDay ? place.caretOffset : 0));
    state.selectionActive = false;
    // The selection collapses onto the caret, so the caret has to be set before this.
    state.selectionStart = state.selectionEnd = state.caret;
    const int topDay = model.FindPageIndex(place.topDay);
    const bool sameTopDay = model.GetPage(topDay).date == place.topDay;
    if (!sameTopDay || place.topOffset < 0) {
        state.viewTop = {topDay, -1, 0};
    } else {
        // Rows may be wrapped differently now, so the top row is found again from its first
        // character.
        const EditorPosition top = PositionInDay(model.GetPage(topDay), topDay, place.topOffset);
        state.viewTop = {topDay, top.row, 0};
    }
}

}  // namespace veldrin
