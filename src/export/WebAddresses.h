// Web and e-mail addresses in text, found where Markdown renderers that link bare addresses (GitHub's)
// find them: http://, https://, ftp:// and www. addresses, mailto: and name@example.org.
#pragma once

#include <cstddef>
#include <string_view>

namespace veldrin {

// Where the address that starts at i ends, without the sentence punctuation after it (a final period,
// comma, a closing parenthesis that opened before it); i when no address starts there.
std::size_t AddressEndAt(std::u16string_view text, std::size_t i);

}  // namespace veldrin
