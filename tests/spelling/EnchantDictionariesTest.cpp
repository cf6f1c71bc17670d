// Over the Hunspell dictionaries the set-up installs (hunspell-en-us, hunspell-de-de, hunspell-ru).
#include "TempDir.h"
#include "dictionaries/EnchantDictionaries.h"
#include "spelling/SpellChecker.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace veldrin {
namespace {

using Verdict = SpellChecker::Verdict;

// Every test gets a folder of its own, so a word added to the personal list in one cannot make a
// check pass in another.
class EnchantDictionariesTest : public ::testing::Test {
protected:
    std::string ListPath() const { return folder.File("personal.dic"); }

    test::TempDir folder;
};

TEST_F(EnchantDictionariesTest, OffersEveryInstalledDictionary) {
    EnchantDictionaries dictionaries(ListPath());
    const std::vector<std::string> installed = dictionaries.InstalledLanguages();
    // Looks for the three languages one by one, as a machine may have more dictionaries installed.
    for (const char* tag : {"de_DE", "en_US", "ru_RU"})
        EXPECT_NE(std::find(installed.begin(), installed.end(), tag), installed.end()) << tag;
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end()));
    // The result lists the languages really in use, in the order asked for: xx_XX has no
    // dictionary and the second ru_RU is a repeat, so two of four remain.
    EXPECT_EQ(dictionaries.UseLanguages({"ru_RU", "xx_XX", "de_DE", "ru_RU"}), (std::vector<std::string>{"ru_RU", "de_DE"}));
}

TEST_F(EnchantDictionariesTest, AGermanARussianAndAnEnglishDayAllCheckCleanly) {
    EnchantDictionaries dictionaries(ListPath());
    SpellChecker checker(dictionaries);
    // With three languages in use, a word is right as soon as one of them accepts it, so a day may
    // mix them freely.
    checker.UseLanguages({"de_DE", "en_US", "ru_RU"});
    for (const std::u16string_view word :
         {u"Heute", u"schöner", u"Straße", u"Grüße", u"STRASSE", u"E-Mail", u"Сегодня", u"ёлка", u"по-русски", u"Москва",
          u"yesterday", u"don't", u"don’t", u"well-known"})
        EXPECT_EQ(checker.Check(word, false, true), Verdict::Right) << Utf16ToUtf8(word);
    // The only call here with true as the second argument: the abbreviation is right with the full
    // stop that follows it in the text.
    EXPECT_EQ(checker.Check(u"usw", true, true), Verdict::Right) << "usw.";
    // Case matters for two of these: "Strasse" is wrong though the capitals "STRASSE" pass above,
    // and "москва" lacks the capital of a name.
    for (const std::u16string_view word : {u"Tagebuhc", u"превет", u"yesterdy", u"москва", u"Strasse"})
        EXPECT_EQ(checker.Check(word, false, true), Verdict::Wrong) << Utf16ToUtf8(word);
}

TEST_F(EnchantDictionariesTest, OnlyThePickedLanguagesCount) {
    EnchantDictionaries dictionaries(ListPath());
    dictionaries.UseLanguages({"en_US"});
    EXPECT_TRUE(dictionaries.Accepts(u"diary"));
    EXPECT_FALSE(dictionaries.Accepts(u"Tagebuch"));
    EXPECT_FALSE(dictionaries.Accepts(u"дневник"));
    dictionaries.UseLanguages({"ru_RU"});
    EXPECT_TRUE(dictionaries.Accepts(u"дневник"));
    EXPECT_FALSE(dictionaries.Accepts(u"diary"));
    // A language kept stays, one added joins, one left out goes.
    EXPECT_EQ(dictionaries.UseLanguages({"de_DE", "ru_RU"}), (std::vector<std::string>{"de_DE", "ru_RU"}));
    EXPECT_TRUE(dictionaries.Accepts(u"дневник"));
    EXPECT_TRUE(dictionaries.Accepts(u"Tagebuch"));
    dictionaries.UseLanguages({"de_DE"});
    EXPECT_FALSE(dictionaries.Accepts(u"дневник"));
    EXPECT_TRUE(dictionaries.Accepts(u"Tagebuch"));
    // The result has one entry for each language in use, not one for each suggested word; with
    // three languages the same call gives three.
    EXPECT_EQ(dictionaries.Suggest(u"Tagebuhc").size(), 1u);
}

