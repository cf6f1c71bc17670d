/*
 * Keeps a diary's unsaved changes on disk and brings them back. DiaryChanged only starts or stops
 * two timers; both end in WriteSnapshot, which copies the changes and submits them to the writer,
 * and WriteNow does the same but waits for the result. OfferRestore and OfferNewDiaryRestores take
 * orphans from the store and leave the question and its answer to Offer. The methods ask diary_
 * for the diary anew each time, because it can be gone or replaced between two calls.
 */
#include "frame/RecoveryController.h"

#include "frame/Prompts.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "state/DiaryViewContext.h"
#include "storage/DiaryFileStorage.h"
#include "storage/RecoveryFile.h"
#include "storage/RecoveryWriter.h"
#include "view/QtDesktop.h"

#include <QDateTime>
#include <QLocale>

namespace veldrin {

RecoveryController::RecoveryController(std::function<DiaryViewContext*()> diary, Prompts& prompts,
                                       std::string folder, QObject* parent)
    : QObject(parent),
      diary_(std::move(diary)),
      prompts_(prompts),
      store_(std::move(folder)),
      token_(NewRecoveryToken()),
      writer_(std::make_unique<RecoveryWriter>()) {
    quiet_.setSingleShot(true);
    longest_.setSingleShot(true);
    SetDelays(kQuietDelayMs, kLongestDelayMs);
    connect(&quiet_, &QTimer::timeout, this, &RecoveryController::WriteSnapshot);
    connect(&longest_, &QTimer::timeout, this, &RecoveryController::WriteSnapshot);
}

RecoveryController::~RecoveryController() = default;

void RecoveryController::SetDelays(int quietMs, int longestMs) {
    quiet_.setInterval(quietMs);
    longest_.setInterval(longestMs);
}

void RecoveryController::DiaryChanged() {
    const DiaryViewContext* diary = diary_();
    if (diary == nullptr || !diary->model) return;
    // With nothing left to save, previous_ is emptied too, so the next snapshot starts afresh
    // instead of sharing days with a finished round of changes.
    if (!diary->model->modified) {
        quiet_.stop();
        longest_.stop();
        writer_->Discard();
        previous_ = RecoverySnapshot{};
        return;
    }
    // quiet_ restarts with each change, longest_ does not. With the default delays and a change
    // every second, quiet_ never gets its 3 s, but longest_ still fires 30 s after the first
    // change.
    quiet_.start();
    if (!longest_.isActive()) longest_.start();
}

// The snapshot copies only the days changed since the last one; the writing itself happens on the
// writer's thread.
void RecoveryController::WriteSnapshot() {
    // Whichever timer fired, both stop; otherwise the other one would write the same changes
    // again. The next change starts a new round.
    quiet_.stop();
    longest_.stop();
    const DiaryViewContext* diary = diary_();
    if (diary == nullptr || !diary->model || !diary->model->modified) return;
    LogDebug("RecoveryController::WriteSnapshot");
    RecoverySnapshot snapshot = TakeRecoverySnapshot(*diary->model, &previous_);
    // The days are copied before the snapshot is moved into Submit. Only the days are kept, so the
    // key set below does not stay in previous_.
    previous_.days = snapshot.days;
    snapshot.encryptWith = DiaryKeyOf(*diary->model);
    const std::string path = store_.FileFor(snapshot.diaryFileName, token_);
    writer_->Submit(path, std::move(snapshot));
}

bool RecoveryController::WriteNow() {
    const DiaryViewContext* diary = diary_();
    if (diary == nullptr || !diary->model || !diary->model->modified) return true;
    WriteSnapshot();
    return writer_->Flush();
}

bool RecoveryController::OfferRestore() {
    const DiaryViewContext* diary = diary_();
    // A read-only diary belongs to another instance, whose recovery files are its own business.
    if (diary == nullptr || !diary->model || diary->readOnly || !diary->model->hasFileName) return false;
    // The diary just opened is itself the target, so prepare has nothing to do and returns true.
    const std::unique_ptr<RecoveryOrphan> orphan =
        store_.TakeRecoveryToOffer(diary->model->fileName, DiaryKeyOf(*diary->model).get());
    return orphan && Offer(*orphan, [] { return true; }) == OfferOutcome::kRestored;
}

// Every orphan stays locked by this instance until all have been answered.
int RecoveryController::OfferNewDiaryRestores(const std::function<bool()>& newDiary,
                                               const std::function<void()>& restored) {
    const DiaryViewContext* diary = diary_();
    if (diary == nullptr || diary->readOnly) return 0;
    int count = 0;
    for (const std::unique_ptr<RecoveryOrphan>& orphan : store_.FindOrphans(std::u16string())) {
        const OfferOutcome outcome = Offer(*orphan, newDiary);
        // An orphan set aside lets the loop go on; one that was kept ends it, and the rest are not
        // asked about.
        if (outcome == OfferOutcome::kKept) break;
        if (outcome == OfferOutcome::kRestored) {
            ++count;
            restored();
        }
    }
    return count;
}

RecoveryController::OfferOutcome RecoveryController::Offer(RecoveryOrphan& orphan,
                                                           const std::function<bool()>& prepare) {
    LogDebug("RecoveryController::Offer");
    if (!prompts_.AskRestoreRecovery(ChangesTimeText(orphan.Content().takenAt))) {
        orphan.SetAside();
        return OfferOutcome::kSetAside;
    }
    if (!prepare()) return OfferOutcome::kKept;
    // Fetched only after prepare, which may have made another diary current; a pointer taken
    // earlier could be stale.
    DiaryViewContext* diary = diary_();
    if (diary == nullptr || !diary->model) return OfferOutcome::kKept;
    // If WriteNow fails, the orphan's file stays as the copy on disk; the outcome is still
    // kRestored, since the diary holds the changes.
    RestoreRecovery(*diary->model, orphan.Content());
    // The changes now live in this instance: its own recovery file holds them before the old one goes.
    if (WriteNow()) orphan.Remove();
    return OfferOutcome::kRestored;
}

std::u16string RecoveryController::ChangesTimeText(std::int64_t secondsSince1970) {
    const QLocale locale = QLocale::system();
    // fromSecsSinceEpoch gives local time, so the user reads the time of their own clock.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(secondsSince1970);
    const QString date = locale.toString(when.date(), QtDesktop::FourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
    const QString time = locale.toString(when.time(), locale.timeFormat(QLocale::ShortFormat));
    return (date + QLatin1Char(' ') + time).toStdU16String();
}

}  // namespace veldrin
