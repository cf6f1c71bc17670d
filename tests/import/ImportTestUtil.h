// Reading sources in tests: the days of an imported diary as text, their themes by name, and a
// stand-in for the desktop's time zones.
#pragma once

#include "import/DiaryImport.h"
#include "import/ImportProgress.h"
#include "model/DiaryModel.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace veldrin::test {

inline std::string DataPath(const std::string& relative) { return std::string(VELDRIN_IMPORT_TEST_DATA) + "/" + relative; }

// Whole hours east of UTC for the zones the test data names; "" is this computer's zone, taken as UTC.
inline ImportOptions FixedZoneOptions() {
    ImportOptions options;
    options.localDate = [](std::int64_t seconds, const std::string& zone) -> std::optional<CalendarDate> {
        static const std::map<std::string, int> kHours = {{"", 0}, {"Australia/Sydney", 10}, {"Europe/Berlin", 1}};
        const auto it = kHours.find(zone);
        if (it == kHours.end()) return std::nullopt;
        return CalendarDateOf(Poco::Timestamp::fromEpochTime(static_cast<std::time_t>(seconds + it->second * 3600)));
    };
    return options;
}

inline ImportOutcome Read(ImportFormat format, const std::string& path, const ImportOptions& options = FixedZoneOptions()) {
    ImportProgress progress;
    return ImportDiary(format, path, options, progress);
}

// "YYYY-MM-DD" -> the day's paragraphs joined by "\n" (without the final one's end).
inline std::map<std::string, std::string> DayTexts(const DiaryModel& diary) {
    std::map<std::string, std::string> days;
    for (const DiaryPage& page : diary.pages) {
        std::string text;
        for (const DiaryRow& row : page.rows) text += Utf16ToUtf8(row.Text());
        for (char& c : text)
            if (c == '\r') c = '\n';
        if (!text.empty()) text.pop_back();
        days[FormatDayDate(page.date)] = text;
    }
    return days;
}

// The theme names over the first occurrence of needle in the day's text, one per character, joined by
// "|" where they change; "" for theme 0.
inline std::string ThemesOver(const DiaryModel& diary, const std::string& date, const std::string& needle) {
    DayDate day;
    if (!ParseDayDate(date, day)) return "no such date";
    const int index = diary.FindPageIndex(day);
    if (index < 0 || !(diary.GetPage(index).date == day)) return "no such day";
    const std::u16string wanted = Utf8ToUtf16(needle);
    for (const DiaryRow& row : diary.GetPage(index).rows) {
        const std::size_t at = std::u16string_view(row.Text()).find(wanted);
        if (at == std::u16string::npos) continue;
        std::string names;
        int last = -1;
        for (std::size_t i = at; i < at + wanted.size(); ++i) {
            const int theme = row.KeyIdAt(static_cast<int>(i));
            if (theme == last) continue;
            if (last != -1) names += "|";
            names += theme == 0 ? std::string() : Utf16ToUtf8(diary.keyGroups.at(theme).name);
            last = theme;
        }
        return names;
    }
    return "not found";
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace veldrin::test
