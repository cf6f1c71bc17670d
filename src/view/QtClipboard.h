// The system clipboard's text through Qt.
#pragma once

#include "platform/Clipboard.h"

namespace veldrin {

class QtClipboard final : public Clipboard {
public:
    bool SetText(std::u16string_view text) override;
    std::optional<std::u16string> Text() const override;
};

}  // namespace veldrin
