/*
 * Maps an import format to the kind of source the user picks and to two string ids, one for the
 * dialog's list and one for the program's name. The functions keep no state.
 */
#include "import/ImportFormat.h"

#include "text/StringIds.h"

namespace veldrin {

ImportSourceKind SourceKindOf(ImportFormat format) {
    switch (format) {
    case ImportFormat::RedNotebook: return ImportSourceKind::Folder;
    case ImportFormat::DatedFiles: return ImportSourceKind::FolderOrFile;
    case ImportFormat::Lifeograph:
    case ImportFormat::DayOne:
    // There is no default case, so a compiler that checks enum switches can point out a format
    // added later; without a case of its own it would get the return below.
    case ImportFormat::VeldrinDiary: break;
    }
    return ImportSourceKind::File;
}

int FormatNameId(ImportFormat format) {
    switch (format) {
    case ImportFormat::RedNotebook: return strings::kImportRedNotebookFormat;
    case ImportFormat::Lifeograph: return strings::kImportLifeographFormat;
    case ImportFormat::DayOne: return strings::kImportDayOneFormat;
    case ImportFormat::DatedFiles: return strings::kImportDatedFilesFormat;
    case ImportFormat::VeldrinDiary: break;
    }
    return strings::kImportVeldrinFormat;
}

int FormatProgramId(ImportFormat format) {
    switch (format) {
    case ImportFormat::RedNotebook: return strings::kImportRedNotebookName;
    case ImportFormat::Lifeograph: return strings::kImportLifeographName;
    case ImportFormat::DayOne: return strings::kImportDayOneName;
    case ImportFormat::DatedFiles: return strings::kImportMarkdownName;
    case ImportFormat::VeldrinDiary: break;
    }
    return strings::kImportVeldrinName;
}

}  // namespace veldrin
