// Diary files written from the markup of the merge tests, and another computer's save arriving as a
// sync tool brings it: written beside the diary and renamed over it.
#pragma once

#include "../merge/MergeTestUtil.h"
#include "storage/DiaryFileStorage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace veldrin::test {

inline std::unique_ptr<DiaryModel> FileModelOf(const DiaryText& text) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    auto content = ModelOf(text);
    model->Reset(false, false);
    model->keyGroups = content->keyGroups;
    model->pages = std::move(content->pages);
    return model;
}

// Encrypted with key when one is given.
inline void WriteDiaryFile(const DiaryText& text, const std::string& path, std::shared_ptr<const DiaryKey> key = {}) {
    const auto model = FileModelOf(text);
    static_cast<DiaryFileStorage&>(model->Storage()).SetKey(std::move(key));
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
}

inline void ArriveFromElsewhere(const DiaryText& text, const std::string& path, std::shared_ptr<const DiaryKey> key = {}) {
    const std::string beside = (std::filesystem::path(path).parent_path() / ".syncthing.journal.dry.tmp").string();
    WriteDiaryFile(text, beside, std::move(key));
    ASSERT_EQ(std::rename(beside.c_str(), path.c_str()), 0);
}

}  // namespace veldrin::test
