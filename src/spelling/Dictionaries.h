// The spelling dictionaries the diary is checked against: the installed languages, the ones picked,
// and the user's personal word list. Implemented over Enchant for the program and by a fake in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

class Dictionaries {
public:
    virtual ~Dictionaries() = default;

    // The languages a dictionary is installed for, as tags ("de_DE", "en_US"), sorted.
    virtual std::vector<std::string> InstalledLanguages() = 0;
    // Words are checked against these from now on; tags without a dictionary are left out. Returns the
    // tags in use, in the order given.
    virtual std::vector<std::string> UseLanguages(const std::vector<std::string>& tags) = 0;
    // True when one of the languages in use or the personal word list accepts the word.
    virtual bool Accepts(std::u16string_view word) = 0;
    // The suggestions of each language in use, in that order, each list best first.
    virtual std::vector<std::vector<std::u16string>> Suggest(std::u16string_view word) = 0;
    // Keeps the word in the personal word list, accepted in every language from now on and after a
    // restart; false when the list could not be written.
    virtual bool AddToPersonalList(std::u16string_view word) = 0;
};

}  // namespace veldrin
