// Another .dry file, read through the diary storage as Open reads one, but without its lock: the file is
// only looked at, and another instance may hold it.
#include "import/ImportError.h"
#include "import/ImportSession.h"
#include "import/Readers.h"
#include "import/SourceFiles.h"
#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "storage/DiaryFileStorage.h"
#include "storage/EncryptedDiaryFile.h"
#include "text/StringIds.h"
#include "text/Utf.h"

namespace veldrin {

std::unique_ptr<DiaryModel> ReadVeldrinDiary(const std::string& path, ImportSession& session) {
    const SourceFile file = StatSourceFile(path, BaseNameOf(path));
    session.progress.AddTotal(file.size + 1);
    // Its key would take a password this reading cannot ask for.
    if (IsEncryptedDiaryFile(path)) FailImport(file.name, 0, strings::kImportVeldrinEncrypted);
    RegisterSqliteConnector();
    auto diary = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    diary->Reset(false, false);
    diary->SetFileName(CanonicalFilePath(FileNameFromBytes(path)));
    if (!diary->Storage().Load(*diary)) FailImport(file.name, 0, strings::kImportNotVeldrin);
    session.progress.Advance(file.size + 1);
    return diary;
}

}  // namespace veldrin
