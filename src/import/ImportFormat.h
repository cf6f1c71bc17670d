// The diaries of other programs that File > Import reads, and what the user picks for each.
#pragma once

namespace veldrin {

enum class ImportFormat {
    RedNotebook,   // its data folder: one YAML file per month, YYYY-MM.txt
    Lifeograph,    // a diary file in its plain-text form
    DayOne,        // its JSON export: Journal.json, or the zip holding it
    DatedFiles,    // a folder of files named by date (YYYY-MM-DD.md, YYYY/MM/DD.txt), or one Markdown export
    VeldrinDiary,  // another .dry file
};

inline constexpr ImportFormat kImportFormats[] = {ImportFormat::RedNotebook, ImportFormat::Lifeograph,
                                                  ImportFormat::DayOne, ImportFormat::DatedFiles,
                                                  ImportFormat::VeldrinDiary};

// What the user points at: a folder, a file, or either.
enum class ImportSourceKind { Folder, File, FolderOrFile };

ImportSourceKind SourceKindOf(ImportFormat format);
// The string id of the format's name in the import dialog's list.
int FormatNameId(ImportFormat format);
// The program's name as the separator of a merged day names the source: "RedNotebook", "Day One", ...
int FormatProgramId(ImportFormat format);

}  // namespace veldrin
