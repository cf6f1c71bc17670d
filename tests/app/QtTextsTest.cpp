// Qt's own texts in the interface language, and Qt kept away from the user's arguments and from a
// display that cannot be reached.
#include "app/CommandLine.h"
#include "app/DisplayConnection.h"
#include "app/ExitCodes.h"
#include "app/QtTranslations.h"
#include "text/ResourceString.h"

#include "ChildProcess.h"
#include "ShellTestUtil.h"
#include "TempDir.h"

#include <QApplication>
#include <QKeySequence>
#include <QTranslator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace veldrin::test {
namespace {

// One language with the texts expected in it, held as UTF-8 to match toStdString(). GoogleTest
// finds PrintTo by argument-dependent lookup and names the language in failures instead of dumping
// bytes.
struct QtTextsCase {
    Language language;
    const char* name;
    const char* shortcut;     // Ctrl+N as a menu shows it
    const char* cancel;       // the standard button of Qt's dialogs
    const char* print;        // the print dialog's caption
    const char* scrollHere;   // the scroll bar's context menu
    friend void PrintTo(const QtTextsCase& c, std::ostream* out) { *out << c.name; }
};

class QtTexts : public ::testing::TestWithParam<QtTextsCase> {
protected:
    // The test owns the translator. Taking it out of the application before deleting it lets the
    // next language start without these texts.
    void TearDown() override {
        if (translator != nullptr) QApplication::removeTranslator(translator);
        delete translator;
    }

    QTranslator* translator = nullptr;
};

TEST_P(QtTexts, FollowTheInterfaceLanguage) {
    translator = InstallQtTranslations(*QApplication::instance(), GetParam().language);
    // English is the language of Qt's source texts, so null is the right answer there, while the
    // other languages must yield a translator.
    EXPECT_EQ(translator == nullptr, GetParam().language == Language::English);
    // NativeText translates the names of modifier keys, which turns Ctrl into Strg in German;
    // PortableText would keep Ctrl.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText).toStdString(),
              GetParam().shortcut);
    // translate falls back to the text passed in when no catalogue has it, which is how the
    // English row is met. The first argument is the context under which the catalogue files the
    // text.
    EXPECT_EQ(QApplication::translate("QPlatformTheme", "Cancel").toStdString(), GetParam().cancel);
    EXPECT_EQ(QApplication::translate("QPrintDialog", "Print").toStdString(), GetParam().print);
    EXPECT_EQ(QApplication::translate("QScrollBar", "Scroll here").toStdString(), GetParam().scrollHere);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QtTexts,
    ::testing::Values(QtTextsCase{Language::English, "English", "Ctrl+N", "Cancel", "Print", "Scroll here"},
                      QtTextsCase{Language::German, "German", "Strg+N", "Abbrechen", "Drucken", "Hierher scrollen"},
                      QtTextsCase{Language::Russian, "Russian", "Ctrl+N", "Отмена", "Печать", "Прокрутить сюда"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtTranslationNames, AreQtBasesCataloguesOfTheLanguage) {
    // An empty name means there is no catalogue to load.
    EXPECT_EQ(QtTranslationName(Language::English), QString());
    EXPECT_EQ(QtTranslationName(Language::German), "qtbase_de");
    EXPECT_EQ(QtTranslationName(Language::Russian), "qtbase_ru");
}

// ---------------------------------------------------------------- the user's arguments

TEST(StartupArguments, KeepEveryArgumentAsGivenQtsOptionsIncluded) {
    const std::vector<std::string> arguments{"veldrin", "-reverse", "-platform", "offscreen", "--", "Мой дневник.dry"};
    // The program name is dropped and the five other arguments are joined with single blanks, so a
    // file name typed without quotes comes out whole.
    EXPECT_EQ(StartupFileFromArguments(arguments), u"-reverse -platform offscreen -- Мой дневник.dry");
    EXPECT_EQ(StartupFileFromArguments({"veldrin"}), u"");
}

// ---------------------------------------------------------------- no display

// Standard error of the body, run in a child process, and the child's exit code.
struct ChildOutput {
    int exitCode = 0;
    std::string standardError;
};

// The file is read only after Wait, when the child has finished writing. 120 reports a failed
// redirection, apart from the codes the body returns.
ChildOutput RunInChild(const std::function<int()>& body) {
    TempDir dir;
    const std::string errors = dir.File("stderr");
    ChildProcess child([&] {
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0) return 120;
        return body();
    });
    ChildOutput output;
    output.exitCode = child.Wait();
    output.standardError = ReadFileText(errors);
    return output;
}

TEST(DisplayConnection, AFatalMessageWhileConnectingIsOneLineAndExitCode4) {
    struct Case {
        Language language;
        const char* line;
    };
    for (const Case& c : {Case{Language::English, "veldrin: cannot connect to a display\n"},
                          Case{Language::German, "veldrin: keine Verbindung zu einem Display möglich\n"},
                          Case{Language::Russian, "veldrin: не удаётся подключиться к дисплею\n"}}) {
        const ChildOutput output = RunInChild([&] {
            SetUiLanguage(c.language);
            // The guard must be in place before the messages. Without it qFatal would abort, and
            // Wait would give a negative signal number instead of an exit code.
            const DisplayConnectionGuard guard;
            // Must leave no trace: the expected standard error is the single line for the user.
            qWarning("qt.qpa.xcb: could not connect to display :97");
            qFatal("This application failed to start because no Qt platform plugin could be initialized.");
            // Reached only if qFatal returns, and then 0 fails the exit code check.
            return 0;
        });
        EXPECT_EQ(output.exitCode, kExitNoDisplay);
        EXPECT_EQ(output.standardError, c.line);
    }
    // SetUiLanguage ran in the children only, so this process still answers in English.
    EXPECT_EQ(NoDisplayLine(), "veldrin: cannot connect to a display\n");
}

// Qt takes a plain function pointer as message handler, which cannot carry state, so the record is
// a global.
std::vector<std::string> g_passedOn;

void Record(QtMsgType, const QMessageLogContext&, const QString& text) { g_passedOn.push_back(text.toStdString()); }

TEST(DisplayConnection, OtherMessagesArePassedOnOnceConnected) {
    g_passedOn.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&Record);
    {
        // Takes over from Record and holds messages back. The end of the block delivers both in
        // their order.
        const DisplayConnectionGuard guard;
        qWarning("a warning while connecting");
        qInfo("a note");
        EXPECT_TRUE(g_passedOn.empty());
    }
    EXPECT_EQ(g_passedOn, (std::vector<std::string>{"a warning while connecting", "a note"}));
    // Arrives at once, which shows that messages reach Record again after the guard is gone.
    qWarning("after");
    EXPECT_EQ(g_passedOn.back(), "after");
    // The handler is process-wide, so leaving Record in place would collect the messages of later
    // tests.
    qInstallMessageHandler(previous);
}

}  // namespace
}  // namespace veldrin::test
