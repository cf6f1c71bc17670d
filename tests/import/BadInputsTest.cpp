// Inputs that cannot be imported: each gives a message that names the file and, where there is one,
// the line; nothing is read into a diary and no file changes. Large inputs show their progress and
// stop at Cancel.
#include "ChildProcess.h"
#include "ImportTestUtil.h"
#include "TempDir.h"
#include "import/SourceFiles.h"

#include <Poco/Timespan.h>
#include <Poco/Zip/Compress.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Gives the importer inputs it has to refuse and checks the message that comes back. Most cases
// are rows of kBadInputs: the parameterised test writes a row's files into a temporary folder,
// takes a Snapshot, reads the source and compares the folder with that snapshot. Separate tests
// build what does not fit a row, such as a zip, a file over the size limit, a file closed by its
// permissions or brackets nested 200,000 deep. The large inputs call ImportDiary directly, to
// follow its progress and to cancel it.
struct BadInput {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    ImportFormat format;
    // The map hands the paths out sorted, so a folder such as "empty/" is created before
    // "empty/notes.txt" inside it.
    std::map<std::string, std::string> files;  // path within the folder -> bytes; a path ending in "/" is a folder
    const char* source;                        // what the user picked, within the folder ("" for the folder)
    const char* message;                       // the whole message, or its start when it ends in "..."
    friend void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }
};

const std::string kLifeographHeader = "LIFEOGRAPHDB\nV 2000\nE n\nId1\n\n";

