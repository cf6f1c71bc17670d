// Bringing another copy of the open diary into it: the diary's own file changed on disk (three-way,
// against what the file held when it was last loaded or saved), or any other diary file, such as a sync
// tool's conflict copy (two-way). Files are read through the diary storage, whatever their format.
#pragma once

#include "encryption/DiaryKey.h"
#include "merge/DiaryMerge.h"

#include <memory>
#include <optional>
#include <string>

namespace veldrin {

class DiaryModel;

// The diary file read into a model of its own, without taking its lock or changing it; null when it
// cannot be read. An encrypted file is read with key (a copy of the open diary has its key).
std::unique_ptr<DiaryModel> LoadDiaryCopy(const std::u16string& fileName, std::shared_ptr<const DiaryKey> key = {});

// Merges the model's own file as it now is on disk into the model: afterwards the model differs from
// that file by what a save must write. Nothing when the file cannot be read (the model stays as it
// was) or the model's storage knows nothing of its file.
std::optional<MergeReport> MergeChangesFromDisk(DiaryModel& model, const std::u16string& otherLabel);

// The same, then the merged diary written whole over the file: the file on disk is the old one or the
// merged one at every moment. saved is false when the save failed (the model keeps the merge, modified).
std::optional<MergeReport> MergeWithDiskAndSave(DiaryModel& model, const std::u16string& otherLabel, bool& saved);

// Merges the diary file copyName into the model, two-way; an encrypted one is read with the model's key.
// Nothing when it cannot be read.
std::optional<MergeReport> MergeDiaryFile(DiaryModel& model, const std::u16string& copyName,
                                          const std::u16string& otherLabel);

}  // namespace veldrin
