// Spelling in the main window: the dictionaries (loaded when checking is first turned on, off the
// window's thread when it is on at start-up), the checker, the marks the view underlines, and the
// settings that keep checking on or off and the languages picked.
#pragma once

#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace veldrin {

struct DiaryViewContext;
class Dictionaries;
class SettingsStore;
class SpellChecker;
class SpellingMarks;

class FrameSpelling {
public:
    // context is the view's; both must outlive this. Checking starts as the settings left it, off when
    // they say nothing. ready runs on this thread once the dictionaries that start-up began to load are
    // in: the owner shows the marks then.
    FrameSpelling(DiaryViewContext& context, SettingsStore& settings, std::function<void()> ready = {});
    ~FrameSpelling();
    FrameSpelling(const FrameSpelling&) = delete;
    FrameSpelling& operator=(const FrameSpelling&) = delete;

    bool IsOn() const { return on_; }
    // Remembered in the settings.
    void SetOn(bool on);
    // What the view underlines; null until the dictionaries are loaded.
    SpellingMarks* Marks() { return marks_.get(); }
    // The dictionaries are being loaded at start-up.
    bool IsLoading() const { return loading_.valid(); }

    // Loads the dictionaries if need be.
    SpellChecker& Checker();
    std::vector<std::string> InstalledLanguages();
    std::vector<std::string> Languages();
    // Remembered in the settings.
    void UseLanguages(const std::vector<std::string>& tags);

    // The file of the words added to the dictionary.
    static std::string PersonalListPath();

private:
    struct Loaded {
        std::unique_ptr<Dictionaries> dictionaries;
        std::vector<std::string> languages;
    };
    // What the dictionaries need from the settings and the locale, read on this thread.
    struct Wanted {
        bool stored = false;
        std::vector<std::string> languages;
        std::string interfaceLanguage;
        std::string locale;
    };

    Wanted WantedLanguages() const;
    static Loaded Open(const Wanted& wanted);
    void Load();
    void Adopt(Loaded loaded);
    void FinishLoading();

    DiaryViewContext& context_;
    SettingsStore& settings_;
    std::function<void()> ready_;
    bool on_ = false;
    std::future<Loaded> loading_;
    QObject receiver_;  // where the loading thread's news arrives; gone with this, and the news with it
    std::unique_ptr<Dictionaries> dictionaries_;
    std::unique_ptr<SpellChecker> checker_;
    std::unique_ptr<SpellingMarks> marks_;
};

}  // namespace veldrin
