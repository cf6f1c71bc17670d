// Told around every merge into the shown diary: its days may move under the view, and the days that
// kept both versions are worth showing.
#pragma once

#include "merge/DiaryMerge.h"

#include <string>

namespace veldrin {

class MergeListener {
public:
    virtual ~MergeListener() = default;
    virtual void BeforeMerge() = 0;
    // report is null when nothing was merged (the other file could not be read).
    virtual void AfterMerge(const MergeReport* report, const std::u16string& otherLabel) = 0;
};

}  // namespace veldrin
