// A vertical scroll bar counted in lines.
#pragma once

namespace veldrin {

class ScrollBar {
public:
    virtual ~ScrollBar() = default;

    // Range [0, maximum]; disabled rather than hidden when there is nothing to scroll.
    virtual void SetRange(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    // Where the user is dragging the thumb; false when it cannot be read.
    virtual bool TrackPosition(int& position) const = 0;
};

}  // namespace veldrin