TEST_F(EnchantDictionariesTest, SuggestsInEveryLanguageInUse) {
    EnchantDictionaries dictionaries(ListPath());
    SpellChecker checker(dictionaries);
    checker.UseLanguages({"en_US", "de_DE", "ru_RU"});
    EXPECT_EQ(dictionaries.Suggest(u"Tagebuhc").size(), 3u);
    ASSERT_FALSE(checker.Suggestions(u"Tagebuhc").empty());
    // The checker merges the lists of the languages into one, with the best word first.
    EXPECT_EQ(checker.Suggestions(u"Tagebuhc").front(), u"Tagebuch");
    const std::vector<std::u16string> russian = checker.Suggestions(u"превет");
    EXPECT_NE(std::find(russian.begin(), russian.end(), u"привет"), russian.end());
    EXPECT_EQ(checker.Suggestions(u"yesterdy").front(), u"yesterday");
    // A short word has many neighbours in three languages, so the merged list is cut at a fixed
    // length.
    EXPECT_LE(checker.Suggestions(u"teh").size(), SpellChecker::kSuggestionCount);
}

TEST_F(EnchantDictionariesTest, AnAddedWordIsRightInEveryLanguageAndAfterARestart) {
    {
        // The inner scope ends this object before the next one opens the same list, which stands
        // for closing and restarting the program.
        EnchantDictionaries dictionaries(ListPath());
        dictionaries.UseLanguages({"de_DE"});
        EXPECT_FALSE(dictionaries.Accepts(u"Veldrinbuch"));
        EXPECT_TRUE(dictionaries.AddToPersonalList(u"Veldrinbuch"));
        // Adding a word twice reports success, since what the caller wants is already so.
        EXPECT_TRUE(dictionaries.AddToPersonalList(u"Veldrinbuch")) << "a word already there";
        EXPECT_TRUE(dictionaries.Accepts(u"Veldrinbuch"));
    }
    EnchantDictionaries restarted(ListPath());
    // Only Russian is in use now, so the German-looking word can be accepted through the personal
    // list alone.
    restarted.UseLanguages({"ru_RU"});
    EXPECT_TRUE(restarted.Accepts(u"Veldrinbuch"));
    // One letter short of the added word: entries match as whole words, not by their beginnings.
    EXPECT_FALSE(restarted.Accepts(u"Veldrinbuc"));
    std::ifstream list(ListPath());
    std::string content((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("Veldrinbuch"), std::string::npos);
}

TEST_F(EnchantDictionariesTest, ThePersonalListIsTheUsersAlone) {
    EnchantDictionaries dictionaries(ListPath());
    ASSERT_TRUE(dictionaries.AddToPersonalList(u"Privatwort"));
    // The keyword struct is needed because the function stat has the same name.
    struct stat info {};
    ASSERT_EQ(stat(ListPath().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. What is left must be read and
    // write for the owner and nothing for others, as the list can reveal words from a private
    // diary.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(EnchantDictionariesTest, NothingIsAddedWithoutAList) {
    // The folders on this path do not exist and are not created for the list, so the word cannot
    // be stored and the caller has to be told.
    EnchantDictionaries missingFolder(folder.File("no/such/folder/personal.dic"));
    EXPECT_FALSE(missingFolder.AddToPersonalList(u"Wort"));
    EnchantDictionaries none{std::string()};
    EXPECT_FALSE(none.AddToPersonalList(u"Wort"));
    // No language is in use here, so only the refused word itself could make this true; a failed
    // add must not count for the session either.
    EXPECT_FALSE(none.Accepts(u"Wort"));
}

}  // namespace
}  // namespace veldrin
