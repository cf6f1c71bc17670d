// A caret host that records what the edit caret asks of it. Like a system caret it is created
// hidden and keeps a hide count: each hide raises it, each show lowers it, visible at 0.
#pragma once

#include "platform/CaretHost.h"

namespace veldrin::test {

class FakeCaretHost final : public CaretHost {
public:
    int systemWidth = 1;
    bool createSucceeds = true;

    int creates = 0;
    int destroys = 0;
    int shows = 0;
    int hides = 0;
    int moves = 0;
    int width = 0;
    int height = 0;
    int x = -1;
    int y = -1;
    int hideLevel = 0;
    bool exists = false;

    bool Visible() const { return exists && hideLevel == 0; }

    int SystemCaretWidth() const override { return systemWidth; }
    bool CreateCaret(int w, int h) override {
        ++creates;
        width = w;
        height = h;
        exists = createSucceeds;
        hideLevel = 1;
        return createSucceeds;
    }
    void DestroyCaret() override {
        ++destroys;
        exists = false;
    }
    void ShowCaret() override {
        ++shows;
        if (hideLevel > 0) --hideLevel;
    }
    void HideCaret() override {
        ++hides;
        ++hideLevel;
    }
    void SetCaretPos(int newX, int newY) override {
        ++moves;
        x = newX;
        y = newY;
    }
};

}  // namespace veldrin::test
