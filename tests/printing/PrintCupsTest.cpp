// Printing as a user with a CUPS printer does: the real print dialog over a scheduler of the test's own
// with a cups-pdf queue, checked in the files written ("Print to File (PDF)") and in the PDF that CUPS
// makes of each job.
#include "PdfReader.h"
#include "PrintFixture.h"
#include "PrivateCups.h"
#include "printing/CDiaryPrintDialogEx.h"
#include "printing/FramePrinting.h"
#include "printing/PrinterState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTransform>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace veldrin::test {
namespace {

using SheetsOfLines = std::vector<std::vector<std::string>>;

// Runs steps on the modal dialogs in turn as each opens. A message box, which nobody expects, is noted
// and closed, and so is a dialog that stays open after its step, so that a test fails instead of
// hanging.
class ModalScript {
public:
    explicit ModalScript(std::vector<std::function<void(QDialog&)>> steps) : steps_(std::move(steps)) { Next(); }

    const QString& UnexpectedMessage() const { return message_; }
    bool Done() const { return next_ == steps_.size(); }

private:
    void Next() {
        QTimer::singleShot(50, &alive_, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return Next();
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                message_ += box->text() + QLatin1Char('\n');
                box->reject();
                return Next();
            }
            Next();  // first: a step may open a dialog that runs until the next step closes it
            if (dialog == last_) {
                if (++ticks_ < kPatience) return;
                message_ += QStringLiteral("a dialog stayed open: ") + dialog->windowTitle();
                dialog->reject();
                return;
            }
            last_ = dialog;
            ticks_ = 0;
            if (next_ < steps_.size()) steps_[next_++](*dialog);
            else dialog->reject();
        });
    }

    std::vector<std::function<void(QDialog&)>> steps_;
    static constexpr int kPatience = 200;  // ticks of 50 ms

    QObject alive_;  // the timers end with the script
    std::size_t next_ = 0;
    QDialog* last_ = nullptr;
    int ticks_ = 0;
    QString message_;
};

// The lines printed without the day headers, which are in the user's date format.
std::vector<std::string> TextLines(const SheetsOfLines& sheets) {
    std::vector<std::string> lines;
    for (const auto& sheet : sheets)
        for (std::size_t i = 0; i < sheet.size(); ++i)
            if (i % 2 == 1) lines.push_back(sheet[i]);
    return lines;
}

QComboBox& PrinterList(QDialog& dialog) { return *dialog.findChild<QComboBox*>(QStringLiteral("printers")); }
QLineEdit& OutputFile(QDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("filename")); }

void ChoosePrintToFile(QDialog& dialog) {
    QComboBox& printers = PrinterList(dialog);
    printers.setCurrentIndex(printers.count() - 1);
}

void ClickPrint(QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

class CupsPrinting : public PrintFixture {
protected:
    void SetUp() override {
        if (!cups.Running()) GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.Why();
        running_ = true;
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), QString::fromLatin1(PrivateCups::kQueue))
            << "Qt does not see the test's scheduler";
        const std::string documents = dir.File("Documents");
        QDir().mkpath(QString::fromStdString(documents));
        QDir().mkpath(QString::fromStdString(dir.File("config")));
        std::ofstream(dir.File("config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"" << documents << "\"\n";
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.File("config")));
    }

    void TearDown() override {
        if (running_) qputenv("XDG_CONFIG_HOME", previousConfig_);
    }

    void NameDiary(const std::string& path) { current.model->SetFileName(QString::fromStdString(path).toStdU16String()); }

    // Runs the print flow with the real dialog and the steps given for it and the dialogs it opens.
    bool PrintThrough(std::vector<std::function<void(QDialog&)>> steps) {
        ModalScript script(std::move(steps));
        const bool printed = printing.Print(nullptr, current);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.UnexpectedMessage().toStdString(), "");
        return printed;
    }

    PrivateCups& cups = TheCups();
    FramePrinting printing;

private:
    bool running_ = false;
    QByteArray previousConfig_;
};

// ---------------------------------------------------------------- printing to a file

struct ProposalCase {
    const char* name;
    const char* diary;     // under the test's folder; empty for a diary never saved
    const char* proposed;  // under the test's folder
    friend void PrintTo(const ProposalCase& c, std::ostream* out) { *out << c.name; }
};

class PrintToFileProposal : public CupsPrinting, public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(PrintToFileProposal, IsAPdfNamedAfterTheDiaryInAnExistingFolder) {
    QDir().mkpath(QString::fromStdString(dir.File("diaries")));
    if (*GetParam().diary != '\0') NameDiary(dir.File(GetParam().diary));
    AddDay(1, {"one"});
    QString proposed;
    PrintThrough({[&](QDialog& dialog) {
        EXPECT_EQ(PrinterList(dialog).currentText().toStdString(), PrivateCups::kQueue);
        ChoosePrintToFile(dialog);
        proposed = OutputFile(dialog).text();
        dialog.reject();
    }});
    EXPECT_EQ(proposed.toStdString(), dir.File(GetParam().proposed));
}

