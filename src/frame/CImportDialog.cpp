/*
 * Builds the import dialog's controls and runs one reading at a time on a worker thread, so that
 * the window stays responsive. ReadSource notes the source and format, starts the thread and the
 * poll timer; PollReading moves the progress bar until done_ is set, then FinishReading joins the
 * thread and lets ShowOutcome fill the preview and enable Import. The thread touches no widget: it
 * hands back its result through outcome_, which is the dialog's to read once the thread has
 * finished. A joinable reading_ is what counts as "reading", so it must be joined before the next
 * reading starts or the dialog goes.
 */
#include "frame/CImportDialog.h"

#include "frame/DialogFont.h"
#include "frame/QtPrompts.h"
#include "import/ImportError.h"
#include "import/SourceFiles.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"
#include "view/QtDesktop.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veldrin {
namespace {

// The timer, not the thread, ends a reading, so a result can wait up to this long before it is
// shown.
constexpr int kPollMs = 30;
constexpr int kPreviewWidthInChars = 60;
constexpr int kPreviewLines = 10;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }
QString Text(int id, std::initializer_list<std::u16string_view> args) { return QString::fromStdU16String(ReasonText(id, args)); }
std::u16string Number(int n) { return QLocale().toString(n).toStdU16String(); }

std::u16string DateText(const DayDate& date) { return QtDesktop().ShortDate(CalendarDateOf(date)); }

// The filter offered first in the file dialog; Browse appends the all-files filter to it. A format
// without a filter of its own falls out of the switch to the all-files text.
int FileFilterId(ImportFormat format) {
    switch (format) {
    case ImportFormat::Lifeograph: return strings::kImportLifeographFilter;
    case ImportFormat::DayOne: return strings::kImportDayOneFilter;
    case ImportFormat::DatedFiles: return strings::kImportMarkdownFilter;
    case ImportFormat::VeldrinDiary: return strings::kImportVeldrinFormat;
    case ImportFormat::RedNotebook: break;
    }
    return strings::kImportAllFilesFilter;
}

// Where each program keeps its diary unless told otherwise.
QString StartFolderFor(ImportFormat format, const QString& typed) {
    // A typed folder is used as it is, anything else gives the folder around it: a file
    // "/home/a/diary.json" starts the dialog in "/home/a". This holds for a name that doesn't
    // exist too.
    if (!typed.isEmpty()) {
        const QFileInfo info(typed);
        return info.isDir() ? typed : info.absolutePath();
    }
    if (format == ImportFormat::RedNotebook && QFileInfo(QDir::home().filePath(".rednotebook/data")).isDir())
        return QDir::home().filePath(".rednotebook/data");
    return QtPrompts::StartFolder(std::u16string());
}

}  // namespace

CImportDialog::CImportDialog(const DiaryModel& openDiary, ImportOptions options, QWidget* owner)
    : QDialog(owner), openDiary_(openDiary), options_(std::move(options)) {
    LogDebug("CImportDialog::OnInitDialog");
    setWindowTitle(Text(strings::kImportDialogCaption));
    setFont(DialogFont());
    CreateControls();
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &CImportDialog::PollReading);
    // The source is still empty here, so nothing is read: the preview asks for a source and Import
    // stays disabled.
    OnFormatChanged();
    ShowOutcome();
}

// Cancelling first keeps the wait short. The join can't be left out: the thread writes to members
// of this dialog, and destroying a std::thread that is still joinable ends the program.
CImportDialog::~CImportDialog() {
    if (readingProgress_) readingProgress_->Cancel();
    if (reading_.joinable()) reading_.join();
}

