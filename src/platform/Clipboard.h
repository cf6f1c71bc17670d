// The system clipboard's text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldrin {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False when the clipboard could not take the text.
    virtual bool SetText(std::u16string_view text) = 0;
    // The clipboard's text; nothing when it holds no text.
    virtual std::optional<std::u16string> Text() const = 0;
};

}  // namespace veldrin