INSTANTIATE_TEST_SUITE_P(
    Diaries, PrintToFileProposal,
    ::testing::Values(ProposalCase{"Saved", "diaries/Travel notes.dry", "diaries/Travel notes.pdf"},
                      ProposalCase{"FolderGone", "gone/Travel notes.dry", "Documents/Travel notes.pdf"},
                      ProposalCase{"NeverSaved", "", "Documents/New Diary.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsPrinting, PrintToFileWritesTheProposedFile) {
    QDir().mkpath(QString::fromStdString(dir.File("diaries")));
    NameDiary(dir.File("diaries/Travel notes.dry"));
    AddDay(1, {"one"});
    AddDay(2, {"two"});
    EXPECT_TRUE(PrintThrough({[](QDialog& dialog) {
        ChoosePrintToFile(dialog);
        ClickPrint(dialog);
    }}));
    const QString pdf = QString::fromStdString(dir.File("diaries/Travel notes.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(TextLines(PdfSheetLines(pdf)), (std::vector<std::string>{"one", "two"}));
}

// ---------------------------------------------------------------- orientation

void ClickProperties(QDialog& dialog) {
    // The properties open in a dialog of their own: clicked from the event loop, not inside this step.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click(); });
}

std::function<void(QDialog&)> ChooseOrientation(const char* name, bool confirm = true) {
    return [name, confirm](QDialog& properties) {
        auto* button = properties.findChild<QRadioButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        button->click();
        if (confirm) properties.accept();
        else properties.reject();
    };
}

// Where a sheet has ink, in points; a landscape sheet that CUPS put on portrait paper (as it does for
// every landscape page: paper comes portrait) is turned back first.
QRect InkBox(const QImage& sheet, bool landscape) {
    QImage image = sheet.convertToFormat(QImage::Format_RGB32);
    if (landscape && image.height() > image.width()) image = image.transformed(QTransform().rotate(90));
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

std::vector<QRect> InkBoxes(const QString& pdf, bool landscape) {
    std::vector<QRect> boxes;
    for (const QImage& sheet : PdfSheets(pdf)) boxes.push_back(InkBox(sheet, landscape));
    return boxes;
}

struct OrientationCase {
    const char* name;
    QPageLayout::Orientation orientation;  // the one the dialog ends with
    const char* button;
    const char* cancelledAfterwards;  // chosen in the properties opened again, then cancelled; or null
    friend void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }
};

class CupsOrientation : public CupsPrinting, public ::testing::WithParamInterface<OrientationCase> {
protected:
    CupsOrientation() {
        // Lines that wrap at a portrait sheet's width and not at a landscape one's, and more days than
        // a landscape sheet holds.
        const std::string words = "Alpha bravo charlie delta echo foxtrot golf hotel india juliett kilo lima mike";
        for (int day = 1; day <= 24; ++day) AddDay(day, {words + " " + words.substr(0, 40)});
    }

    // The same print on Qt's own PDF printer, laid out for the orientation.
    std::vector<QRect> ReferenceInk(QPageLayout::Orientation orientation) {
        printer.setPageSize(printing.State().Printer().pageLayout().pageSize());
        printer.setPageOrientation(orientation);
        EXPECT_TRUE(Print(PrintChoices{}, printing.State().JobMargins()));
        return InkBoxes(Pdf(), orientation == QPageLayout::Landscape);
    }
};

// CUPS's own PDF holds the text as bitmap glyphs that cannot be read back as text: the sheets are
// compared by where their ink lies, with a point of tolerance for the glyphs' rounding.

TEST_P(CupsOrientation, ThePagesAreLaidOutForTheOrientationChosenUnderProperties) {
    printing.State().SetPrintDefaults();
    const std::vector<QRect> expected = ReferenceInk(GetParam().orientation);
    std::vector<std::function<void(QDialog&)>> steps = {ClickProperties, ChooseOrientation(GetParam().button)};
    if (GetParam().cancelledAfterwards != nullptr) {
        steps.push_back(ClickProperties);
        steps.push_back(ChooseOrientation(GetParam().cancelledAfterwards, false));
    }
    steps.push_back(ClickPrint);
    ASSERT_TRUE(PrintThrough(std::move(steps)));
    const QString job = cups.WaitForNextJob();
    ASSERT_FALSE(job.isEmpty()) << cups.Log();
    const std::vector<QRect> printed = InkBoxes(job, GetParam().orientation == QPageLayout::Landscape);
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t sheet = 0; sheet < printed.size(); ++sheet) {
        const QRect& a = printed[sheet];
        const QRect& b = expected[sheet];
        EXPECT_TRUE(std::abs(a.left() - b.left()) <= 2 && std::abs(a.top() - b.top()) <= 2 &&
                    std::abs(a.right() - b.right()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 2)
            << "sheet " << sheet << ": ink at " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
            << ", laid out for " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, CupsOrientation,
                         ::testing::Values(OrientationCase{"Portrait", QPageLayout::Portrait, "portrait", nullptr},
                                           OrientationCase{"Landscape", QPageLayout::Landscape, "landscape", nullptr},
                                           OrientationCase{"LandscapeKeptWhenPortraitIsCancelled",
                                                           QPageLayout::Landscape, "landscape", "portrait"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veldrin::test
