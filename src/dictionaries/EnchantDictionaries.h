// The spelling dictionaries over Enchant 2: the installed Hunspell dictionaries (and whatever else
// Enchant's providers offer), and the personal word list, a file Enchant keeps for us.
#pragma once

#include "spelling/Dictionaries.h"

#include <memory>
#include <string>

namespace veldrin {

class EnchantDictionaries final : public Dictionaries {
public:
    // personalList: the personal word list's file, made readable by the user only when it is missing;
    // its folder must exist. Empty: no personal list, and nothing can be added.
    explicit EnchantDictionaries(std::string personalList);
    ~EnchantDictionaries() override;
    EnchantDictionaries(const EnchantDictionaries&) = delete;
    EnchantDictionaries& operator=(const EnchantDictionaries&) = delete;

    std::vector<std::string> InstalledLanguages() override;
    std::vector<std::string> UseLanguages(const std::vector<std::string>& tags) override;
    bool Accepts(std::u16string_view word) override;
    std::vector<std::vector<std::u16string>> Suggest(std::u16string_view word) override;
    bool AddToPersonalList(std::u16string_view word) override;

private:
    struct Library;
    std::unique_ptr<Library> library_;
};

}  // namespace veldrin
