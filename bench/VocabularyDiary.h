// Diaries of real words for the spelling benchmarks: years of days, each written in German, English or
// Russian with words drawn from the installed Hunspell dictionaries the way texts use words (a few
// often, most rarely), and some of them misspelled. A small vocabulary would let the checker's kept
// verdicts answer everything.
#pragma once

#include "model/DiaryModel.h"

namespace veldrin::bench {

struct VocabularyShape {
    int days = 7300;
    int charactersPerDay = 1500;
    double misspelledShare = 0.03;
    unsigned seed = 20281;
};

// Replaces the model's pages with such a diary; false when the dictionaries' word lists are missing.
bool GenerateVocabularyDiary(DiaryModel& model, const VocabularyShape& shape);

}  // namespace veldrin::bench