void CImportDialog::CreateControls() {
    auto* formatLabel = new QLabel(Text(strings::kImportFormatLabel), this);
    formats_ = new QComboBox(this);
    // The items follow the order of kImportFormats, because Format() uses the list's index to look
    // up that table.
    for (const ImportFormat format : kImportFormats) formats_->addItem(Text(FormatNameId(format)));
    formatLabel->setBuddy(formats_);

    auto* sourceLabel = new QLabel(Text(strings::kImportSourceLabel), this);
    source_ = new QLineEdit(this);
    source_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    sourceLabel->setBuddy(source_);
    browse_ = new QPushButton(Text(strings::kImportBrowse), this);
    // Otherwise Browse would become the default button while it has the focus, and Enter would
    // press it instead of Import.
    browse_->setAutoDefault(false);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("import-preview"));
    preview_->setWordWrap(true);
    // File names and error texts end up in here; as plain text, a name with angle brackets in it
    // is shown as written and not read as markup.
    preview_->setTextFormat(Qt::PlainText);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMargin(6);
    preview_->setMinimumWidth(fontMetrics().averageCharWidth() * kPreviewWidthInChars);
    preview_->setMinimumHeight(fontMetrics().lineSpacing() * kPreviewLines);
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    import_ = new QPushButton(Text(strings::kImportButton), this);
    cancel_ = new QPushButton(Text(strings::kCancelButton), this);
    import_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(formats_, 0, 1, 1, 2);
    grid->addWidget(sourceLabel, 1, 0);
    grid->addWidget(source_, 1, 1);
    grid->addWidget(browse_, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);

    // For formats that can be a folder or a file: Qt's dialogs pick one or the other, so the user
    // says first which it is to be.
    auto* choices = new QMenu(browse_);
    connect(choices->addAction(Text(strings::kImportChooseFolderButton)), &QAction::triggered, this, [this] { Browse(true); });
    connect(choices->addAction(Text(strings::kImportChooseFileButton)), &QAction::triggered, this, [this] { Browse(false); });
    connect(browse_, &QPushButton::clicked, this, [this, choices] {
        switch (SourceKindOf(Format())) {
        case ImportSourceKind::Folder: return Browse(true);
        case ImportSourceKind::File: return Browse(false);
        case ImportSourceKind::FolderOrFile: choices->popup(browse_->mapToGlobal(QPoint(0, browse_->height()))); return;
        }
    });
    // Connected after the list is filled: the first addItem makes index 0 current, which would
    // call OnFormatChanged before the dialog is complete.
    connect(formats_, &QComboBox::currentIndexChanged, this, &CImportDialog::OnFormatChanged);
    connect(source_, &QLineEdit::editingFinished, this, &CImportDialog::OnSourceEdited);
    // What Import takes in is always what the preview shows: a source typed but not yet read takes nothing.
    connect(source_, &QLineEdit::textEdited, this, [this] {
        if (!IsReading()) import_->setEnabled(source_->text() == readSource_ && CanImport());
    });
    connect(import_, &QPushButton::clicked, this, &CImportDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CImportDialog::reject);
}

ImportFormat CImportDialog::Format() const {
    // A list with no current item has index -1, which the clamp turns into the first format.
    return kImportFormats[std::clamp(formats_->currentIndex(), 0, static_cast<int>(std::size(kImportFormats)) - 1)];
}

void CImportDialog::Browse(bool folder) {
    const ImportFormat format = Format();
    const QString start = StartFolderFor(format, source_->text());
    QString chosen;
    if (folder) {
        chosen = QFileDialog::getExistingDirectory(this, Text(strings::kImportChooseFolder), start);
    } else {
        const QString filters = Text(FileFilterId(format)) + QStringLiteral(";;") + Text(strings::kImportAllFilesFilter);
        chosen = QFileDialog::getOpenFileName(this, Text(strings::kImportChooseFile), start, filters);
    }
    if (chosen.isEmpty()) return;
    // setText sends neither textEdited nor editingFinished, so the reading has to be started here.
    source_->setText(QDir::toNativeSeparators(chosen));
    ReadSource();
}

void CImportDialog::OnFormatChanged() {
    if (!source_->text().isEmpty()) ReadSource();
    else ShowOutcome();
}

// Editing ends often (focus moves, Enter): only a changed source is read again.
void CImportDialog::OnSourceEdited() {
    if (source_->text() != readSource_ || formats_->currentIndex() != readFormat_) ReadSource();
}

// Starts a fresh reading of what the source field and the format list hold now. A blank source
// ends at the prompt to choose one, with no thread started and no readingFinished sent.
void CImportDialog::ReadSource() {
    // Assigning to a std::thread that is still joinable ends the program, so the old reading is
    // joined first. CancelReading also sends readingFinished for it.
    if (IsReading()) CancelReading();
    readSource_ = source_->text();
    readFormat_ = formats_->currentIndex();
    // Drops the diary read before, so that it can't be imported under the new source's name.
    outcome_ = ImportOutcome();
    if (readSource_.trimmed().isEmpty()) return ShowOutcome();

    const ImportFormat format = Format();
    const std::string path = FileNameToBytes(QtPrompts::FileNameFromDialog(QDir::fromNativeSeparators(readSource_)));
    const std::u16string shownName = FileNameFromBytes(BaseNameOf(path));
    label_ = ReasonText(strings::kImportSourceLabelText, {ResourceString(FormatProgramId(format)).Text(), shownName});
    LogDebug("CImportDialog::ReadSource");

    import_->setEnabled(false);
    preview_->setText(Text(strings::kImportReading, {shownName}));
    // The progress bar may take the focus; FinishReading gives it back to this widget if it still
    // exists.
    focusBeforeReading_ = focusWidget();
    readingProgress_ = std::make_unique<ImportProgress>();
    done_ = false;
    // The thread holds a plain reference to the progress object; it stays valid because
    // readingProgress_ is reset or replaced only after a join. format and path are copied, so
    // later edits in the dialog don't reach the thread.
    ImportProgress& progress = *readingProgress_;
    reading_ = std::thread([this, format, path, &progress] {
        ImportOutcome outcome = ImportDiary(format, path, options_, progress);
        outcome_ = std::move(outcome);
        // Must come last: the release store, paired with the acquire load in PollReading, makes
        // the finished outcome_ visible to the dialog's thread.
        done_.store(true, std::memory_order_release);
    });

    progress_ = new QProgressDialog(Text(strings::kImportReading, {shownName}), Text(strings::kCancelButton), 0, 1000, this);
    progress_->setWindowTitle(Text(strings::kImportDialogCaption));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(kProgressShownAfterMs);
    // The bar stays until FinishReading removes it, whatever value it reaches.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        // This just asks the thread to stop. The poll goes on and finishes the reading once the
        // thread has returned.
        if (readingProgress_) readingProgress_->Cancel();
    });
    poll_.start();
}

