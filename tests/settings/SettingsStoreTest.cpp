/*
 * Checks how settings are kept in an INI file below a config folder: saved and read back through a
 * second store, read from text written by hand, and refused when the text does not fit. A load
 * returns whether it found a usable value, and a refused one leaves the caller's variable as it
 * was; the last file's name follows rules of its own. Most tests share a fixture whose store
 * begins in a temporary folder and moves to a new one with each hand-written file. The tests
 * without the fixture cover a store that cannot be written and the choice of folder from the
 * environment.
 */
#include "settings/SettingsStore.h"

#include "ShellTestUtil.h"
#include "TempDir.h"

#include "text/Utf.h"

#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace veldrin::test {
namespace {

// Goes through a narrow string that Qt reads as UTF-8, so the paths given here have to be valid
// UTF-8.
QString QPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The ...Stored helpers tell only whether a load succeeds and drop the value, for tests that care
// about nothing else.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Writes a store file by hand, as a user with an editor would, and points the store at it. Each file gets
    // a folder of its own: QSettings takes a file of unchanged size and time stamp for unchanged, and two
    // files written within one tick of the file system's clock can look alike.
    void WriteStoreFile(const std::string& text) {
        // Counted up before use, so the first file lands in "hand-written-1" and no folder is used
        // twice within a test.
        const std::filesystem::path folder = dir.Path() / ("hand-written-" + std::to_string(++handWrittenFiles));
        // The folder has to be there before the text is written, as the store itself has saved
        // nothing in it yet.
        std::filesystem::create_directories(folder / "Veldrin");
        // Must come before the write, because StoreFile asks the current store for its path. From
        // here on the store no longer looks into dir itself, so a second store opened on dir would
        // not see the hand-written file.
        store = SettingsStore(QPath(folder));
        WriteFileText(StoreFile(), text);
    }
    std::string StoreFile() const { return store.FilePath().toStdString(); }

    bool ZoomStored() const {
        int zoom = -1;
        return store.LoadZoom(zoom);
    }
    bool SplitterStored(const char* name) const {
        int position = -1;
        int state = -1;
        return store.LoadSplitter(name, position, state);
    }
    bool PlacementStored() const {
        WindowPlacement placement;
        return store.LoadWindowPlacement(placement);
    }
    bool LastFileStored() const {
        std::u16string name;
        return store.GetLastFile(name);
    }

    // Declared before the store, whose initialiser reads its path; members are built in the order
    // of their declaration.
    TempDir dir;
    int handWrittenFiles = 0;
    SettingsStore store{QPath(dir.Path())};
};

TEST_F(SettingsStoreTest, EveryValueRoundTripsAndSavingOneKeepsTheOthers) {
    // The length is given because the bytes contain a zero: without it QByteArray would stop there
    // and keep four bytes instead of six. The 300 bytes of 0xff check that long binary data comes
    // back whole.
    const WindowPlacement placement{QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6), QByteArray(300, '\xff')};
    EXPECT_TRUE(store.SaveWindowPlacement(placement));
    EXPECT_TRUE(store.SaveSplitter(kVerticalSplitter, 412, 1));
    EXPECT_TRUE(store.SaveSplitter(kHorizontalSplitter, 85, 0));
    EXPECT_TRUE(store.SaveZoom(150));
    store.SetLastFile(u"/home/anna/diary.dry");

    // A new object on the same folder, so the values have to come from what was saved and not from
    // members of the first store.
    const SettingsStore reopened(QPath(dir.Path()));
    int zoom = 0;
    ASSERT_TRUE(reopened.LoadZoom(zoom));
    EXPECT_EQ(zoom, 150);
    int position = 0;
    int state = -1;
    ASSERT_TRUE(reopened.LoadSplitter(kVerticalSplitter, position, state));
    EXPECT_EQ(position, 412);
    EXPECT_EQ(state, 1);
    // The variables still hold 412 and 1 from the vertical splitter, so 85 and 0 can only come
    // from this load.
    ASSERT_TRUE(reopened.LoadSplitter(kHorizontalSplitter, position, state));
    EXPECT_EQ(position, 85);
    EXPECT_EQ(state, 0);
    WindowPlacement loaded;
    ASSERT_TRUE(reopened.LoadWindowPlacement(loaded));
    EXPECT_EQ(loaded, placement);
    std::u16string lastFile;
    EXPECT_TRUE(reopened.GetLastFile(lastFile));
    EXPECT_EQ(lastFile, u"/home/anna/diary.dry");
}

