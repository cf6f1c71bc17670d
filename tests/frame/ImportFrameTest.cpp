// File > Import in a real main window on a real diary file: the days read are merged into the shown
// diary (a day on both sides keeps both texts, the imported one after a line naming its source), nothing
// of it is replaced, the result is saved as any edit is; a source that cannot be read changes nothing;
// a read-only diary and the analysis view take no import.
#include "../storage/SqliteFile.h"
#include "FakePrompts.h"
#include "ImportDialogDriver.h"
#include "TempDir.h"
#include "frame/CImportDialog.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "import/ImportFormat.h"
#include "settings/SettingsStore.h"
#include "storage/DiaryFileStorage.h"
#include "storage/LockFile.h"
#include "text/Utf.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {


// Drives the import command of a real main window without a user and compares the diary before and
// after. SetUp saves a small diary to a temporary file, Start opens it, and AnswerImport leaves a
// callback in the frame that plays the user when OnCommand brings up the dialog. Start has to come
// before AnswerImport, which writes into the frame. The callback stores the preview text, and the
// tests then read the days from the model, the saved rows by SQL and the prompts through the fake.
// DayText compares the found page's date, so a neighbouring day is never taken for the one asked
// for.
std::string DayText(const DiaryModel& model, int year, int month, int day) {
    const DayDate date = MakeDayDate(year, month, day);
    const int index = model.FindPageIndex(date);
    if (index < 0 || !(model.GetPage(index).date == date)) return "<none>";
    std::string text;
    for (const DiaryRow& row : model.GetPage(index).rows) text += Utf16ToUtf8(row.Text());
    return text;
}

// Empty pages do not count, so a blank day in the model leaves the totals below unchanged.
int DaysWithText(const DiaryModel& model) {
    int days = 0;
    for (const DiaryPage& page : model.pages) days += page.IsEmptyPage() ? 0 : 1;
    return days;
}

class ImportFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // This model is local to SetUp, so it is gone before Start opens the same file. The days
        // are added in date order, which lets indexes 0 and 1 address them; only the second, 3
        // February 2023, also occurs in the RedNotebook sample.
        DiaryModel model(std::make_unique<DiaryFileStorage>());
        model.Reset(false, true);
        model.AddPage(MakeDayDate(2022, 1, 1));
        model.GetPage(0).rows = {DiaryRow(u"An older day.\r", ThemeRuns())};
        model.AddPage(MakeDayDate(2023, 2, 3));
        model.GetPage(1).rows = {DiaryRow(u"My own words about the beach.\r", ThemeRuns())};
        ASSERT_EQ(model.SaveAs(Utf8ToUtf16(diary), false), DiaryModel::kSaved);
    }

    void Start() {
        auto prompts = std::make_unique<FakePrompts>();
        // The pointer is taken before the move, since the frame owns the prompts afterwards; it is
        // good only as long as the frame lives.
        dialogs = prompts.get();
        frame = std::make_unique<CMainFrame>(Utf8ToUtf16(diary), settings, std::move(prompts));
        frame->resize(850, 670);
        frame->show();
        // Part of the start-up is deferred to the event loop, so the events are run before a test
        // looks at the window.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void TearDown() override {
        if (frame && frame->isVisible()) {
            frame->DiaryContext().model->modified = false;
            frame->close();
        }
        frame.reset();
    }

    // The user's part in the dialog: the format, the source, and Import once the preview allows it.
    void AnswerImport(ImportFormat format, const std::string& source) {
        // Format and source are captured by value because the callback runs later, inside
        // OnCommand, and again for each further import.
        frame->importDialog = [this, format, source](CImportDialog& dialog) {
            EXPECT_TRUE(ReadFrom(dialog, format, source));
            // Read before the click, and also when Import is disabled, so a failed read leaves its
            // message here.
            preview = dialog.PreviewText().text().toStdString();
            // Returning false stands for a user who leaves the dialog without importing.
            if (!dialog.ImportButton().isEnabled()) return false;
            dialog.ImportButton().click();
            return dialog.result() == QDialog::Accepted;
        };
    }

    DiaryModel& Model() { return *frame->Context().model; }

    // Members are built in this order: settings and diary need the two directories to exist
    // already.
    TempDir dir;
    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::string diary = dir.File("journal.dry");
    FakePrompts* dialogs = nullptr;
    std::unique_ptr<CMainFrame> frame;
    std::string preview;
};