// Line numbers in the messages count from 1 within the named file, and the file is named relative
// to the picked folder, as in "Journal/2023/02/30.txt". Messages ending in "..." leave open the
// detail that follows the bracket. Some rows put good content before the bad, such as
// 2023-02-28.md beside 2023-02-30.md, to show that one bad day fails the whole import.
const BadInput kBadInputs[] = {
    // RedNotebook's data folder
    {"YamlThatIsDamaged", ImportFormat::RedNotebook, {{"2023-02.txt", "3:\n  text: [unclosed\n4: {text: x}\n"}}, "",
     "2023-02.txt, line 3: the YAML is damaged (..."},
    {"DayThatDoesNotExist", ImportFormat::RedNotebook, {{"2023-02.txt", "1: {text: fine}\n30:\n  text: x\n"}}, "",
     "2023-02.txt, line 2: the date 2023-02-30 does not exist"},
    {"MonthThatDoesNotExist", ImportFormat::RedNotebook, {{"2023-13.txt", "1: {text: x}\n"}}, "",
     "2023-13.txt: the date 2023-13 does not exist"},
    {"MonthNotUtf8", ImportFormat::RedNotebook, {{"2023-02.txt", "1:\n  text: fine\n2:\n  text: bad \xC3\x28 byte\n"}}, "",
     "2023-02.txt, line 4: the text is not valid UTF-8"},
    {"MonthThatIsAList", ImportFormat::RedNotebook, {{"2023-02.txt", "- a\n- b\n"}}, "",
     "2023-02.txt, line 1: this is not a RedNotebook month file"},
    {"DayThatIsNoNumber", ImportFormat::RedNotebook, {{"2023-02.txt", "1: {text: a}\nthird:\n  text: b\n"}}, "",
     "2023-02.txt, line 2: this is not a RedNotebook month file"},
    {"FolderWithoutMonths", ImportFormat::RedNotebook, {{"empty/", ""}, {"empty/notes.txt", "x"}}, "empty",
     "empty: this folder holds no RedNotebook month files (YYYY-MM.txt)"},
    {"FolderThatIsMissing", ImportFormat::RedNotebook, {}, "gone", "gone: it does not exist"},
    // Lifeograph
    {"NotLifeograph", ImportFormat::Lifeograph, {{"x.diary", "Dear diary,\ntoday...\n"}}, "x.diary",
     "x.diary, line 1: this is not a Lifeograph diary"},
    {"EmptyLifeograph", ImportFormat::Lifeograph, {{"x.diary", ""}}, "x.diary", "x.diary, line 1: this is not a Lifeograph diary"},
    {"LifeographOfAnotherVersion", ImportFormat::Lifeograph, {{"x.diary", "LIFEOGRAPHDB\nV 3000\nE n\n"}}, "x.diary",
     "x.diary, line 2: Lifeograph's file version 3000 cannot be read; version 2000, which Lifeograph 2 writes, can"},
    {"LifeographLineItNeverWrites", ImportFormat::Lifeograph,
     {{"x.diary", kLifeographHeader + "ID10\nE __n_1060733953\nEp<fine\nZz what is this\n"}}, "x.diary",
     "x.diary, line 9: Lifeograph writes no such line"},
    {"LifeographDayThatDoesNotExist", ImportFormat::Lifeograph,
     {{"x.diary", kLifeographHeader + "ID10\nE __n_1060733953\nEp<fine\n\nID11\nE __n_1060730881\nEp<thirtieth\n"}},
     "x.diary", "x.diary, line 11: the date 2023-02-30 does not exist"},
    {"LifeographNotUtf8", ImportFormat::Lifeograph,
     {{"x.diary", kLifeographHeader + "ID10\nE __n_1060733953\nEp<bad \xFF byte\n"}}, "x.diary",
     "x.diary, line 8: the text is not valid UTF-8"},
    {"FileThatIsMissing", ImportFormat::Lifeograph, {}, "missing.diary", "missing.diary: it does not exist"},
    {"FolderForAFile", ImportFormat::Lifeograph, {{"adir/", ""}}, "adir", "adir: this is a folder, not a file"},
    // Day One
    {"JsonThatIsDamaged", ImportFormat::DayOne,
     {{"Journal.json", "{\n  \"entries\" : [\n    { \"creationDate\" : \"2023-01-01T00:00:00Z\",, }\n  ]\n}\n"}},
     "Journal.json", "Journal.json, line 3: the JSON is damaged (..."},
    {"JsonThatIsNoJournal", ImportFormat::DayOne, {{"Journal.json", "[1, 2, 3]\n"}}, "Journal.json",
     "Journal.json, line 1: this is not a Day One JSON export"},
    {"EntryOnADayThatDoesNotExist", ImportFormat::DayOne,
     {{"Journal.json", "{\n  \"entries\" : [\n    { \"creationDate\" : \"2023-03-01T00:00:00Z\", \"text\" : \"ok\" },\n"
                       "    { \"text\" : \"the 30th\",\n      \"creationDate\" : \"2023-02-30T10:00:00Z\" }\n  ]\n}\n"}},
     "Journal.json", "Journal.json, line 5: the date 2023-02-30 does not exist"},
    {"EntryTimeUnreadable", ImportFormat::DayOne,
     {{"Journal.json", "{\"entries\": [\n{\"creationDate\": \"yesterday\", \"text\": \"x\"}]}"}}, "Journal.json",
     "Journal.json, line 2: the entry's time \"yesterday\" cannot be read"},
    {"EntryWithoutDate", ImportFormat::DayOne, {{"Journal.json", "{\"entries\": [{\"text\": \"when?\"}]}"}}, "Journal.json",
     "Journal.json: entry 1 has no date"},
    {"JsonNotUtf8", ImportFormat::DayOne, {{"Journal.json", "{\"entries\": [{\"text\": \"\xE0\x80\x80\"}]}"}}, "Journal.json",
     "Journal.json, line 1: the text is not valid UTF-8"},
    {"ZipThatIsDamaged", ImportFormat::DayOne, {{"export.zip", std::string("PK\x03\x04", 4) + "not really a zip"}},
     "export.zip", "export.zip: this is not a zip file, or it is damaged"},
    // Files named by date, and Markdown exports
    {"DatedFileOnADayThatDoesNotExist", ImportFormat::DatedFiles,
     {{"2023-02-28.md", "fine"}, {"2023-02-30.md", "no such day"}}, "", "2023-02-30.md: the date 2023-02-30 does not exist"},
    {"ZimPageOnADayThatDoesNotExist", ImportFormat::DatedFiles, {{"Journal/2023/02/30.txt", "x"}}, "",
     "Journal/2023/02/30.txt: the date 2023-02-30 does not exist"},
    {"DatedFileNotUtf8", ImportFormat::DatedFiles, {{"2024-03-05.md", "fine\n\xFF\n"}}, "",
     "2024-03-05.md, line 2: the text is not valid UTF-8"},
    {"FolderWithoutDatedFiles", ImportFormat::DatedFiles, {{"notes/", ""}, {"notes/ideas.md", "x"}}, "notes",
     "notes: this folder holds no files named by date (YYYY-MM-DD.md, YYYY/MM/DD.txt)"},
    {"MarkdownThatIsNoExport", ImportFormat::DatedFiles, {{"notes.md", "Just some notes\n"}}, "notes.md",
     "notes.md, line 1: text before the first day's heading"},
    {"MarkdownWithATitleOnly", ImportFormat::DatedFiles, {{"notes.md", "# Title\n\n"}}, "notes.md",
     "notes.md: no heading names a day: this is no diary exported as Markdown"},
    {"MarkdownDaysOutOfOrder", ImportFormat::DatedFiles, {{"export.md", "## 05.03.2024\n\na\n\n## 04.03.2024\n\nb\n"}},
     "export.md", "export.md, line 5: this heading is not a date after the day before it"},
    {"MarkdownDayThatDoesNotExist", ImportFormat::DatedFiles, {{"export.md", "# Diary\n\n## 31.02.2024\n\na\n"}},
     "export.md", "export.md, line 3: this heading is not a date after the day before it"},
    // Another diary
    {"DiaryThatIsText", ImportFormat::VeldrinDiary, {{"other.dry", "just text\n"}}, "other.dry",
     "other.dry: this is not a Veldrin diary, or it cannot be read without its password"},
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

// Maps the path of each regular file below the folder to its bytes, so comparing two snapshots
// shows a file that was added, removed, renamed or rewritten with other content. Folders get no
// entry of their own.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

bool MatchesMessage(const std::string& message, const std::string& expected) {
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
        return message.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return message == expected;
}

TEST_P(BadInputs, NameTheFileAndLineAndReadNothing) {
    const BadInput& input = GetParam();
    const TempDir dir;
    for (const auto& [path, bytes] : input.files) {
        if (path.back() == '/') {
            fs::create_directories(dir.Path() / path);
            continue;
        }
        // A nested path needs its folders first: "Journal/2023/02/30.txt" has Journal/2023/02 made
        // here.
        fs::create_directories((dir.Path() / path).parent_path());
        WriteFile(dir.File(path), bytes);
    }
    // Taken after the inputs are written and before the import, so any difference found later
    // comes from the reading.
    const auto before = Snapshot(dir.Path());
    // An empty source picks the temporary folder itself. A source that no entry of files creates,
    // such as "gone", tests a path that does not exist.
    const ImportOutcome read = Read(input.format, *input.source ? dir.File(input.source) : dir.Path().string());
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(read.diary, nullptr);
    const std::string message = Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_TRUE(MatchesMessage(message, input.message)) << message;
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, BadInputs, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(BadInputs, ZipWithoutAJournal) {
    const TempDir dir;
    WriteFile(dir.File("photo.jpeg"), "jpeg");
    {
        // The inner block ends the stream's life before the import opens the file, so the whole
        // archive is on disk by then. The true passed to Compress says that the output can seek,
        // and close() writes the zip's directory, without which it would count as damaged instead
        // of as holding no journal.
        std::ofstream zip(dir.File("photos.zip"), std::ios::binary);
        Poco::Zip::Compress compress(zip, true);
        compress.addFile(Poco::Path(dir.File("photo.jpeg")), Poco::Path("photos/a.jpeg"));
        compress.close();
    }
    const ImportOutcome read = Read(ImportFormat::DayOne, dir.File("photos.zip"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(read.error)), "photos.zip: this zip file holds no Day One journal (.json)");
}

TEST(BadInputs, FileTooLargeForAnyDiary) {
    const TempDir dir;
    const std::string path = dir.File("huge.diary");
    WriteFile(path, kLifeographHeader);
    // One byte over the limit, the smallest size that must be refused. The file starts with a
    // proper Lifeograph header, so its size is what is left to object to.
    ASSERT_EQ(truncate(path.c_str(), kLargestSourceFile + 1), 0);  // sparse: nothing is written
    const ImportOutcome read = Read(ImportFormat::Lifeograph, path);
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(read.error)), "huge.diary: the file is larger than 1 GB, more than any diary holds");
}

