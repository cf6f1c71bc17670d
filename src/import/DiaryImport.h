// File > Import's core: a source in one of the formats read into a diary of its own, and what the
// preview says about it before it is merged into the open diary. Reading never changes a file, and may
// run on a thread of its own while the dialog shows its progress.
#pragma once

#include "import/ImportError.h"
#include "import/ImportFormat.h"
#include "import/ImportSession.h"
#include "model/DayDate.h"

#include <memory>
#include <string>

namespace veldrin {

class DiaryModel;
class ImportProgress;

struct ImportOutcome {
    enum class Status { Read, Failed, Cancelled };

    Status status = Status::Failed;
    // Read: the days found, in date order, with the themes their tags became; a diary without a file.
    std::unique_ptr<DiaryModel> diary;
    ImportError error;  // Failed
    ImportNotes notes;
};

// path is the folder or file as the system names it (bytes).
ImportOutcome ImportDiary(ImportFormat format, const std::string& path, const ImportOptions& options,
                          ImportProgress& progress);

struct ImportPreview {
    int days = 0;          // days of the import that hold text
    DayDate first, last;   // the first and last of them
    int alreadyHere = 0;   // of those, days the open diary has text on too
};

ImportPreview PreviewImport(const DiaryModel& imported, const DiaryModel& openDiary);

// Before the merge, which joins themes of the same name: an imported theme whose name differs from one of
// the open diary's only in case ("work" and "Work") takes that theme's name, so its text is marked with it.
void MatchThemeNames(DiaryModel& imported, const DiaryModel& openDiary);

}  // namespace veldrin
