#include "StringTable.h"

#include <array>

namespace veldrin {
namespace {

constexpr StringEntry kEntries[] = {
    {2046, u"New Diary", u"Neues Tagebuch", u"Новый дневник"},
    {2047, u"Main text", u"Haupttext", u"Основной текст"},
    {2048, u"Urgent", u"Dringend", u"Срочно"},
    {2049, u"Special", u"Besonders", u"Особое"},
};

}  // namespace

std::span<const StringEntry> StringTable() { return kEntries; }

}  // namespace veldrin