TEST_F(SettingsStoreTest, IntegersAreStoredAsPlainDecimalText) {
    ASSERT_TRUE(store.SaveZoom(75));
    ASSERT_TRUE(store.SaveSplitter(kVerticalSplitter, -3, 2));
    // Looks at the file itself, since a load would also succeed with numbers stored in another
    // form. The line end in each search text keeps 75 from being found in a longer number such as
    // 750.
    const std::string text = ReadFileText(StoreFile());
    EXPECT_NE(text.find("MainFrameZoom=75\n"), std::string::npos) << text;
    EXPECT_NE(text.find("VSplitSplitterPos=-3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("VSplitSplitterState=2\n"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, HandWrittenValuesAreRead) {
    // Blanks around the equals sign and the value are dropped, quotes around a number do no harm,
    // and the bytes of the last line are the UTF-8 form of the Cyrillic folder name expected
    // below.
    WriteStoreFile(
        "[General]\n"
        "MainFrameZoom=50\n"
        "VSplitSplitterPos=640\n"
        "VSplitSplitterState=3\n"
        "HSplitSplitterPos = 90 \n"
        "HSplitSplitterState=\"1\"\n"
        "lastfilefull=/home/\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0/diary.dry\n");
    int zoom = 0;
    ASSERT_TRUE(store.LoadZoom(zoom));
    EXPECT_EQ(zoom, 50);
    int position = 0;
    int state = 0;
    ASSERT_TRUE(store.LoadSplitter(kVerticalSplitter, position, state));
    EXPECT_EQ(position, 640);
    EXPECT_EQ(state, 3);
    ASSERT_TRUE(store.LoadSplitter(kHorizontalSplitter, position, state));
    EXPECT_EQ(position, 90);
    EXPECT_EQ(state, 1);
    std::u16string lastFile;
    ASSERT_TRUE(store.GetLastFile(lastFile));
    EXPECT_EQ(lastFile, u"/home/анна/diary.dry");
}

// The find bar's "Match diacritics": 1 or 0 as written; anything else leaves it off.
TEST_F(SettingsStoreTest, MatchDiacriticsIsOneOrZero) {
    bool on = false;
    EXPECT_FALSE(store.LoadFindMatchDiacritics(on));
    ASSERT_TRUE(store.SaveFindMatchDiacritics(true));
    // Read through a fresh store on the same folder, to show that the value was saved.
    ASSERT_TRUE(SettingsStore(QPath(dir.Path())).LoadFindMatchDiacritics(on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(store.SaveFindMatchDiacritics(false));
    ASSERT_TRUE(store.LoadFindMatchDiacritics(on));
    EXPECT_FALSE(on);
    for (const char* written : {"FindMatchDiacritics=true", "FindMatchDiacritics=2", "FindMatchDiacritics="}) {
        WriteStoreFile(std::string("[General]\n") + written + "\n");
        // Set to true before each load so that a refused value can be seen to leave it alone; with
        // false, a load that wrongly cleared it would go unnoticed.
        on = true;
        EXPECT_FALSE(store.LoadFindMatchDiacritics(on)) << written;
        EXPECT_TRUE(on) << written;
    }
}

TEST_F(SettingsStoreTest, ALastFileWhoseNameIsNotUtf8KeepsItsBytes) {
    // The bytes 0xFC and 0xE4 are no valid UTF-8 where they stand, so the name cannot be kept as
    // plain text alone. The literal is split after \xFC because the c that follows would be read
    // as another hex digit.
    const std::string latin1 = "/home/anna/Tageb\xFC" "cher/tagebuch\xE4.dry";
    store.SetLastFile(FileNameFromBytes(latin1));
    std::u16string lastFile;
    ASSERT_TRUE(SettingsStore(QPath(dir.Path())).GetLastFile(lastFile));
    // Compared as bytes, since these are what is needed to open the file again.
    EXPECT_EQ(FileNameToBytes(lastFile), latin1);

    // Another name stored afterwards, by this program or one that writes only the text, wins.
    store.SetLastFile(u"/home/anna/diary.dry");
    ASSERT_TRUE(SettingsStore(QPath(dir.Path())).GetLastFile(lastFile));
    EXPECT_EQ(lastFile, u"/home/anna/diary.dry");
    store.SetLastFile(FileNameFromBytes(latin1));
    // Changes the text entry and nothing else, as a program would that knows only this key. The
    // temporary object writes its change when it is destroyed at the end of the statement, before
    // the next line reads.
    QSettings(store.FilePath(), QSettings::IniFormat).setValue("lastfilefull", "/home/anna/other.dry");
    ASSERT_TRUE(SettingsStore(QPath(dir.Path())).GetLastFile(lastFile));
    EXPECT_EQ(lastFile, u"/home/anna/other.dry");
}

TEST_F(SettingsStoreTest, AbsentValuesLeaveTheCallersDefaults) {
    // The turn without a file has to come first, because WriteStoreFile creates one. A missing
    // file and a missing key must look the same to the caller.
    for (const bool fileExists : {false, true}) {
        if (fileExists) WriteStoreFile("[General]\nSomethingElse=1\n");
        int zoom = 100;
        EXPECT_FALSE(store.LoadZoom(zoom));
        EXPECT_EQ(zoom, 100);
        int position = 7;
        int state = 8;
        EXPECT_FALSE(store.LoadSplitter(kVerticalSplitter, position, state));
        EXPECT_FALSE(store.LoadSplitter(kHorizontalSplitter, position, state));
        EXPECT_EQ(position, 7);
        EXPECT_EQ(state, 8);
        WindowPlacement placement{"g", "s"};
        EXPECT_FALSE(store.LoadWindowPlacement(placement));
        EXPECT_EQ(placement, (WindowPlacement{"g", "s"}));
        // Here the result tells whether the name is non-empty after the call, not whether one was
        // stored: an empty name stays empty and gives false, while a preset one gives true.
        std::u16string name;
        EXPECT_FALSE(store.GetLastFile(name));
        EXPECT_EQ(name, u"");
        std::u16string preset = u"/kept.dry";
        EXPECT_TRUE(store.GetLastFile(preset));  // nothing stored: the name passed in stays
        EXPECT_EQ(preset, u"/kept.dry");
    }
}

// QSettings gives some texts a type of their own: a comma outside quotes makes a list, and a
// leading @ marks typed data. Such values are refused and not converted, even where the text
// inside would read as a number, as in "@ByteArray(100)".
TEST_F(SettingsStoreTest, AValueOfTheWrongTypeCountsAsAbsent) {
    enum class Value { kZoom, kVSplit, kPlacement, kLastFile };
    // Reads the fixture's store when it is called, so it sees the file that WriteStoreFile has
    // just put in place.
    const auto stored = [this](Value value) {
        switch (value) {
        case Value::kZoom: return ZoomStored();
        case Value::kVSplit: return SplitterStored(kVerticalSplitter);
        case Value::kPlacement: return PlacementStored();
        case Value::kLastFile: return LastFileStored();
        }
        // Not reached for the four values above. A value added to the enum without a case would
        // end here, and true makes the expectation below fail.
        return true;
    };
    // One bad entry spoils a splitter: position 300 is fine in the second splitter case, but the
    // state beside it is not. The placement "@ByteArray(abc)" has the right type and is refused
    // for its content.
    const struct {
        const char* lines;
        Value value;
    } cases[] = {
        {"MainFrameZoom=abc", Value::kZoom},
        {"MainFrameZoom=", Value::kZoom},
        {"MainFrameZoom=12.5", Value::kZoom},
        {"MainFrameZoom=100%", Value::kZoom},
        {"MainFrameZoom=0x64", Value::kZoom},
        {"MainFrameZoom=100, 150", Value::kZoom},
        {"MainFrameZoom=@ByteArray(100)", Value::kZoom},
        {"MainFrameZoom=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x64)", Value::kZoom},
        {"VSplitSplitterPos=abc\nVSplitSplitterState=1", Value::kVSplit},
        {"VSplitSplitterPos=300\nVSplitSplitterState=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)", Value::kVSplit},
        {"MainFrameWindowPlacement=abc", Value::kPlacement},
        {"MainFrameWindowPlacement=@ByteArray(abc)", Value::kPlacement},
        {"MainFrameWindowPlacement=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x64)", Value::kPlacement},
        {"lastfilefull=@ByteArray(/home/anna/diary.dry)", Value::kLastFile},
        {"lastfilefull=/home/anna/a, b.dry", Value::kLastFile},
    };
    for (const auto& c : cases) {
        WriteStoreFile(std::string("[General]\n") + c.lines + "\n");
        EXPECT_FALSE(stored(c.value)) << c.lines;
    }
}

// Both ends of the range belong to it: 10 and 400 are used, 9 and 401 are not.
TEST_F(SettingsStoreTest, AZoomOutsideTenToFourHundredCountsAsAbsent) {
    const struct {
        int stored;
        bool used;
    } cases[] = {{0, false}, {9, false}, {-100, false}, {401, false}, {2147483647, false},
                 {10, true},  {25, true}, {110, true},   {400, true}};
    for (const auto& c : cases) {
        // Saving succeeds for values out of range as well, so the limits are applied when loading.
        // That also covers numbers typed into the file by hand.
        ASSERT_TRUE(store.SaveZoom(c.stored));
        int zoom = kDefaultZoomPercent;
        EXPECT_EQ(store.LoadZoom(zoom), c.used) << c.stored;
        EXPECT_EQ(zoom, c.used ? c.stored : kDefaultZoomPercent) << c.stored;
    }
    // This is 4294967296 + 100. Cut to 32 bits it would become 100 and pass as a good zoom, so the
    // range has to be checked before anything is cut off.
    WriteStoreFile("[General]\nMainFrameZoom=4294967396\n");  // 100 beyond 32 bits
    EXPECT_FALSE(ZoomStored());
}

TEST_F(SettingsStoreTest, APanesShownStateIsOneOrZeroAndAnythingElseCountsAsAbsent) {
    for (const bool shown : {true, false}) {
        ASSERT_TRUE(store.SavePaneShown("PastYearsPane", shown));
        // Starts as the opposite of what was saved, so a load that returned true without setting
        // it would fail the next check.
        bool loaded = !shown;
        EXPECT_TRUE(store.LoadPaneShown("PastYearsPane", loaded));
        EXPECT_EQ(loaded, shown);
    }
    for (const char* written : {"PastYearsPane=2\n", "PastYearsPane=true\n", "PastYearsPane=\n", "Other=1\n"}) {
        WriteStoreFile(std::string("[General]\n") + written);
        bool loaded = true;
        EXPECT_FALSE(store.LoadPaneShown("PastYearsPane", loaded)) << written;
        EXPECT_TRUE(loaded) << "the caller's default stays";
    }
}

TEST_F(SettingsStoreTest, ASplitterWithOneValueMissingIsNotRestored) {
    // In the last of these the position belongs to one splitter and the state to the other; two
    // halves under different keys do not make a whole.
    const char* const files[] = {
        "[General]\nVSplitSplitterPos=300\n",
        "[General]\nVSplitSplitterState=1\n",
        "[General]\nVSplitSplitterPos=300\nHSplitSplitterState=1\n",
    };
    for (const char* file : files) {
        WriteStoreFile(file);
        EXPECT_FALSE(SplitterStored(kVerticalSplitter)) << file;
    }
    WriteStoreFile("[General]\nVSplitSplitterPos=300\nVSplitSplitterState=1\n");
    EXPECT_TRUE(SplitterStored(kVerticalSplitter));
    // The other splitter has its own pair of keys and gains nothing from the complete one.
    EXPECT_FALSE(SplitterStored(kHorizontalSplitter));
}

TEST_F(SettingsStoreTest, LastFilePathsRoundTripUnchanged) {
    // Each path holds something the INI format treats specially: a comma would make a list, a
    // leading @ typed data, a semicolon a comment, and outer blanks would be trimmed. The store
    // has to escape or quote them on writing. The same "a, b.dry" typed by hand without quotes
    // counts as absent in the test of wrong types.
    const char16_t* const paths[] = {
        u"/home/пользователь/Мой дневник.dry",
        u"/home/anna/a, b.dry",
        u"/home/anna/@ByteArray(x).dry",
        u"@Variant(\\0)",
        u"/home/anna/a=b;c#d.dry",
        u"/home/anna/\"quoted\"\\back\\slash.dry",
        u" /leading and trailing blanks ",
        u"/home/anna/\U0001F4D4 notes.dry",
    };
    for (const char16_t* path : paths) {
        store.SetLastFile(path);
        std::u16string read;
        EXPECT_TRUE(store.GetLastFile(read));
        EXPECT_EQ(read, std::u16string(path)) << QString::fromStdU16String(path).toStdString();
    }
}

TEST_F(SettingsStoreTest, TheLastFileIsKeptAsUtf8Text) {
    store.SetLastFile(u"/home/пользователь/Мой дневник.dry");
    const std::string text = ReadFileText(StoreFile());
    // Searches for the raw bytes of the folder name up to its slash, so a file with escape
    // sequences in place of the letters would fail although it loads correctly.
    EXPECT_NE(text.find("lastfilefull=/home/\xd0\xbf\xd0\xbe\xd0\xbb\xd1\x8c\xd0\xb7\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x82"
                        "\xd0\xb5\xd0\xbb\xd1\x8c/"),
              std::string::npos)
        << text;
}

// An empty name that was stored is not the same as nothing stored: it replaces the preset name
// with an empty one, where an absent entry would leave "/preset.dry" and return true.
TEST_F(SettingsStoreTest, AnEmptyLastFileCountsAsNone) {
    store.SetLastFile(u"/home/anna/diary.dry");
    store.SetLastFile(u"");
    std::u16string name = u"/preset.dry";
    EXPECT_FALSE(store.GetLastFile(name));
    EXPECT_EQ(name, u"");
}

TEST_F(SettingsStoreTest, SpellingIsOffAndWithoutLanguagesUntilSaved) {
    bool on = true;
    // Both variables begin with values a reset would not give, so the checks below show that loads
    // without a stored value touch neither.
    std::vector<std::string> tags = {"kept"};
    EXPECT_FALSE(store.LoadSpellChecking(on));
    EXPECT_FALSE(store.LoadSpellingLanguages(tags));
    EXPECT_TRUE(on);
    EXPECT_EQ(tags, std::vector<std::string>{"kept"});

    for (const bool value : {true, false}) {
        EXPECT_TRUE(store.SaveSpellChecking(value));
        EXPECT_TRUE(store.LoadSpellChecking(on));
        EXPECT_EQ(on, value);
    }
    // The three languages are out of alphabetical order on purpose, as their order must survive.
    // The empty list comes last, when tags still holds the three.
    for (const std::vector<std::string>& value :
         {std::vector<std::string>{"de_DE"}, std::vector<std::string>{"ru_RU", "en_US", "de_DE"}, std::vector<std::string>{}}) {
        EXPECT_TRUE(store.SaveSpellingLanguages(value));
        const SettingsStore reopened(QPath(dir.Path()));
        // An empty list that was saved loads with true and clears tags. That keeps "no languages
        // chosen" apart from "never saved", which returns false.
        EXPECT_TRUE(reopened.LoadSpellingLanguages(tags));
        EXPECT_EQ(tags, value);
    }
}

TEST_F(SettingsStoreTest, HandWrittenSpellingValuesAreRead) {
    // An empty optional stands for a load that returns false.
    struct Case {
        std::string file;
        std::optional<bool> on;
        std::optional<std::vector<std::string>> tags;
    };
    // The first list is unquoted, so QSettings splits it at the comma. The quoted one arrives as a
    // single string and has to be split by the store, which drops the empty part between the two
    // commas. A bad SpellCheck entry does not affect the languages beside it.
    for (const Case& c : std::vector<Case>{
             {"[General]\nSpellCheck=1\nSpellingLanguages=de_DE, ru_RU\n", true, std::vector<std::string>{"de_DE", "ru_RU"}},
             {"[General]\nSpellCheck=0\nSpellingLanguages=en_US\n", false, std::vector<std::string>{"en_US"}},
             {"[General]\nSpellCheck=yes\nSpellingLanguages=\"de_DE,,en_US\"\n", std::nullopt,
              std::vector<std::string>{"de_DE", "en_US"}},
             {"[General]\nSpellCheck=2\n", std::nullopt, std::nullopt}}) {
        WriteStoreFile(c.file);
        bool on = false;
        std::vector<std::string> tags;
        // The condition runs the load before the variable is read, so the optional holds the
        // loaded value.
        EXPECT_EQ(store.LoadSpellChecking(on) ? std::optional<bool>(on) : std::nullopt, c.on) << c.file;
        EXPECT_EQ(store.LoadSpellingLanguages(tags) ? std::optional(tags) : std::nullopt, c.tags) << c.file;
    }
}

TEST(SettingsStoreFile, SavesReportFailureWhenTheStoreCannotBeWritten) {
    TempDir dir;
    // A plain file stands where the config folder should be, so no folder can be made inside it.
    // Unlike withdrawn permissions, this stops the superuser too.
    WriteFileText(dir.File("not-a-folder"), "");
    SettingsStore store(QString::fromStdString(dir.File("not-a-folder")));
    EXPECT_FALSE(store.SaveZoom(100));
    EXPECT_FALSE(store.SaveSplitter(kVerticalSplitter, 1, 2));
    EXPECT_FALSE(store.SaveWindowPlacement({"g", "s"}));
    store.SetLastFile(u"/home/anna/diary.dry");
    // The name set just before did not reach the file, and the load must not hand it out as
    // stored.
    std::u16string name;
    EXPECT_FALSE(store.GetLastFile(name));
}

TEST(SettingsStoreFile, LivesInVeldrinUnderTheUsersConfigFolder) {
    TempDir home;
    // Outside the loop, so the home folder is the temporary one in all the cases and the user's
    // real settings stay untouched.
    const ScopedEnvironmentVariable homeVariable("HOME", home.Path().string());
    // XDG_CONFIG_HOME counts only as an absolute path. Unset, empty or relative, it gives way to
    // .config in the home folder.
    const struct {
        std::optional<std::string> configHome;
        std::filesystem::path expectedFolder;
    } cases[] = {
        {home.File("xdg"), home.Path() / "xdg"},
        {std::nullopt, home.Path() / ".config"},
        {"", home.Path() / ".config"},
        {"relative/config", home.Path() / ".config"},
    };
    for (const auto& c : cases) {
        // Has to be set before the next line, which works the folder out from the environment.
        const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const QString folder = SettingsStore::DefaultConfigFolder();
        EXPECT_EQ(std::filesystem::path(folder.toStdString()), c.expectedFolder);
        SettingsStore store(folder);
        // Neither "xdg" nor ".config" has been created by the test, so the save has to make the
        // folders on the way to the file.
        EXPECT_TRUE(store.SaveZoom(125));
        const std::filesystem::path file = c.expectedFolder / "Veldrin" / "Veldrin.conf";
        EXPECT_EQ(store.FilePath().toStdString(), file.string());
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        // Three of the cases share one folder. Without this, the file of an earlier turn would
        // satisfy the check of a later one.
        std::filesystem::remove(file);
    }
}

// View > Page colours: the three choices round-trip; anything else stored counts as absent.
TEST_F(SettingsStoreTest, PageColoursKeepTheThreeChoicesOnly) {
    for (const int choice : {0, 1, 2}) {
        ASSERT_TRUE(store.SavePageColours(choice));
        int loaded = -1;
        ASSERT_TRUE(SettingsStore(QPath(dir.Path())).LoadPageColours(loaded));
        EXPECT_EQ(loaded, choice);
    }
    // Holds because 2 is the last choice the loop saves; the choice is kept as a plain number.
    EXPECT_NE(ReadFileText(StoreFile()).find("PageColours=2\n"), std::string::npos);
    for (const char* stored : {"3", "-1", "dark", "1.5", ""}) {
        WriteStoreFile(std::string("[General]\nPageColours=") + stored + "\n");
        // Set to 7, which is no valid choice, so a refused load that fell back to 0, 1 or 2 would
        // be noticed.
        int choice = 7;
        EXPECT_FALSE(store.LoadPageColours(choice)) << stored;
        EXPECT_EQ(choice, 7) << stored;
    }
}

}  // namespace
}  // namespace veldrin::test
