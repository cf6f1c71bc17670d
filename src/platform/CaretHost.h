// The blinking text cursor of a window, as the edit caret drives it.
#pragma once

namespace veldrin {

class CaretHost {
public:
    virtual ~CaretHost() = default;

    // The desktop's caret width in pixels; 0 when unknown.
    virtual int SystemCaretWidth() const = 0;
    virtual bool CreateCaret(int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void ShowCaret() = 0;
    virtual void HideCaret() = 0;
    virtual void SetCaretPos(int x, int y) = 0;
};

}  // namespace veldrin
