// Spelling in the main window: the dictionaries (loaded when checking is first turned on), the checker,
// the marks the view underlines, and the settings that keep checking on or off and the languages picked.
#pragma once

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
    // they say nothing.
    FrameSpelling(DiaryViewContext& context, SettingsStore& settings);
    ~FrameSpelling();
    FrameSpelling(const FrameSpelling&) = delete;
    FrameSpelling& operator=(const FrameSpelling&) = delete;

    bool IsOn() const { return on_; }
    // Remembered in the settings.
    void SetOn(bool on);
    // What the view underlines; null until checking is first turned on.
    SpellingMarks* Marks() { return marks_.get(); }

    // Loads the dictionaries if need be.
    SpellChecker& Checker();
    std::vector<std::string> InstalledLanguages();
    std::vector<std::string> Languages();
    // Remembered in the settings.
    void UseLanguages(const std::vector<std::string>& tags);

    // The file of the words added to the dictionary.
    static std::string PersonalListPath();

private:
    void Load();

    DiaryViewContext& context_;
    SettingsStore& settings_;
    bool on_ = false;
    std::unique_ptr<Dictionaries> dictionaries_;
    std::unique_ptr<SpellChecker> checker_;
    std::unique_ptr<SpellingMarks> marks_;
};

}  // namespace veldrin
