#include "app/CommandLine.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace veldrin {
namespace {

struct QuoteCase {
    const char16_t* commandLine;
    const char16_t* startupFile;
};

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
    QStringList arguments;
    const char16_t* startupFile;
};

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
        {{"veldrin", QString::fromUtf8("Мой дневник.dry")}, u"Мой дневник.dry"},
    };
    for (const ArgumentsCase& c : cases) {
        EXPECT_EQ(StartupFileFromArguments(c.arguments), std::u16string(c.startupFile))
            << c.arguments.join('|').toStdString();
    }
}

}  // namespace
}  // namespace veldrin
