// Every format read from inputs the other programs wrote: RedNotebook's month files written by
// RedNotebook 2.29's own storage code (data/rednotebook/make_rednotebook_data.py), a Lifeograph 2.0.3
// diary that Lifeograph saved under Xvfb (entries typed, one trashed, one numbered) and one it encrypted,
// Day One's JSON export written by its documented form, a Zim journal and dated Markdown files, and a
// .dry file saved by the storage.
#include "ImportTestUtil.h"
#include "TempDir.h"
#include "model/DiaryModel.h"
#include "TestKeys.h"
#include "storage/DiaryFileStorage.h"

#include <Poco/Zip/Compress.h>

#include <filesystem>

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

using Days = std::map<std::string, std::string>;

// The text of each day is compared whole, so a missing, extra or misplaced paragraph fails here.
// The theme checks below then look at single stretches of that text.
TEST(RealInputs, RedNotebookFolderAsRedNotebookWroteIt) {
    const ImportOutcome read = Read(ImportFormat::RedNotebook, DataPath("rednotebook/written-by-rednotebook"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    const DiaryModel& diary = *read.diary;
    EXPECT_EQ(diary.InvariantViolation(), "");
    EXPECT_EQ(DayTexts(diary),
              (Days{{"2023-02-03",
                     "Went to the #beach with Anna.\nSecond line: Grüße, привет, 日本語\n\n  indented **bold** //italic//\n\n"
                     "Cool Stuff: Went to see the pope\nIdeas: Another idea\nIdeas: Invent an umbrella that folds twice\n"
                     "#work"},
                    {"2023-02-28", "Last day of February: #Work, not #FF00FF nor #include nor #123; C#sharp."},
                    {"2023-03-01", "March begins.\n\n\nThree lines down, a ＃wide tag."},
                    {"2024-02-29", "A leap day.\n\nTravel: Train to Lyon"},
                    {"2024-12-31", "Year's end: #family #Family #work"}}));

    // Hashtags by RedNotebook's rule, categories and tags: each name one theme, whatever its case.
    EXPECT_EQ(ThemesOver(diary, "2023-02-03", "the #beach with"), "|beach|");
    // A result without a bar means that one theme covers the whole paragraph, the category's name
    // and colon included.
    EXPECT_EQ(ThemesOver(diary, "2023-02-03", "Cool Stuff: Went to see the pope"), "Cool Stuff");
    EXPECT_EQ(ThemesOver(diary, "2023-02-03", "Ideas: Another idea"), "Ideas");
    EXPECT_EQ(ThemesOver(diary, "2023-02-03", "#work"), "work");
    // The text keeps its capital letter but the theme is the one named "work", so ThemesOver gives
    // that name for "#Work" too.
    EXPECT_EQ(ThemesOver(diary, "2023-02-28", "#Work"), "work");
    // An empty result means the text was found and lies wholly under theme 0. Missing text would
    // give "not found", so the check cannot pass by accident.
    EXPECT_EQ(ThemesOver(diary, "2023-02-28", "#FF00FF nor #include nor #123; C#sharp."), "")
        << "colours, #include, numbers and a '#' inside a word are no tags";
    EXPECT_EQ(ThemesOver(diary, "2023-03-01", "a ＃wide tag"), "|wide|");
    // Three stretches: the first tag, the space under theme 0 with its empty name, and the second
    // tag. Hence the two bars in a row.
    EXPECT_EQ(ThemesOver(diary, "2024-12-31", "#family #Family"), "family||family");
    EXPECT_EQ(ThemesOver(diary, "2024-02-29", "Travel: Train to Lyon"), "Travel");
    // The count includes theme 0, the plain text, so seven themes come from the notebook itself.
    EXPECT_EQ(diary.ThemeCount(), 8) << "plain text, Cool Stuff, Ideas, work, beach, wide, Travel, family";
    for (const auto& [id, theme] : diary.keyGroups) {
        if (id == 0) continue;
        EXPECT_NE(theme.colour, 0) << Utf16ToUtf8(theme.name) << " is painted";
    }
}

// The months are copied into a "data" folder of a temporary directory, and the import is pointed
// at its parent. The extra files can then be added without touching the shared test data.
TEST(RealInputs, RedNotebookFromTheFolderAboveItsDataLeavingBackupsAside) {
    const TempDir dir;
    fs::create_directories(dir.Path() / "data");
    for (const auto& month : fs::directory_iterator(DataPath("rednotebook/written-by-rednotebook")))
        fs::copy_file(month.path(), dir.Path() / "data" / month.path().filename());
    // What RedNotebook leaves beside its months while and after it saves: never read as months.
    fs::copy_file(dir.Path() / "data" / "2023-02.txt", dir.Path() / "data" / "2023-02.old.txt");
    // The file holds an entry for day 3 of the same month, so if it were read its words would land
    // on 2023-02-03, where the last check looks for them.
    WriteFile(dir.File("data/2023-02.CONFLICT_BACKUP1700000000.0.txt"), "3: {text: conflict copy}\n");
    // An empty month file is neither an error nor a day: the page count stays at the five days of
    // the copied months.
    WriteFile(dir.File("data/2024-05.txt"), "");  // a month emptied in RedNotebook

    const ImportOutcome read = Read(ImportFormat::RedNotebook, dir.Path().string());
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(read.diary->PageCount(), 5);
    EXPECT_EQ(DayTexts(*read.diary).at("2023-02-03").find("conflict"), std::string::npos);
}

// The keys of the "Tags" category become one line of hashtags after a blank line, not paragraphs
// of the form "Tags: holiday" as other categories give. Year and month come from the file's name,
// the day from the key 7.
TEST(RealInputs, RedNotebookOldTagsCategoryGivesTags) {
    const TempDir dir;
    WriteFile(dir.File("2010-05.txt"), "7:\n  Tags: {holiday: null, Sea: null}\n  text: An old day.\n");
    const ImportOutcome read = Read(ImportFormat::RedNotebook, dir.Path().string());
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(DayTexts(*read.diary), (Days{{"2010-05-07", "An old day.\n\n#holiday #Sea"}}));
    EXPECT_EQ(ThemesOver(*read.diary, "2010-05-07", "#holiday #Sea"), "holiday||Sea");
}

// This also covers how entries of one day are joined: the evening entry follows the first one on
// 2023-11-14 after a blank line.
TEST(RealInputs, LifeographDiaryAsLifeographSavedIt) {
    const ImportOutcome read = Read(ImportFormat::Lifeograph, DataPath("lifeograph/written-by-lifeograph.diary"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(read.diary->InvariantViolation(), "");
    EXPECT_EQ(DayTexts(*read.diary),
              (Days{{"2023-11-14",
                     "Seed: a walk by the river\nThe water was high after the rain.\n\n"
                     "We saw two herons – and a kingfisher! Typed in Lifeograph.\n\n"
                     "Evening\nRead until late. Ünïcödé: Grüße, привет, 日本語."},
                    {"2024-02-29", "Leap day\n    • a list item with a tab\n*bold* _italic_ :tag one:"},
                    // The numbered entry has no date: it goes on the day it was written.
                    {"2027-01-01", "A numbered note\nWritten without a date."}}));
    // The undated entry is both imported and counted in the notes, while the trashed one is
    // counted but its text appears on no day.
    EXPECT_EQ(read.notes.undatedEntries, 1);
    EXPECT_EQ(read.notes.trashedEntries, 1) << "the entry in Lifeograph's trash stays out";
    // Only theme 0 exists after the import: ":tag one:" and the marks for bold and italic stay in
    // the text as they were typed.
    EXPECT_EQ(read.diary->ThemeCount(), 1);
}

// A refused import leaves the diary pointer null, so the status must be checked before the diary
// is used. The message names the file and line and tells the user what to do.
TEST(RealInputs, LifeographEncryptedDiaryIsRefusedByName) {
    const ImportOutcome read = Read(ImportFormat::Lifeograph, DataPath("lifeograph/encrypted.diary"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(read.diary, nullptr);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(read.error)),
              "encrypted.diary, line 3: this Lifeograph diary is encrypted: remove its password in Lifeograph (or save "
              "an unencrypted copy there) and import that");
}

// Shared by the JSON and the zip test, since both wrap the same journal and must give the same
// days. The two entries of 15 July stand on one page, parted by a blank line.
const Days kDayOneDays = {
    {"2023-07-15",
     "# Harbour walk\n\nBreakfast by the water. The ferry left at 8.15 - on time!\n\nGrüße from the other side: привет!\n\n"
     "#travel #winter sun\n\nEvening: a second entry on the same day."},
    {"2024-01-02", "New year, new notebook.\nLine two, with a backslash kept: C:\\temp"}};

// FixedZoneOptions adds ten hours for Sydney, so 22:30 on the 14th becomes 08:30 on the 15th. The
// result therefore does not depend on the zone of the computer running the test.
TEST(RealInputs, DayOneJournalOnTheDaysOfItsTimeZones) {
    const ImportOutcome read = Read(ImportFormat::DayOne, DataPath("dayone/Journal.json"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(read.diary->InvariantViolation(), "");
    // 22:30 UTC on the 14th was the morning of the 15th in Sydney.
    EXPECT_EQ(DayTexts(*read.diary), kDayOneDays);

    // These options have no localDate function set, so the importer has to fall back to UTC and
    // the first entry moves back to 14 July.
    ImportOptions utc;
    const ImportOutcome inUtc = Read(ImportFormat::DayOne, DataPath("dayone/Journal.json"), utc);
    ASSERT_EQ(inUtc.status, ImportOutcome::Status::Read);
    EXPECT_EQ(DayTexts(*inUtc.diary).count("2023-07-14"), 1U) << "without the desktop's zones, days are UTC's";
}

TEST(RealInputs, DayOneZipHoldingTheJournalAndItsPhotos) {
    const TempDir dir;
    {
        // The archive is built in a scope of its own: the stream must be closed and its last bytes
        // written before the import opens the file.
        std::ofstream zip(dir.File("export.zip"), std::ios::binary);
        Poco::Zip::Compress compress(zip, true);
        compress.addFile(Poco::Path(DataPath("dayone/Journal.json")), Poco::Path("Journal.json"));
        // Bytes of 0xFF never occur in UTF-8, so the photo cannot be taken for text. The import
        // has to pass over it and still find the journal.
        WriteFile(dir.File("photo.jpeg"), std::string(4096, '\xFF'));
        compress.addFile(Poco::Path(dir.File("photo.jpeg")), Poco::Path("photos/9F8E7D6C5B4A39281706F5E4D3C2B1A0.jpeg"));
        // Closing writes the zip's central directory, without which the archive would be
        // incomplete.
        compress.close();
    }
    const ImportOutcome read = Read(ImportFormat::DayOne, dir.File("export.zip"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(DayTexts(*read.diary), kDayOneDays);
}

// A file's day comes from its name or its path: "2024-03-05.md" and "Journal/2024/03/05.txt" are
// the same day, and subfolders are searched too. Files that name no full date add nothing.
TEST(RealInputs, FolderOfDatedFilesZimJournalAndMarkdown) {
    const TempDir dir;
    fs::create_directories(dir.Path() / "Journal/2024/03");
    fs::create_directories(dir.Path() / "sub");
    fs::create_directories(dir.Path() / ".hidden");
    // The header lines and the title with the date are dropped, while the "Created" line stays as
    // part of the text.
    WriteFile(dir.File("Journal/2024/03/05.txt"),
              "Content-Type: text/x-zim-wiki\nWiki-Format: zim 0.6\nCreation-Date: 2024-03-05T21:10:00+01:00\n\n"
              "====== Tuesday 05 Mar 2024 ======\nCreated Tuesday 05 March 2024\n\nZim's own page.\n");
    // This path gives a year and a month but no day, so the page for the month is left out.
    WriteFile(dir.File("Journal/2024/03.txt"), "Content-Type: text/x-zim-wiki\n\n====== March 2024 ======\n");
    WriteFile(dir.File("2024-03-05.md"), "Same day as Zim's page.\n");
    // The heading only repeats the date in the file's name and is dropped. The list item below it
    // stays as typed.
    WriteFile(dir.File("2024-03-06.md"), "# 2024-03-06\n\nA Markdown day.\n- a list item\n");
    // A line end of two characters must give one paragraph end. Otherwise a blank line would show
    // between the two lines in DayTexts.
    WriteFile(dir.File("sub/2024-03-07.txt"), "Plain text.\r\nWindows line ends.\r\n");
    WriteFile(dir.File("README.md"), "# Not a day\n");
    // The name is a valid date, so only the dot before the folder's name keeps this day out of the
    // result.
    WriteFile(dir.File(".hidden/2024-03-08.md"), "hidden\n");

    const ImportOutcome read = Read(ImportFormat::DatedFiles, dir.Path().string());
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(DayTexts(*read.diary),
              (Days{{"2024-03-05", "Same day as Zim's page.\n\nCreated Tuesday 05 March 2024\n\nZim's own page."},
                    {"2024-03-06", "A Markdown day.\n- a list item"},
                    {"2024-03-07", "Plain text.\nWindows line ends."}}));

    // A single file can be given instead of a folder and is read by the same rules, its heading
    // dropped as before.
    const ImportOutcome one = Read(ImportFormat::DatedFiles, dir.File("2024-03-06.md"));
    ASSERT_EQ(one.status, ImportOutcome::Status::Read);
    EXPECT_EQ(DayTexts(*one.diary), (Days{{"2024-03-06", "A Markdown day.\n- a list item"}}));
}

TEST(RealInputs, AnotherVeldrinDiaryWithItsThemes) {
    const TempDir dir;
    {
        // The model lives in a scope of its own, so it and its storage are gone before the import
        // reads the file.
        DiaryModel saved(std::make_unique<DiaryFileStorage>());
        saved.Reset(false, true);
        saved.AddPage(MakeDayDate(2021, 6, 1));
        // One theme id for each of the 13 characters, the closing paragraph end included: six for
        // "Urgent" under theme 1, then seven under theme 0. ThemesOver therefore ends with a bar
        // and an empty name.
        saved.GetPage(0).rows = {DiaryRow(u"Urgent words\r", std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0})};
        saved.AddPage(MakeDayDate(2021, 6, 2));  // an empty day: nothing to import
        ASSERT_EQ(saved.SaveAs(dir.File16("other.dry"), false), DiaryModel::kSaved);
    }
    const ImportOutcome read = Read(ImportFormat::VeldrinDiary, dir.File("other.dry"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Read) << Utf16ToUtf8(ImportErrorText(read.error));
    EXPECT_EQ(DayTexts(*read.diary).at("2021-06-01"), "Urgent words");
    EXPECT_EQ(ThemesOver(*read.diary, "2021-06-01", "Urgent words"), "Urgent|");
    EXPECT_FALSE(fs::exists(dir.Path() / "other.dry.lck")) << "the other diary is only looked at";
}

// The import has no way to ask for a password, so it fails with a message that tells the user how
// to go on.
TEST(RealInputs, AVeldrinDiaryWithAPasswordIsRefusedByName) {
    const TempDir dir;
    {
        DiaryModel saved(std::make_unique<DiaryFileStorage>());
        saved.Reset(false, true);
        // The key has to be set before SaveAs so that the file is written with it. The cast holds
        // because the model was made with a DiaryFileStorage just above.
        static_cast<DiaryFileStorage&>(saved.Storage()).SetKey(CheapKey("secret"));
        saved.AddPage(MakeDayDate(2021, 6, 1));
        saved.GetPage(0).rows = {DiaryRow(u"private\r", ThemeRuns())};
        ASSERT_EQ(saved.SaveAs(dir.File16("locked.dry"), false), DiaryModel::kSaved);
    }
    const ImportOutcome read = Read(ImportFormat::VeldrinDiary, dir.File("locked.dry"));
    ASSERT_EQ(read.status, ImportOutcome::Status::Failed);
    EXPECT_EQ(Utf16ToUtf8(ImportErrorText(read.error)),
              "locked.dry: this diary is protected by a password: open it, remove its password (File > Remove password) "
              "and import it then");
}

}  // namespace
}  // namespace veldrin::test
