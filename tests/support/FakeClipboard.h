// A clipboard that keeps its text in memory and can be told to refuse new text.
#pragma once

#include "platform/Clipboard.h"

namespace veldrin::test {

class FakeClipboard final : public Clipboard {
public:
    std::optional<std::u16string> text;
    bool refuses = false;
    int setCalls = 0;

    bool SetText(std::u16string_view newText) override {
        ++setCalls;
        if (refuses) return false;
        text = std::u16string(newText);
        return true;
    }
    std::optional<std::u16string> Text() const override { return text; }
};

}  // namespace veldrin::test
