// Diaries for merge tests written as short texts: a day is its day of March 2024 and its text, where
// "\r" ends a paragraph and "[n|...]" puts the characters inside on theme n.
#pragma once

#include "../model/ModelTestUtil.h"
#include "model/DiaryModel.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veldrin::test {

struct DiaryText {
    std::vector<std::pair<std::string, int>> themes = {{"Main text", 0}, {"Urgent", 1}, {"Special", 2}};
    std::map<int, std::string> days;
};

inline DayDate March(int day) { return MakeDayDate(2024, 3, day); }

// One page of the markup; each paragraph is one row unless wrapAt cuts it into rows of that many characters.
inline DiaryPage PageOf(int day, const std::string& markup, int wrapAt = 0) {
    std::u16string text;
    std::vector<int> themes;
    int theme = 0;
    const std::u16string all = Utf8ToUtf16(markup);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == u'[') {
            const std::size_t bar = all.find(u'|', i);
            theme = std::stoi(Utf16ToUtf8(all.substr(i + 1, bar - i - 1)));
            i = bar;
        } else if (all[i] == u']') {
            theme = 0;
        } else {
            text += all[i];
            themes.push_back(theme);
        }
    }
    if (text.empty() || text.back() != kCR) {
        text += kCR;
        themes.push_back(0);
    }
    DiaryPage page(March(day));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(kCR, start) + 1;
        if (wrapAt > 0) end = std::min(end, start + static_cast<std::size_t>(wrapAt));
        page.rows.emplace_back(text.substr(start, end - start),
                               std::vector<int>(themes.begin() + static_cast<long>(start), themes.begin() + static_cast<long>(end)));
        start = end;
    }
    return page;
}

inline std::unique_ptr<DiaryModel> ModelOf(const DiaryText& diary, int wrapAt = 0) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<NullStorage>());
    model->Reset(false, false);
    model->keyGroups.clear();
    for (std::size_t id = 0; id < diary.themes.size(); ++id) {
        const int n = static_cast<int>(id);
        model->keyGroups[n] = KeyGroup{n, Utf8ToUtf16(diary.themes[id].first), diary.themes[id].second};
    }
    for (const auto& [day, markup] : diary.days) model->pages.push_back(PageOf(day, markup, wrapAt));
    return model;
}

// The markup of a day's text, paragraphs joined.
inline std::string MarkupOf(const DiaryPage& page) {
    std::u16string out;
    int theme = 0;
    for (const DiaryRow& row : page.rows) {
        for (int i = 0; i < row.TextLength(); ++i) {
            const int id = row.KeyIdAt(i);
            if (id != theme) {
                if (theme != 0) out += u']';
                if (id != 0) out += u"[" + Utf8ToUtf16(std::to_string(id)) + u"|";
                theme = id;
            }
            out += row.Text()[static_cast<std::size_t>(i)];
        }
    }
    if (theme != 0) out += u']';
    std::string utf8 = Utf16ToUtf8(out);
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    return utf8;
}

// The diary as markup: "day: text" for each day with text, then "theme id: name/colour".
inline std::vector<std::string> Describe(const DiaryModel& model) {
    std::vector<std::string> lines;
    for (const DiaryPage& page : model.pages)
        if (!page.IsEmptyPage()) lines.push_back(std::to_string(CalendarDateOf(page.date).day) + ": " + MarkupOf(page));
    for (const auto& [id, theme] : model.keyGroups)
        lines.push_back("theme " + std::to_string(id) + ": " + Utf16ToUtf8(theme.name) + "/" + std::to_string(theme.colour));
    return lines;
}

inline std::vector<std::string> Describe(const DiaryText& diary) { return Describe(*ModelOf(diary)); }

inline std::vector<int> ModifiedDays(const DiaryModel& model) {
    std::vector<int> days;
    for (const DiaryPage& page : model.pages)
        if (page.modified) days.push_back(CalendarDateOf(page.date).day);
    return days;
}

inline std::vector<int> DaysOf(const std::vector<DayDate>& dates) {
    std::vector<int> days;
    for (const DayDate& date : dates) days.push_back(CalendarDateOf(date).day);
    return days;
}

}  // namespace veldrin::test
