// The safety net of the shown diary: while it has unsaved changes, they are kept in a recovery file,
// written a few seconds after the last change by a thread of its own (a keystroke only restarts a
// timer); the file goes when the diary is saved or closed without saving. When a diary is opened, a
// recovery file left for it by an instance that ended without either is offered back.
#pragma once

#include "storage/RecoveryStore.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace veldrin {

struct DiaryViewContext;
class Prompts;
class RecoveryWriter;

class RecoveryController : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietDelayMs = 3000;     // after the last change
    static constexpr int kLongestDelayMs = 30000;  // while changes keep coming without a pause

    // diary gives the diary's own context (set aside while the analysis is shown; null when there is
    // none); prompts asks the restore question; folder holds the recovery files.
    RecoveryController(std::function<DiaryViewContext*()> diary, Prompts& prompts, std::string folder,
                       QObject* parent = nullptr);
    ~RecoveryController() override;

    void SetDelays(int quietMs, int longestMs);

    // Every change of the diary ends in a title update, which calls this: a modified diary has its write
    // scheduled (the timer restarts, nothing else happens on the keystroke's path); an unmodified one
    // (saved, or closed without saving) loses its recovery file.
    void DiaryChanged();
    // Writes the diary's unsaved changes at once and waits until they are on disk; true when there
    // were none or they were written. For an end that leaves no time for the timer (SIGTERM, SIGHUP).
    bool WriteNow();

    // After a diary was opened writable: offers the recovery file left for it, and on Yes puts the changes
    // into it (marked modified). True when changes were restored.
    bool OfferRestore();
    // At start-up: offers, one after the other and newest first, the recovery files left by diaries that
    // were never saved (each instance had one of its own). On Yes, newDiary makes a new diary current
    // (false when it could not, for example when the user cancelled its save question: that file and the
    // ones after it are offered again at the next start), the changes go into it and restored shows it.
    // The number of diaries restored.
    int OfferNewDiaryRestores(const std::function<bool()>& newDiary, const std::function<void()>& restored);

    // The date and time of a recovery's changes as the user reads dates and times.
    static std::u16string ChangesTimeText(std::int64_t secondsSince1970);

    RecoveryStore& Store() { return store_; }
    RecoveryWriter& Writer() { return *writer_; }

private:
    enum class OfferOutcome { kRestored, kSetAside, kKept };

    void WriteSnapshot();
    // Asks about the orphan and handles the answer: No sets it aside; on Yes, prepare makes room for the
    // changes (false keeps the orphan for another time) and they go into the current diary.
    OfferOutcome Offer(RecoveryOrphan& orphan, const std::function<bool()>& prepare);

    std::function<DiaryViewContext*()> diary_;
    Prompts& prompts_;
    RecoveryStore store_;
    std::string token_;
    std::unique_ptr<RecoveryWriter> writer_;
    RecoverySnapshot previous_;  // the days of the last snapshot, which the next one shares where it can
    QTimer quiet_;
    QTimer longest_;
};

}  // namespace veldrin
