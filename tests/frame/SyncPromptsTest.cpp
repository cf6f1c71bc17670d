// The prompts of a diary kept on several computers as real widgets: the question about a file changed
// on disk, the conflict copy question and the list of days with both versions.
#include "frame/CBothVersionsList.h"
#include "frame/QtPrompts.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

// Drives QtPrompts through real Qt widgets and checks the wording, the buttons and the answer each
// one gives. The two questions block until answered, so Answer must be called first: it queues a
// callback that runs inside the box's own event loop, copies what the box shows into a BoxSeen and
// presses a button. The list of days does not block, so its test finds it under the frame and
// works it directly.
QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// Copied while the box is open, so the checks can run after the prompt has returned. defaultButton
// and escapeButton stay empty when the box has none set.
struct BoxSeen {
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};

// Answers the next message box by the button with that text, or by Escape when the text is empty.
void Answer(BoxSeen& seen, const QString& buttonText) {
    // The zero timer fires once the box's event loop runs, so it must be queued before the prompt
    // opens. buttonText is captured by value because the caller's string may be gone by then; seen
    // is held by reference and has to outlive the box.
    QTimer::singleShot(0, [&seen, buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        if (buttonText.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == buttonText) return button->click();
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        // Closes the box even though no button matched; otherwise the prompt would go on waiting
        // and the test would hang.
        box->reject();
    });
}

class SyncPrompts : public ::testing::Test {
protected:
    QWidget frame;
    // Takes the frame's address, so the frame is declared first and destroyed last.
    QtPrompts prompts{&frame};
};

TEST_F(SyncPrompts, ChangedOnDiskOffersFourAnswersWithMergeFirst) {
    // The last row's 0 stands for no button: Answer gets an empty text and presses Escape, which
    // must give the same answer as Cancel.
    const std::pair<int, ChangedOnDiskAnswer> cases[] = {{strings::kMergeButton, ChangedOnDiskAnswer::Merge},
                                                         {strings::kSaveAsButton, ChangedOnDiskAnswer::SaveAs},
                                                         {strings::kOverwriteButton, ChangedOnDiskAnswer::Overwrite},
                                                         {strings::kCancelButton, ChangedOnDiskAnswer::Cancel},
                                                         {0, ChangedOnDiskAnswer::Cancel}};
    for (const auto& [button, expected] : cases) {
        BoxSeen seen;
        Answer(seen, button ? Text(button) : QString());
        EXPECT_EQ(prompts.AskChangedOnDisk(), expected) << button;
        EXPECT_EQ(seen.caption, Text(strings::kQuestionCaption));
        EXPECT_EQ(seen.text, Text(strings::kChangedOnDiskQuestion));
        EXPECT_EQ(seen.buttons.size(), 4);
        EXPECT_EQ(seen.defaultButton, Text(strings::kMergeButton));
        EXPECT_EQ(seen.escapeButton, Text(strings::kCancelButton));
    }
}

TEST_F(SyncPrompts, ConflictCopyQuestionNamesTheCopyAndItsTime) {
    BoxSeen seen;
    Answer(seen, Text(strings::kMergeButton));
    EXPECT_TRUE(prompts.AskMergeConflictCopy(u"journal (conflicted copy 2024-03-02 101010).dry", u"02.03.2024 10:10"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("journal (conflicted copy 2024-03-02 101010).dry (saved 02.03.2024 10:10)")))
        << seen.text.toStdString();
    EXPECT_EQ(seen.defaultButton, Text(strings::kMergeButton));
    EXPECT_EQ(seen.escapeButton, Text(strings::kNotNowButton));
    Answer(seen, QString());
    EXPECT_FALSE(prompts.AskMergeConflictCopy(u"x.dry", u"now"));
}

TEST_F(SyncPrompts, TheListOfDaysGoesToEachDayAndStaysOpen) {
    std::vector<DayDate> visited;
    const std::vector<DayDate> days = {MakeDayDate(2024, 3, 1), MakeDayDate(2024, 3, 5)};
    prompts.ShowBothVersions(days, [&](const DayDate& date) { visited.push_back(date); });
    auto* list = frame.findChild<CBothVersionsList*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    ASSERT_EQ(list->List().count(), 2);
    EXPECT_EQ(list->List().item(1)->text(), CBothVersionsList::DayText(days[1]));
    EXPECT_TRUE(list->List().item(1)->text().contains(QStringLiteral("2024")));

    list->List().setCurrentRow(1);
    list->GoToButton().click();
    list->List().setCurrentRow(0);
    QTest::keyClick(&list->List(), Qt::Key_Return);
    // The button goes to row 1 and Return to row 0, so the days arrive in the order they were
    // picked, not in list order.
    EXPECT_EQ(visited, (std::vector<DayDate>{days[1], days[0]}));
    EXPECT_TRUE(list->isVisible());

    // A later merge's list takes its place in the same window.
    prompts.ShowBothVersions({MakeDayDate(2024, 4, 9)}, [](const DayDate&) {});
    EXPECT_EQ(frame.findChildren<CBothVersionsList*>().size(), 1);
    EXPECT_EQ(list->List().count(), 1);
}

}  // namespace
}  // namespace veldrin::test
