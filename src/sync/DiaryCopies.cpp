#include "sync/DiaryCopies.h"

#include "model/DiaryModel.h"
#include "model/FilePath.h"
#include "model/Log.h"
#include "storage/DiaryFileStorage.h"

namespace veldrin {

std::unique_ptr<DiaryModel> LoadDiaryCopy(const std::u16string& fileName, std::shared_ptr<const DiaryKey> key) {
    auto storage = std::make_unique<DiaryFileStorage>();
    storage->SetKey(std::move(key));
    auto copy = std::make_unique<DiaryModel>(std::move(storage));
    copy->SetFileName(CanonicalFilePath(fileName));
    if (!IsExistingFile(copy->fileName) || !copy->Storage().Load(*copy)) return nullptr;
    return copy;
}

std::optional<MergeReport> MergeChangesFromDisk(DiaryModel& model, const std::u16string& otherLabel) {
    auto* storage = dynamic_cast<DiaryFileStorage*>(&model.Storage());
    // The base is known once every day of the file is in; the merge needs the whole model too.
    if (!model.EnsureFullyLoaded()) return std::nullopt;
    if (storage == nullptr || !storage->KnowsDiskState() || !model.hasFileName) return std::nullopt;
    const std::unique_ptr<DiaryModel> disk = LoadDiaryCopy(model.fileName, storage->Key());
    if (!disk) return std::nullopt;
    MergeReport report = MergeDiaryChanges(model, storage->DiskBase(), *disk, otherLabel);
    auto& diskStorage = static_cast<DiaryFileStorage&>(disk->Storage());
    storage->AdoptDiskState(diskStorage);
    // The file on disk is not in the program's own form: the next save writes all of it.
    if (diskStorage.LoadWasNormalised()) model.MarkAllModified();
    LogDebug("Merged the changed diary file: $0 days taken, $1 with both versions", report.daysTaken,
             static_cast<int>(report.bothVersions.size()));
    return report;
}

// A file that changed again while it was merged is merged once more, against what was just read of it.
std::optional<MergeReport> MergeWithDiskAndSave(DiaryModel& model, const std::u16string& otherLabel, bool& saved) {
    constexpr int kRounds = 3;
    saved = false;
    auto* storage = dynamic_cast<DiaryFileStorage*>(&model.Storage());
    if (storage == nullptr) return std::nullopt;
    std::optional<MergeReport> report;
    for (int round = 0; round < kRounds && !saved; ++round) {
        const std::optional<MergeReport> merged = MergeChangesFromDisk(model, otherLabel);
        if (!merged) return report;
        if (!report) report = merged;
        else {
            report->daysTaken += merged->daysTaken;
            report->themesAdded += merged->themesAdded;
            report->bothVersions.insert(report->bothVersions.end(), merged->bothVersions.begin(), merged->bothVersions.end());
        }
        saved = storage->SaveChangesByReplacement(model);
        if (!saved && !storage->FileChangedOnDisk(model)) break;
    }
    if (saved) model.ClearModified();
    return report;
}

std::optional<MergeReport> MergeDiaryFile(DiaryModel& model, const std::u16string& copyName,
                                          const std::u16string& otherLabel) {
    if (!model.EnsureFullyLoaded()) return std::nullopt;
    const std::unique_ptr<DiaryModel> copy = LoadDiaryCopy(copyName, DiaryKeyOf(model));
    if (!copy) return std::nullopt;
    return MergeDiary(model, *copy, otherLabel);
}

}  // namespace veldrin
