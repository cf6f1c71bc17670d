// A main window title that records every title set on it.
#pragma once

#include "platform/FrameTitle.h"

#include <vector>

namespace veldrin::test {

class FakeFrameTitle final : public FrameTitle {
public:
    std::vector<std::u16string> titles;

    void SetTitle(const std::u16string& title) override { titles.push_back(title); }
    // The title shown now; empty before the first.
    std::u16string Current() const { return titles.empty() ? std::u16string() : titles.back(); }
};

}  // namespace veldrin::test
