/*
 * Runs DefaultSpellingLanguages over a table of installed dictionaries, interface languages and
 * locales. The single test body compares the whole returned vector, so the order counts as well as
 * the choice: the interface language's dictionary comes first and an English one after it, once
 * only when both are the same.
 */
#include "spelling/LanguageChoice.h"

#include <gtest/gtest.h>

namespace veldrin {
namespace {

struct Case {
    std::vector<std::string> installed;
    std::string interface;
    std::string locale;
    std::vector<std::string> chosen;
    // GoogleTest finds this friend by argument-dependent lookup and prints it for a failing
    // parameter.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.interface << " in " << c.locale; }
};

class DefaultLanguages : public ::testing::TestWithParam<Case> {};

TEST_P(DefaultLanguages, AreTheInterfaceLanguageAndEnglish) {
    const Case& c = GetParam();
    EXPECT_EQ(DefaultSpellingLanguages(c.installed, c.interface, c.locale), c.chosen)
        << c.interface << " in " << c.locale;
}

// de_BE stands before de_DE, so expecting de_DE for the locale de_AT shows that the choice is not
// simply the first entry of the language.
const std::vector<std::string> kDebian = {"de_BE", "de_DE", "de_LU", "en_US", "ru_RU"};

INSTANTIATE_TEST_SUITE_P(
    Choices, DefaultLanguages,
    ::testing::Values(Case{kDebian, "de", "de_DE.UTF-8", {"de_DE", "en_US"}},
                      Case{kDebian, "ru", "ru_RU", {"ru_RU", "en_US"}},
                      Case{kDebian, "en", "C", {"en_US"}},
                      // The locale's own dictionary first, else the usual one of the language.
                      Case{kDebian, "de", "de_LU.UTF-8@euro", {"de_LU", "en_US"}},
                      Case{kDebian, "de", "de_AT", {"de_DE", "en_US"}},
                      Case{{"de_CH", "en_GB", "en_US"}, "de", "de-CH", {"de_CH", "en_US"}},
                      Case{{"en_GB", "en_US"}, "en", "en_GB.UTF-8", {"en_GB"}},
                      // Any dictionary of the language when the usual one is missing; none when none is there.
                      Case{{"de_AT", "en_GB"}, "de", "C", {"de_AT", "en_GB"}},
                      Case{{"en_US"}, "ru", "ru_RU", {"en_US"}},
                      Case{{}, "de", "de_DE", {}}));

}  // namespace
}  // namespace veldrin