void CImportDialog::PollReading() {
    if (!IsReading()) return poll_.stop();
    // The range is 0 to 1000, so 1000 per mille is shown as 999: the bar isn't full before the
    // thread has reported its end.
    if (progress_ && readingProgress_) progress_->setValue(std::min(999, readingProgress_->PerMille()));
    if (done_.load(std::memory_order_acquire)) FinishReading();
}

// Ends a reading, whether it ran to its end or was cancelled. The join comes before the outcome is
// shown, so that IsReading() is already false for ShowOutcome and for whoever receives
// readingFinished.
void CImportDialog::FinishReading() {
    poll_.stop();
    // CancelReading has joined already, and joining twice would throw.
    if (reading_.joinable()) reading_.join();
    readingProgress_.reset();
    if (progress_) {
        // Has to be asked before hide(). A reading that ended before the bar appeared took no
        // focus, so none is given back.
        const bool shown = progress_->isVisible();
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
        // Without a window manager nothing gives the focus back once the progress bar goes.
        if (shown && isVisible()) {
            activateWindow();
            if (focusBeforeReading_) focusBeforeReading_->setFocus();
        }
    }
    ShowOutcome();
    emit readingFinished();
}

// Blocks the dialog's thread until the reading thread returns. If that had already read the diary
// through, the outcome stays a successful one.
void CImportDialog::CancelReading() {
    if (readingProgress_) readingProgress_->Cancel();
    if (reading_.joinable()) reading_.join();
    FinishReading();
}

// The order of the tests matters: a blank source leaves an empty outcome, which must show the
// prompt to choose a source and not a failure.
void CImportDialog::ShowOutcome() {
    const bool read = outcome_.status == ImportOutcome::Status::Read && outcome_.diary;
    QString text;
    if (readSource_.trimmed().isEmpty()) text = Text(strings::kImportChooseSource);
    else if (outcome_.status == ImportOutcome::Status::Cancelled) text = Text(strings::kImportCancelled);
    else if (!read) text = Text(strings::kImportFailedPreview, {ImportErrorText(outcome_.error)});
    else text = PreviewOf(*outcome_.diary);
    preview_->setText(text);
    import_->setEnabled(CanImport());
    // A longer preview (notes, a long file name) makes the dialog taller rather than being cut off.
    if (layout() != nullptr) layout()->activate();
    if (const QSize needed = sizeHint(); needed.height() > height()) resize(width(), needed.height());
}

// A diary without a single day reads well but has nothing to merge, so Import stays disabled for
// it.
bool CImportDialog::CanImport() const {
    return outcome_.status == ImportOutcome::Status::Read && outcome_.diary &&
           PreviewImport(*outcome_.diary, openDiary_).days > 0;
}

// Compares the diary read with the open one: the number of days with the first and last date, then
// how many the open diary has already, then the notes.
QString CImportDialog::PreviewOf(const DiaryModel& imported) const {
    const ImportPreview preview = PreviewImport(imported, openDiary_);
    if (preview.days == 0) return Text(strings::kImportPreviewNoDays);
    QString text = Text(strings::kImportPreviewDays, {Number(preview.days), DateText(preview.first), DateText(preview.last)});
    text += QStringLiteral("\n\n");
    text += preview.alreadyHere > 0 ? Text(strings::kImportPreviewExisting, {Number(preview.alreadyHere)})
                                    : Text(strings::kImportPreviewAllNew);
    return text + NotesText();
}

QString CImportDialog::NotesText() const {
    QString notes;
    if (outcome_.notes.undatedEntries > 0)
        notes += QStringLiteral("\n\n") + Text(strings::kImportNoteUndated, {Number(outcome_.notes.undatedEntries)});
    if (outcome_.notes.trashedEntries > 0)
        notes += QStringLiteral("\n\n") + Text(strings::kImportNoteTrashed, {Number(outcome_.notes.trashedEntries)});
    return notes;
}

// Moves the diary out, so a second call returns null and CanImport() turns false. Null is also
// returned while reading and after a failed or cancelled reading.
std::unique_ptr<DiaryModel> CImportDialog::TakeImported() {
    if (IsReading() || outcome_.status != ImportOutcome::Status::Read) return nullptr;
    return std::move(outcome_.diary);
}

// Esc and closing the window come here too. The reading is ended first, so readingFinished is sent
// before the dialog reports its rejection.
void CImportDialog::reject() {
    if (IsReading()) CancelReading();
    QDialog::reject();
}

}  // namespace veldrin