TEST(BadInputs, FileThatMayNotBeRead) {
    if (!CanTestPermissions()) GTEST_SKIP() << "cannot drop privileges here";
    const TempDir dir;
    // Lets other users enter the folder, so that after the privileges are dropped the refusal
    // comes from the file's own mode and not from the folder around it.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.File("closed.diary");
    WriteFile(path, kLifeographHeader);
    ASSERT_EQ(chmod(path.c_str(), 0000), 0);  // closed to its owner too, for a run that is not root
    // Dropping privileges affects the whole process, so it is done in a child and the test itself
    // keeps its rights. The child reports through its exit code: 0 for the expected message, 1 for
    // another one, 99 when the privileges could not be dropped, which skips the test instead of
    // failing it.
    ChildProcess child([&] {
        if (!DropPrivileges()) return 99;
        const ImportOutcome read = Read(ImportFormat::Lifeograph, path);
        return Utf16ToUtf8(ImportErrorText(read.error)) == "closed.diary: permission to read it is denied" ? 0 : 1;
    });
    const int code = child.Wait();
    if (code == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
}

// 100 MB of a Markdown export: read through with its progress, and a damaged last line named.
std::string HundredMegabyteExport(const std::string& lastLine) {
    std::string text = "# Diary\n\n";
    const std::string paragraph(1000, 'w');
    // The size is checked only between days, so the last day is complete and the text ends
    // slightly above 100 MB. Each heading is one day later than the one before, since a heading
    // that does not move forward is itself an error.
    for (int day = 0; text.size() < 100'000'000; ++day) {
        text += "## " + FormatDayDate(MakeDayDate(1900, 1, 1) + Poco::Timespan(day, 0, 0, 0, 0)) + "\n\n";
        for (int p = 0; p < 10; ++p) text += paragraph + "\n\n";
    }
    return text + lastLine;
}

TEST(LargeInputs, HundredMegabytesReadWithProgressAndTheirLastLineNamed) {
    const TempDir dir;
    // The invalid byte sits in the very last line, so an error that names it shows that the
    // reading got to the end.
    WriteFile(dir.File("big.md"), HundredMegabyteExport("bad \xFF\n"));
    ImportProgress progress;
    ImportOptions options;
    options.headingDates.order = DateOrder::YearMonthDay;
    const ImportOutcome read = ImportDiary(ImportFormat::DatedFiles, dir.File("big.md"), options, progress);
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    const std::string message = Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(message.substr(0, 13), "big.md, line ");
    EXPECT_NE(message.find(": the text is not valid UTF-8"), std::string::npos) << message;
    // A day takes 22 lines (heading, blank line, ten paragraphs each with a blank line) and a
    // little over 10,000 bytes. 100 MB therefore hold just under 10,000 days and about 219,000
    // lines, well above this bound and above the 9,000 pages expected below.
    EXPECT_GT(read.error.line, 190000);

    WriteFile(dir.File("big.md"), HundredMegabyteExport("the end\n"));
    // A new progress object, because the failed read has already moved the first one.
    ImportProgress whole;
    const ImportOutcome good = ImportDiary(ImportFormat::DatedFiles, dir.File("big.md"), options, whole);
    ASSERT_EQ(good.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(good.error));
    EXPECT_GT(good.diary->PageCount(), 9000);
    EXPECT_EQ(whole.PerMille(), 1000);
}

TEST(LargeInputs, CancelStopsTheReadingWithNothingRead) {
    const TempDir dir;
    WriteFile(dir.File("big.md"), HundredMegabyteExport("the end\n"));
    ImportProgress progress;
    ImportOptions options;
    options.headingDates.order = DateOrder::YearMonthDay;
    ImportOutcome read;
    // The thread works on this function's variables by reference, so it must be joined before they
    // go away, and read may be looked at only after the join.
    std::thread reading([&] { read = ImportDiary(ImportFormat::DatedFiles, dir.File("big.md"), options, progress); });
    while (progress.PerMille() == 0) std::this_thread::yield();
    // The loop above has seen progress above zero, so the cancel reaches a reading that is under
    // way and not one that has yet to start. The 100 MB leave plenty of work to interrupt.
    progress.Cancel();
    reading.join();
    EXPECT_EQ(read.status, ImportOutcome::Status::Cancelled);
    EXPECT_EQ(read.diary, nullptr);
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// A document nested far deeper than any diary is refused, not followed until the stack runs out.
TEST(BadInputs, NestingWithoutEnd) {
    const TempDir dir;
    // The brackets are opened and never closed, all on the first line, which is the line the
    // message has to name. Only the start of the message is compared, as the detail after it comes
    // later.
    WriteFile(dir.File("2023-01.txt"), "1: {text: " + std::string(200000, '[') + "}\n");
    const ImportOutcome yaml = Read(ImportFormat::RedNotebook, dir.Path().string());
    ASSERT_EQ(yaml.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(yaml.error)).substr(0, 35), "2023-01.txt, line 1: the YAML is da");

    WriteFile(dir.File("Journal.json"), "{\"entries\": " + std::string(200000, '[') + "\n");
    const ImportOutcome json = Read(ImportFormat::DayOne, dir.File("Journal.json"));
    ASSERT_EQ(json.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(json.error)).substr(0, 39), "Journal.json, line 2: the JSON is damag");
}

}  // namespace
}  // namespace veldrin::test
