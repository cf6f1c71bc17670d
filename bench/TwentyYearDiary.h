// The generated 20-year diary (7,300 days, about 11 million characters) with "Kathedrale" in 1,000 days
// spread over the years, in three spellings, across theme runs where the paragraph has them: the
// diary the find and statistics benchmarks search and count.
#pragma once

#include "DiaryGenerator.h"

#include <memory>
#include <string_view>

namespace veldrin::bench {

inline constexpr int kRareWordCount = 1000;

inline const DiaryModel& TwentyYearDiary() {
    static const std::unique_ptr<DiaryModel> model = [] {
        auto diary = std::make_unique<DiaryModel>(nullptr);
        diary->Reset(false, true);
        test::GenerateDiary(*diary, test::DiaryShape{});
        constexpr std::u16string_view kSpellings[] = {u"Kathedrale ", u"KATHEDRALE ", u"kathedrale "};
        for (int i = 0; i < kRareWordCount; ++i) {
            DiaryPage& page = diary->GetPage(i * diary->PageCount() / kRareWordCount);
            DiaryRow& row = page.rows[page.rows.size() / 2];
            int at = row.TextLength() / 2;
            for (const char16_t ch : kSpellings[i % 3]) row.InsertCharAt(at++, ch);
        }
        return diary;
    }();
    return *model;
}

}  // namespace veldrin::bench
