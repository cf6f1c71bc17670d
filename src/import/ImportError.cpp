/*
 * Builds import messages from string resources and carries them out of a reader as a thrown
 * ImportFailure. Both FailImport overloads end in the same throw, and ImportErrorText puts file
 * and line in front of the stored reason.
 */
#include "import/ImportError.h"

#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <algorithm>

namespace veldrin {

std::u16string ReasonText(int reasonId, std::initializer_list<std::u16string_view> args) {
    const std::u16string_view pattern = LookUpString(reasonId, UiLanguage());
    std::u16string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
                                 pattern[i + 1] <= u'9';
        const std::size_t arg = placeholder ? static_cast<std::size_t>(pattern[i + 1] - u'1') : 0;
        // A placeholder without an argument stays as written, such as "%3" with two args. Just one
        // digit is read, so "%12" is the first argument followed by a 2. Inserted text is not
        // scanned again, so a file name holding "%1" stays intact.
        if (placeholder && arg < args.size()) {
            text += *(args.begin() + arg);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

void FailImport(std::string file, int line, std::u16string reason) {
    throw ImportFailure{ImportError{std::move(file), line, std::move(reason)}};
}

void FailImport(std::string file, int line, int reasonId, std::initializer_list<std::u16string_view> args) {
    FailImport(std::move(file), line, ReasonText(reasonId, args));
}

std::u16string ImportErrorText(const ImportError& error) {
    const std::u16string file = FileNameFromBytes(error.file);
    if (error.line <= 0) return ReasonText(strings::kImportErrorIn, {file, error.reason});
    return ReasonText(strings::kImportErrorAt, {file, Utf8ToUtf16(std::to_string(error.line)), error.reason});
}

int LineAtOffset(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace veldrin
