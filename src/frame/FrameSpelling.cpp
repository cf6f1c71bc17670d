#include "frame/FrameSpelling.h"

#include "dictionaries/EnchantDictionaries.h"
#include "editing/SpellingMarks.h"
#include "settings/SettingsStore.h"
#include "spelling/LanguageChoice.h"
#include "spelling/SpellChecker.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"

#include <QLocale>

namespace veldrin {
namespace {

std::string CodeOf(Language language) {
    switch (language) {
    case Language::German: return "de";
    case Language::Russian: return "ru";
    case Language::English: break;
    }
    return "en";
}

}  // namespace

FrameSpelling::FrameSpelling(DiaryViewContext& context, SettingsStore& settings) : context_(context), settings_(settings) {
    bool on = false;
    if (settings_.LoadSpellChecking(on) && on) SetOn(true);
}

FrameSpelling::~FrameSpelling() = default;

std::string FrameSpelling::PersonalListPath() { return SpellingFolder() + "/personal.dic"; }

// The stored languages that are still installed, else the interface language's and English.
void FrameSpelling::Load() {
    if (checker_) return;
    const std::string list = PersonalListPath();
    dictionaries_ = std::make_unique<EnchantDictionaries>(EnsureFolder(SpellingFolder()) ? list : std::string());
    checker_ = std::make_unique<SpellChecker>(*dictionaries_);
    marks_ = std::make_unique<SpellingMarks>(context_, *checker_);
    std::vector<std::string> stored;
    if (!settings_.LoadSpellingLanguages(stored) || checker_->UseLanguages(stored).empty())
        checker_->UseLanguages(DefaultSpellingLanguages(checker_->InstalledLanguages(), CodeOf(UiLanguage()),
                                                        QLocale::system().name().toStdString()));
}

void FrameSpelling::SetOn(bool on) {
    if (on) Load();
    on_ = on;
    if (marks_) marks_->SetEnabled(on);
    settings_.SaveSpellChecking(on);
}

SpellChecker& FrameSpelling::Checker() {
    Load();
    return *checker_;
}

std::vector<std::string> FrameSpelling::InstalledLanguages() { return Checker().InstalledLanguages(); }

std::vector<std::string> FrameSpelling::Languages() { return Checker().Languages(); }

void FrameSpelling::UseLanguages(const std::vector<std::string>& tags) {
    Checker().UseLanguages(tags);
    settings_.SaveSpellingLanguages(tags);
}

}  // namespace veldrin
