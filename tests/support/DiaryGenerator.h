// Realistic diaries for tests and benchmarks: years of days with paragraphs of mixed-language text,
// about a tenth of it marked with themes.
#pragma once

#include "model/DiaryModel.h"

namespace veldrin::test {

struct DiaryShape {
    int days = 7300;            // consecutive days
    int charactersPerDay = 1500;
    unsigned seed = 20061;
    int firstYear = 2006;
};

// Replaces the model's pages and themes with a generated diary (five themes: the three defaults and two more).
void GenerateDiary(DiaryModel& model, const DiaryShape& shape);

// Characters of all days together, paragraph ends included.
long long CountCharacters(const DiaryModel& model);

}  // namespace veldrin::test
