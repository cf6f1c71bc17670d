// The main window's title, as the editor sets it.
#pragma once

#include <string>

namespace veldrin {

class FrameTitle {
public:
    virtual ~FrameTitle() = default;
    virtual void SetTitle(const std::u16string& title) = 0;
};

}  // namespace veldrin
