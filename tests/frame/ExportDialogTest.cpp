// The "Export" dialog as a real widget: its choices start from the request, the dates are only open for a
// range, the analysis view only while it is shown, and OK writes the choice back.
#include "../model/ModelTestUtil.h"
#include "frame/CExportDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Fixed dates and the HTML format give the tests known values, so that anything a dialog writes
// back, or must not write back, can be told apart.
ExportRequest Request(ExportRequest::Scope scope, bool analysisShown) {
    ExportRequest request;
    request.scope = scope;
    request.analysisShown = analysisShown;
    request.from = MakeDayDate(2024, 3, 1);
    request.to = MakeDayDate(2024, 3, 9);
    request.format = ExportFormat::Html;
    return request;
}

TEST(ExportDialog, StartsFromTheRequest) {
    auto diary = MakeModel();
    ExportRequest request = Request(ExportRequest::Scope::WholeDiary, false);
    // The dialog writes its choice into this request on OK, so the request has to outlive it.
    CExportDialog dialog(request, *diary);
    EXPECT_EQ(dialog.windowTitle(), "Export");
    EXPECT_TRUE(dialog.WholeDiaryChoice().isChecked());
    EXPECT_FALSE(dialog.AnalysisChoice().isEnabled()) << "no analysis is shown";
    EXPECT_FALSE(dialog.FromPicker().isEnabled());
    EXPECT_FALSE(dialog.ToPicker().isEnabled());
    // The dates are filled in although they are disabled, so a switch to a range starts from the
    // request's days.
    EXPECT_EQ(dialog.FromPicker().date(), QDate(2024, 3, 1));
    EXPECT_EQ(dialog.ToPicker().date(), QDate(2024, 3, 9));
    EXPECT_EQ(dialog.FormatList().count(), 3);
    EXPECT_EQ(dialog.FormatList().currentText(), "HTML page (*.html)");
    EXPECT_TRUE(dialog.OkButton().isDefault());

    ExportRequest analysis = Request(ExportRequest::Scope::AnalysisView, true);
    CExportDialog withAnalysis(analysis, *diary);
    // analysisShown opens the choice, and the scope in the request selects it.
    EXPECT_TRUE(withAnalysis.AnalysisChoice().isEnabled());
    EXPECT_TRUE(withAnalysis.AnalysisChoice().isChecked());
}

TEST(ExportDialog, ARangeOpensTheDatesAndOkWritesTheChoice) {
    auto diary = MakeModel();
    ExportRequest request = Request(ExportRequest::Scope::WholeDiary, false);
    CExportDialog dialog(request, *diary);
    // click behaves like the user's click and sends the signals that enable the dates.
    dialog.DateRangeChoice().click();
    EXPECT_TRUE(dialog.FromPicker().isEnabled());
    EXPECT_TRUE(dialog.ToPicker().isEnabled());
    dialog.FromPicker().setDate(QDate(2024, 3, 4));
    dialog.FormatList().setCurrentIndex(0);
    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.scope, ExportRequest::Scope::DateRange);
    EXPECT_EQ(request.from, MakeDayDate(2024, 3, 4));
    // Only the first date was changed; the end of the range comes back as it went in.
    EXPECT_EQ(request.to, MakeDayDate(2024, 3, 9));
    EXPECT_EQ(request.format, ExportFormat::Markdown);
}

// The choices live in the widgets until OK. After a changed scope and format, reject leaves
// WholeDiary and Html in the request.
TEST(ExportDialog, CancelLeavesTheRequestAlone) {
    auto diary = MakeModel();
    ExportRequest request = Request(ExportRequest::Scope::WholeDiary, false);
    CExportDialog dialog(request, *diary);
    dialog.DateRangeChoice().click();
    dialog.FormatList().setCurrentIndex(2);
    dialog.reject();
    EXPECT_EQ(request.scope, ExportRequest::Scope::WholeDiary);
    EXPECT_EQ(request.format, ExportFormat::Html);
}

}  // namespace
}  // namespace veldrin::test
