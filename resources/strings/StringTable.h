// The string table: every user-interface text of the program by string id, in English, German and Russian.
#pragma once

#include <span>
#include <string_view>

namespace veldrin {

struct StringEntry {
    int id;
    std::u16string_view english;
    std::u16string_view german;
    std::u16string_view russian;
};

// All entries, sorted by ascending id.
std::span<const StringEntry> StringTable();

}  // namespace veldrin