TEST_F(ImportFrame, DaysComeInAndADayOnBothSidesKeepsBothTexts) {
    Start();
    // Taken after Start, so that anything opening the diary writes is not blamed on the import.
    const std::string before = ReadFileBytes(diary);
    AnswerImport(ImportFormat::RedNotebook, DataPath("rednotebook/written-by-rednotebook"));
    ASSERT_TRUE(frame->IsCommandEnabled(commands::kFileImport));
    frame->OnCommand(commands::kFileImport);

    EXPECT_NE(preview.find("Days that already have text in this diary: 1."), std::string::npos) << preview;
    EXPECT_EQ(DayText(Model(), 2022, 1, 1), "An older day.\r");
    // Searching backwards from position 0 makes this a starts-with check: own text, source line,
    // imported text, in that order. What follows in the day is left open.
    EXPECT_EQ(DayText(Model(), 2023, 2, 3).rfind("My own words about the beach.\r"
                                                 "\u2014\u2014 The other version, from RedNotebook "
                                                 "(written-by-rednotebook) \u2014\u2014\r"
                                                 "Went to the #beach with Anna.\r",
                                                 0),
              0U)
        << DayText(Model(), 2023, 2, 3);
    EXPECT_EQ(DayText(Model(), 2024, 2, 29), "A leap day.\r\rTravel: Train to Lyon\r");
    // Two days from SetUp plus four brought in make 6; the day with both texts was already among
    // the two.
    EXPECT_EQ(DaysWithText(Model()), 6);
    EXPECT_EQ(Model().InvariantViolation(), "");
    EXPECT_TRUE(Model().modified);
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Imported from RedNotebook (written-by-rednotebook). Days brought in: 4; days that now hold both texts: 1. "
              "Save the diary to keep them.");
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"both versions 1"});
    EXPECT_EQ(ReadFileBytes(diary), before) << "nothing is written until the user saves";

    frame->OnCommand(commands::kFileSave);
    EXPECT_FALSE(Model().modified);
    // The inner query sorts by code so that the joined pieces give the day's text in its order,
    // equal to what the model showed above.
    EXPECT_EQ(QueryRows(diary, "SELECT group_concat(strdata, '') FROM "
                               "(SELECT strdata FROM Diary WHERE curday = '2024-02-29' ORDER BY code)"),
              (SqlRows{{"A leap day.\r\rTravel: Train to Lyon\r"}}));
    EXPECT_EQ(QueryRows(diary, "SELECT count(DISTINCT curday) FROM Diary"), (SqlRows{{"6"}}));
    // Names from the source become stored themes. Capital letters sort first here, hence Travel
    // before beach.
    EXPECT_EQ(QueryRows(diary, "SELECT name FROM KeyGroups WHERE name IN ('Travel', 'beach', 'work') ORDER BY name"),
              (SqlRows{{"Travel"}, {"beach"}, {"work"}}));
}

TEST_F(ImportFrame, ImportingTheSameAgainChangesNothing) {
    Start();
    AnswerImport(ImportFormat::RedNotebook, DataPath("rednotebook/written-by-rednotebook"));
    frame->OnCommand(commands::kFileImport);
    const std::string once = DayText(Model(), 2023, 2, 3);
    const int pages = DaysWithText(Model());
    // The callback is still set, so the same source is read a second time, now against a diary
    // that holds its texts.
    frame->OnCommand(commands::kFileImport);
    EXPECT_EQ(DayText(Model(), 2023, 2, 3), once) << "a day that already holds the imported text stays as it is";
    EXPECT_EQ(DaysWithText(Model()), pages);
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Everything in RedNotebook (written-by-rednotebook) is already in this diary: nothing was changed.");
}

TEST_F(ImportFrame, ASourceThatCannotBeReadChangesNothing) {
    Start();
    AnswerImport(ImportFormat::Lifeograph, DataPath("lifeograph/encrypted.diary"));
    frame->OnCommand(commands::kFileImport);
    EXPECT_NE(preview.find("encrypted.diary, line 3: this Lifeograph diary is encrypted"), std::string::npos) << preview;
    EXPECT_EQ(DaysWithText(Model()), 2);
    EXPECT_EQ(DayText(Model(), 2023, 2, 3), "My own words about the beach.\r");
    EXPECT_FALSE(Model().modified);
    // The reason appears in the preview alone; no prompt follows it.
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{});
}

TEST_F(ImportFrame, AReadOnlyDiaryTakesNoImport) {
    // Another instance holds the diary: this one shows it read-only.
    LockFile other;
    // The lock must be held before Start, since the frame finds out on opening that the diary is
    // taken, and it stays held to the end of the test body.
    ASSERT_TRUE(other.Acquire(diary + ".lck"));
    Start();
    ASSERT_TRUE(frame->Context().readOnly);
    EXPECT_FALSE(frame->IsCommandEnabled(commands::kFileImport));
    bool asked = false;
    // Would accept the import if it were ever called. OnCommand is invoked directly, so the test
    // covers the command itself and not just its disabled menu item.
    frame->importDialog = [&](CImportDialog&) { return asked = true; };
    frame->OnCommand(commands::kFileImport);
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace veldrin::test
