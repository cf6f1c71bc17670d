// The "Import" dialog as a real widget on the offscreen platform: it reads the source on its own
// thread, previews what it found against the open diary, names what cannot be imported, shows a
// progress bar with Cancel on long readings, and hands over the diary read only after Import.
#include "../model/ModelTestUtil.h"
#include "ImportDialogDriver.h"
#include "TempDir.h"
#include "frame/CImportDialog.h"
#include "frame/DesktopImportOptions.h"
#include "import/ImportFormat.h"
#include "view/QtDesktop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <Poco/Timespan.h>

#include <fstream>

namespace veldrin::test {
namespace {


// Runs CImportDialog against a small diary built in memory and checks what the preview says, when
// Import can be pressed and what TakeImported() hands over. Reading goes on after ReadSource() has
// returned, so a test waits for IsReading() to turn false before it looks at the outcome;
// ReadFrom() does both. Expected dates are formatted through QtDesktop instead of being written
// out. The last test needs no dialog and checks the time zone rule in DesktopImportOptions()
// directly.
QString ShortDate(int year, int month, int day) {
    return QString::fromStdU16String(QtDesktop().ShortDate(CalendarDate{year, month, day}));
}


TEST(ImportDialog, AsksForASourceFirst) {
    auto diary = MakeModel();
    CImportDialog dialog(*diary, DesktopImportOptions());
    EXPECT_EQ(dialog.windowTitle(), "Import");
    EXPECT_EQ(dialog.FormatList().count(), 5);
    EXPECT_EQ(dialog.FormatList().itemText(0), "RedNotebook data folder");
    EXPECT_EQ(dialog.PreviewText().text(), "Choose the folder or file to import from.");
    EXPECT_FALSE(dialog.ImportButton().isEnabled());
    EXPECT_EQ(dialog.TakeImported(), nullptr);
}

TEST(ImportDialog, PreviewsTheDaysAndThoseThisDiaryHasAlready) {
    auto diary = MakeModel();
    // This is also the first day found in the source, so it is the one day the preview must count
    // as already having text.
    diary->pages.push_back(Page(2023, 2, 3, {Row("written here first\r")}));
    CImportDialog dialog(*diary, DesktopImportOptions());
    ASSERT_TRUE(ReadFrom(dialog, ImportFormat::RedNotebook, DataPath("rednotebook/written-by-rednotebook")));
    EXPECT_EQ(dialog.PreviewText().text(),
              "Days with text: 5, from " + ShortDate(2023, 2, 3) + " to " + ShortDate(2024, 12, 31) + ".\n\n"
              "Days that already have text in this diary: 1. Where such a day differs, it keeps both texts: the "
              "imported one follows a line that names its source. Nothing in this diary is replaced.");
    ASSERT_TRUE(dialog.ImportButton().isEnabled());
    // A source typed but not yet read is not what Import would take.
    QTest::keyClick(&dialog.SourceEdit(), Qt::Key_X);
    EXPECT_FALSE(dialog.ImportButton().isEnabled());
    // Backspace brings back exactly the text that was read, and Import comes on again without
    // another reading.
    QTest::keyClick(&dialog.SourceEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(dialog.ImportButton().isEnabled());
    dialog.ImportButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QString::fromStdU16String(dialog.SourceLabel()), "RedNotebook (written-by-rednotebook)");
    const auto imported = dialog.TakeImported();
    ASSERT_NE(imported, nullptr);
    // The five days arrive in a diary of their own; the open one still has its single page
    // afterwards.
    EXPECT_EQ(imported->PageCount(), 5);
    EXPECT_EQ(diary->PageCount(), 1) << "the open diary is only looked at";
}

TEST(ImportDialog, NotesWhatWasLeftOutOrMoved) {
    auto diary = MakeModel();
    CImportDialog dialog(*diary, DesktopImportOptions());
    ASSERT_TRUE(ReadFrom(dialog, ImportFormat::Lifeograph, DataPath("lifeograph/written-by-lifeograph.diary")));
    const QString text = dialog.PreviewText().text();
    // The comparison stops after the first date; the notes further on are looked for one by one.
    EXPECT_TRUE(text.startsWith("Days with text: 3, from " + ShortDate(2023, 11, 14))) << text.toStdString();
    EXPECT_TRUE(text.contains("None of these days has text in this diary yet.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Entries without a date, put on the day they were written: 1.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Entries in Lifeograph's trash, left out: 1.")) << text.toStdString();
}

TEST(ImportDialog, NamesWhatCannotBeImportedAndKeepsImportOff) {
    auto diary = MakeModel();
    CImportDialog dialog(*diary, DesktopImportOptions());
    ASSERT_TRUE(ReadFrom(dialog, ImportFormat::Lifeograph, DataPath("lifeograph/encrypted.diary")));
    EXPECT_TRUE(dialog.PreviewText().text().startsWith(
        "Nothing can be imported from here:\nencrypted.diary, line 3: this Lifeograph diary is encrypted"))
        << dialog.PreviewText().text().toStdString();
    EXPECT_FALSE(dialog.ImportButton().isEnabled());

    // Another format for the same file reads it again, as that format.
    dialog.FormatList().setCurrentIndex(IndexOf(ImportFormat::DayOne));
    // Nothing here calls ReadSource(): changing the format must start the new reading by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsReading(); }, 20000));
    EXPECT_TRUE(dialog.PreviewText().text().contains("the text is not valid UTF-8"))
        << dialog.PreviewText().text().toStdString();
}

TEST(ImportDialog, LongReadingShowsProgressAndStopsAtCancel) {
    const TempDir dir;
    {
        // The inner block closes the stream, so the whole file is on disk before the dialog starts
        // to read it.
        std::ofstream out(dir.File("big.md"), std::ios::binary);
        out << "# Diary\n\n";
        const std::string paragraph(1000, 'x');
        // 9000 days of 12 paragraphs with 1000 characters each make about 108 million characters,
        // enough for the reading to last until the progress bar shows and Cancel can be pressed.
        for (int day = 0; day < 9000; ++day) {
            out << "## " << FormatDayDate(MakeDayDate(1990, 1, 1) + Poco::Timespan(day, 0, 0, 0, 0)) << "\n\n";
            for (int p = 0; p < 12; ++p) out << paragraph << "\n\n";
        }
    }
    auto diary = MakeModel();
    CImportDialog dialog(*diary, DesktopImportOptions());
    dialog.show();
    dialog.FormatList().setCurrentIndex(IndexOf(ImportFormat::DatedFiles));
    dialog.SourceEdit().setText(QString::fromStdString(dir.File("big.md")));
    dialog.ReadSource();
    ASSERT_TRUE(dialog.IsReading());
    // Progress() is tested for null first, as there may be no progress dialog yet when the waiting
    // begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Progress() && dialog.Progress()->isVisible(); }, 5000))
        << "a reading that takes a while shows its progress";
    EXPECT_EQ(dialog.Progress()->labelText(), "Reading big.md...");
    // QProgressDialog has no getter for its Cancel button, so it is looked up among the children.
    QPushButton* cancel = dialog.Progress()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    // Cancel is seen between steps of the reading; a step over 100 MB takes long under the sanitizers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsReading(); }, 30000));
    EXPECT_EQ(dialog.PreviewText().text(), "Reading was cancelled. Nothing was imported.");
    EXPECT_FALSE(dialog.ImportButton().isEnabled());
    // A cancelled reading must hand over nothing, not the days it had got through.
    EXPECT_EQ(dialog.TakeImported(), nullptr);
}

TEST(ImportDialog, CloseWhileReadingEndsTheReading) {
    auto diary = MakeModel();
    auto dialog = std::make_unique<CImportDialog>(*diary, DesktopImportOptions());
    dialog->FormatList().setCurrentIndex(IndexOf(ImportFormat::RedNotebook));
    dialog->SourceEdit().setText(QString::fromStdString(DataPath("rednotebook/written-by-rednotebook")));
    dialog->ReadSource();
    // No events run between the start and this call, and IsReading() is checked straight after it,
    // so reject() itself has to end the reading before it returns.
    dialog->reject();
    EXPECT_FALSE(dialog->IsReading());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Destroying the dialog here, inside the test, shows that it can go straight after an
    // interrupted reading.
    dialog.reset();
}

TEST(DesktopImportOptions, DayOneTimesFallOnTheirZonesDays) {
    const ImportOptions options = DesktopImportOptions();
    ASSERT_TRUE(options.localDate);
    // This is 22:30 UTC on 14 July 2023. Sydney is ten hours ahead in July, so it is 08:30 on the
    // 15th there; Honolulu is ten hours behind, so it is 12:30 on the 14th.
    const std::int64_t lateOnTheFourteenthUtc = MakeDayDate(2023, 7, 14).epochTime() + 22 * 3600 + 30 * 60;
    const std::optional<CalendarDate> sydney = options.localDate(lateOnTheFourteenthUtc, "Australia/Sydney");
    ASSERT_TRUE(sydney);
    EXPECT_EQ(sydney->day, 15);
    const std::optional<CalendarDate> honolulu = options.localDate(lateOnTheFourteenthUtc, "Pacific/Honolulu");
    ASSERT_TRUE(honolulu);
    EXPECT_EQ(honolulu->day, 14);
    EXPECT_TRUE(options.localDate(lateOnTheFourteenthUtc, "No/Such_Zone")) << "an unknown zone is this computer's";
}

}  // namespace
}  // namespace veldrin::test
