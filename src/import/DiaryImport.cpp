/*
 * Runs one reader over the source and turns its success, failure, cancellation or lack of memory
 * into an ImportOutcome instead of letting those exceptions out. The reader reaches the builder,
 * progress, options and notes through one ImportSession. Before a merge, PreviewImport compares
 * the result with the open diary and MatchThemeNames aligns the theme names.
 */
#include "import/DiaryImport.h"

#include "import/ImportProgress.h"
#include "import/Readers.h"
#include "model/DiaryModel.h"
#include "model/Log.h"
#include "import/SourceFiles.h"
#include "text/CaseFolding.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <map>
#include <new>

namespace veldrin {
namespace {

std::unique_ptr<DiaryModel> Read(ImportFormat format, const std::string& path, ImportSession& session) {
    switch (format) {
    case ImportFormat::RedNotebook: ReadRedNotebook(path, session); break;
    case ImportFormat::Lifeograph: ReadLifeograph(path, session); break;
    case ImportFormat::DayOne: ReadDayOne(path, session); break;
    case ImportFormat::DatedFiles: ReadDatedFiles(path, session); break;
    // This reader returns a whole diary itself, so the builder's Finish is not called for it.
    case ImportFormat::VeldrinDiary: return ReadVeldrinDiary(path, session);
    }
    return session.diary.Finish();
}

}  // namespace

ImportOutcome ImportDiary(ImportFormat format, const std::string& path, const ImportOptions& options,
                          ImportProgress& progress) {
    ImportOutcome outcome;
    DiaryBuilder builder;
    ImportSession session{builder, progress, options, outcome.notes};
    try {
        outcome.diary = Read(format, path, session);
        // Catches a Cancel that came after the reader's last check; the diary is already set by
        // then, and the reset below drops it.
        progress.ThrowIfCancelled();
        outcome.status = ImportOutcome::Status::Read;
    } catch (const ImportFailure& failure) {
        // The diary's words stay out of the log: the file and line say where to look.
        LogError("Import of \"$0\" failed at \"$1\", line $2", path, failure.error.file, failure.error.line);
        outcome.error = failure.error;
        outcome.status = ImportOutcome::Status::Failed;
    } catch (const ImportCancelled&) {
        outcome.status = ImportOutcome::Status::Cancelled;
    } catch (const std::bad_alloc&) {
        LogError("Import of \"$0\" ran out of memory", path);
        outcome.error = ImportError{BaseNameOf(path), 0, ReasonText(strings::kImportTooLarge)};
        outcome.status = ImportOutcome::Status::Failed;
    }
    if (outcome.status != ImportOutcome::Status::Read) outcome.diary.reset();
    return outcome;
}

ImportPreview PreviewImport(const DiaryModel& imported, const DiaryModel& openDiary) {
    ImportPreview preview;
    for (const DiaryPage& page : imported.pages) {
        if (page.IsEmptyPage()) continue;
        // Relies on imported.pages being in date order: the first page with text sets first, and
        // last moves on with each further one.
        if (preview.days++ == 0) preview.first = page.date;
        preview.last = page.date;
        const int here = openDiary.FindPageIndex(page.date);
        // The index alone is not taken as proof that the day is there, so the page's own date is
        // compared as well.
        if (here >= 0 && openDiary.GetPage(here).date == page.date && !openDiary.GetPage(here).IsEmptyPage())
            ++preview.alreadyHere;
    }
    return preview;
}

void MatchThemeNames(DiaryModel& imported, const DiaryModel& openDiary) {
    std::map<std::u16string, std::u16string> openNames;
    // emplace keeps the name met first where two open themes fold to the same key. Id 0 takes no
    // part on either side.
    for (const auto& [id, theme] : openDiary.keyGroups)
        if (id != 0) openNames.emplace(CaseFold(theme.name), theme.name);
    for (auto& [id, theme] : imported.keyGroups) {
        const auto same = openNames.find(CaseFold(theme.name));
        if (id != 0 && same != openNames.end()) theme.name = same->second;
    }
}

}  // namespace veldrin
