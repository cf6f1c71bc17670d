// Why a source could not be imported: the file and line the user can look at, and the reason in the
// user's language. Readers throw ImportFailure from wherever they notice; the reading then ends and
// leaves nothing behind.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace veldrin {

struct ImportError {
    std::string file;  // as the user knows it: within the chosen folder, or the file's name (bytes)
    int line = 0;      // from 1; 0 where no line applies
    std::u16string reason;
};

struct ImportFailure {
    ImportError error;
};

// The text of string reasonId with "%1", "%2", ... replaced by args.
std::u16string ReasonText(int reasonId, std::initializer_list<std::u16string_view> args = {});

[[noreturn]] void FailImport(std::string file, int line, std::u16string reason);
[[noreturn]] void FailImport(std::string file, int line, int reasonId,
                             std::initializer_list<std::u16string_view> args = {});

// "file, line 3: reason", or "file: reason" where no line applies.
std::u16string ImportErrorText(const ImportError& error);

// The line (from 1) that holds byte offset of text.
int LineAtOffset(std::string_view text, std::size_t offset);

}  // namespace veldrin
