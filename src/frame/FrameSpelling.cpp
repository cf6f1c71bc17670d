/*
 * Loads the spelling dictionaries once, either on a worker thread at start-up or on first need,
 * and builds the checker and marks on top of them. Both ways meet in Load, which takes the
 * worker's result if there is one and otherwise opens the dictionaries itself. Only Open runs on
 * the worker; the settings are read and the members filled on the window's thread.
 */
#include "frame/FrameSpelling.h"

#include "dictionaries/EnchantDictionaries.h"
#include "editing/SpellingMarks.h"
#include "settings/SettingsStore.h"
#include "spelling/LanguageChoice.h"
#include "spelling/SpellChecker.h"
#include "storage/UserFolders.h"
#include "text/ResourceString.h"

#include <QLocale>
#include <QMetaObject>

namespace veldrin {
// Opening the dictionaries takes a tenth of a second or more: at start-up the window is shown meanwhile.
FrameSpelling::FrameSpelling(DiaryViewContext& context, SettingsStore& settings, std::function<void()> ready)
    : context_(context), settings_(settings), ready_(std::move(ready)) {
    bool on = false;
    if (!settings_.LoadSpellChecking(on) || !on) return;
    on_ = true;
    // The languages are read here, before the thread starts, and copied in, so the worker never
    // touches the settings.
    loading_ = std::async(std::launch::async, [this, wanted = WantedLanguages()] {
        Loaded loaded = Open(wanted);
        // This is queued before the result is returned, so FinishLoading may run a moment before
        // the future is ready; get() in Load waits out the difference.
        QMetaObject::invokeMethod(&receiver_, [this] { FinishLoading(); }, Qt::QueuedConnection);
        return loaded;
    });
}

FrameSpelling::~FrameSpelling() {
    // The worker uses receiver_, which is declared after loading_ and so destroyed before it.
    // Waiting here keeps receiver_ alive until the worker is done.
    if (loading_.valid()) loading_.wait();
}

std::string FrameSpelling::PersonalListPath() { return SpellingFolder() + "/personal.dic"; }

FrameSpelling::Wanted FrameSpelling::WantedLanguages() const {
    Wanted wanted;
    wanted.stored = settings_.LoadSpellingLanguages(wanted.languages);
    wanted.interfaceLanguage = LanguageCode(UiLanguage());
    wanted.locale = QLocale::system().name().toStdString();
    return wanted;
}

// The stored languages that are still installed, else the interface language's and English.
FrameSpelling::Loaded FrameSpelling::Open(const Wanted& wanted) {
    Loaded loaded;
    loaded.dictionaries = std::make_unique<EnchantDictionaries>(EnsureFolder(SpellingFolder()) ? PersonalListPath() : std::string());
    if (wanted.stored) loaded.languages = loaded.dictionaries->UseLanguages(wanted.languages);
    // Also reached when languages were stored but none of them could be used.
    if (loaded.languages.empty())
        loaded.languages = loaded.dictionaries->UseLanguages(
            DefaultSpellingLanguages(loaded.dictionaries->InstalledLanguages(), wanted.interfaceLanguage, wanted.locale));
    return loaded;
}

void FrameSpelling::Adopt(Loaded loaded) {
    // Each object refers to the one made before it. The members are declared in the same order, so
    // they are destroyed in reverse, marks first.
    dictionaries_ = std::move(loaded.dictionaries);
    checker_ = std::make_unique<SpellChecker>(*dictionaries_);
    checker_->UseLanguages(loaded.languages);  // open already: nothing is loaded again
    marks_ = std::make_unique<SpellingMarks>(context_, *checker_);
    // on_ is read now because SetOn(false) may have come during the load, when there were no marks
    // to switch.
    marks_->SetEnabled(on_);
}

void FrameSpelling::Load() {
    if (checker_) return;
    // get() blocks until the worker is done and leaves the future invalid, which also ends
    // IsLoading.
    Adopt(loading_.valid() ? loading_.get() : Open(WantedLanguages()));
}

void FrameSpelling::FinishLoading() {
    Load();
    if (ready_) ready_();
}

void FrameSpelling::SetOn(bool on) {
    // Turning checking off never loads anything; the choice is only noted and saved.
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
