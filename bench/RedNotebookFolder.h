// A RedNotebook data folder of generated years, written as RedNotebook writes its months (a YAML
// mapping of day numbers to the day's text and categories, the text double-quoted): for the import
// benchmark and for trying File > Import by hand.
#pragma once

#include "DiaryGenerator.h"
#include "text/Utf.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace veldrin {

// days consecutive days from 1 January of shape.firstYear; every seventh day has a category entry and
// every tenth a hashtag. Returns the characters of text written.
inline long long WriteRedNotebookFolder(const std::filesystem::path& folder, int days) {
    DiaryModel diary(nullptr);
    diary.Reset(false, true);
    test::DiaryShape shape;
    shape.days = days;
    test::GenerateDiary(diary, shape);
    std::filesystem::create_directories(folder);
    std::map<std::pair<int, int>, YAML::Emitter> months;
    long long characters = 0;
    for (int d = 0; d < diary.PageCount(); ++d) {
        const DiaryPage& page = diary.GetPage(d);
        std::u16string text;
        for (const DiaryRow& row : page.rows) text += row.Text();
        for (char16_t& c : text)
            if (c == u'\r') c = u'\n';
        if (!text.empty()) text.pop_back();
        if (d % 10 == 0) text += u" #work";
        characters += static_cast<long long>(text.size());
        const CalendarDate date = CalendarDateOf(page.date);
        YAML::Emitter& month = months[{date.year, date.month}];
        if (month.size() == 0) month << YAML::BeginMap;
        month << YAML::Key << date.day << YAML::Value << YAML::BeginMap;
        if (d % 7 == 0) {
            month << YAML::Key << "Ideas" << YAML::Value << YAML::BeginMap << YAML::Key << "Write more letters"
                  << YAML::Value << YAML::Null << YAML::EndMap;
        }
        month << YAML::Key << "text" << YAML::Value << YAML::DoubleQuoted << Utf16ToUtf8(text) << YAML::EndMap;
    }
    for (auto& [key, month] : months) {
        month << YAML::EndMap;
        char name[16];
        std::snprintf(name, sizeof name, "%04d-%02d.txt", key.first, key.second);
        std::ofstream(folder / name, std::ios::binary) << month.c_str() << '\n';
    }
    return characters;
}

}  // namespace veldrin
