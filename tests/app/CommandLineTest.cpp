/*
 * Checks how a command line becomes the name of the startup file, given either as one UTF-16
 * string or as a list of byte arguments. Each form has a table of cases, and a last test turns a
 * name back into bytes.
 */
#include "app/CommandLine.h"
#include "text/Utf.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace veldrin {
namespace {

struct QuoteCase {
    const char16_t* commandLine;
    const char16_t* startupFile;
};

// The two quotes are removed independently, at most one at each end: a lone quote gives an empty
// name, and doubled quotes lose only the outer pair. A quote before " extra" is not final and
// stays, as does one that follows a leading blank.
TEST(StartupFile, OnlyALeadingAndAFinalQuoteAreRemoved) {
    const QuoteCase cases[] = {
        {u"\"C:/diaries/my diary.dry\"", u"C:/diaries/my diary.dry"},
        {u"/home/anna/diary.dry", u"/home/anna/diary.dry"},
        {u"/home/anna/my diary.dry", u"/home/anna/my diary.dry"},
        {u"\"/home/anna/a.dry\" extra", u"/home/anna/a.dry\" extra"},
        {u"\"", u""},
        {u"\"\"", u""},
        {u"", u""},
        {u"\"/home/anna/open.dry", u"/home/anna/open.dry"},
        {u"/home/anna/close.dry\"", u"/home/anna/close.dry"},
        {u"\"\"quoted twice\"\"", u"\"quoted twice\""},
        {u" \"/lead blank.dry\"", u" \"/lead blank.dry"},
        {u"/home/анна/дневник.dry", u"/home/анна/дневник.dry"},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(StartupFileFromCommandLine(c.commandLine), std::u16string(c.startupFile))
            << QString::fromStdU16String(c.commandLine).toStdString();
    }
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::u16string startupFile;
};

// Joining comes before the quotes are removed, so "my and diary.dry" form one quoted name. An
// empty argument still gets its separators: a, nothing and b give two blanks between a and b.
TEST(StartupFile, ArgumentsAfterTheProgramNameAreJoinedWithSingleBlanks) {
    const ArgumentsCase cases[] = {
        {{"veldrin"}, u""},
        {{}, u""},
        {{"veldrin", "my diary.dry"}, u"my diary.dry"},
        {{"veldrin", "my", "diary.dry"}, u"my diary.dry"},
        {{"veldrin", "\"my", "diary.dry\""}, u"my diary.dry"},
        {{"veldrin", "\"a.dry\"", "extra"}, u"a.dry\" extra"},
        {{"veldrin", "\""}, u""},
        {{"veldrin", ""}, u""},
        {{"veldrin", "a", "", "b"}, u"a  b"},
        {{"veldrin", "Мой дневник.dry"}, u"Мой дневник.dry"},
        // A name in an older encoding keeps its bytes: U+DC00 + byte stands for a byte that is not UTF-8.
        {{"veldrin", "/home/anna/tagebuch\xE4.dry"}, u"/home/anna/tagebuch\xDCE4.dry"},
        {{"veldrin", "\"Tageb\xFC" "cher/mein", "tagebuch\xE4.dry\""}, u"Tageb\xDCFC" u"cher/mein tagebuch\xDCE4.dry"},
    };
    for (const ArgumentsCase& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments) joined += argument + "|";
        EXPECT_EQ(StartupFileFromArguments(c.arguments), c.startupFile) << joined;
    }
}

TEST(StartupFile, NameThatIsNotUtf8ReachesTheSystemByteForByte) {
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the c of "cher" is one.
    const std::string latin1 = "/home/anna/Tageb\xFC" "cher/tagebuch\xE4.dry";
    EXPECT_EQ(FileNameToBytes(StartupFileFromArguments({"veldrin", latin1})), latin1);
}

}  // namespace
}  // namespace veldrin
