/*
 * Checks the conversion from dialog units to pixels and then the About box that is laid out with
 * it. The expected positions are computed by the same conversion functions from the dialog's own
 * font, so they hold for whatever font the platform supplies; the conversion itself is pinned down
 * first with fixed numbers. The remaining tests run the box modally to see which result each way
 * of closing it gives, and show it over an owner window to check where it appears.
 */
#include "frame/CAboutDlg.h"
#include "frame/ColouredControls.h"
#include "frame/DialogUnits.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace veldrin::test {
namespace {

TEST(DialogUnits, QuarterCharacterAcrossAndEighthHeightDown) {
    const DialogBaseUnits units{7, 16};
    EXPECT_EQ(DialogUnitsToPixelsX(units, 4), 7);
    EXPECT_EQ(DialogUnitsToPixelsX(units, 170), 298);  // 297.5 rounds up
    EXPECT_EQ(DialogUnitsToPixelsY(units, 8), 16);
    EXPECT_EQ(DialogUnitsToPixelsY(units, 14), 28);
    // Across, 60 * 7 / 4 = 105 and 50 * 7 / 4 = 87.5, rounded up to 88; down, 150 * 16 / 8 = 300
    // and 14 * 16 / 8 = 28.
    EXPECT_EQ(DialogUnitsToPixels(units, QRect(60, 150, 50, 14)), QRect(105, 300, 88, 28));
}

TEST(AboutBox, NamesTheProgramAndItsVersionOnWhite) {
    CAboutDlg about;
    const DialogBaseUnits units = DialogBaseUnitsOf(about.font());

    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(DialogUnitsToPixelsX(units, 170), DialogUnitsToPixelsY(units, 180)));
    EXPECT_EQ(about.TextLabel().text(), "Veldrin\nversion 1.0");
    EXPECT_TRUE(about.TextLabel().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(about.TextLabel().geometry(), DialogUnitsToPixels(units, QRect(25, 60, 120, 60)));
    EXPECT_EQ(about.OkButton().text(), "OK");
    EXPECT_TRUE(about.OkButton().isDefault());
    EXPECT_EQ(about.OkButton().geometry(), DialogUnitsToPixels(units, QRect(60, 150, 50, 14)));

    const QPixmap icon = about.IconLabel().pixmap();
    ASSERT_FALSE(icon.isNull());
    // The size is compared independently of the device pixel ratio, so a denser pixmap on a
    // high-resolution screen passes too.
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(about.IconLabel().geometry(),
              QRect(DialogUnitsToPixelsX(units, 75), DialogUnitsToPixelsY(units, 26), 32, 32));

    about.show();
    const QImage picture = about.grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(about.TextLabel().geometry().bottomLeft()), QColor(Qt::white));
}

TEST(AboutBox, EndsWithOkEscapeOrTheCloseBox) {
    struct Case {
        const char* name;
        std::function<void(CAboutDlg&)> end;
        int result;
    };
    const std::vector<Case> cases = {
        {"OK", [](CAboutDlg& about) { QTest::mouseClick(&about.OkButton(), Qt::LeftButton); }, QDialog::Accepted},
        {"Enter", [](CAboutDlg& about) { QTest::keyClick(&about, Qt::Key_Return); }, QDialog::Accepted},
        {"Esc", [](CAboutDlg& about) { QTest::keyClick(&about, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box", [](CAboutDlg& about) { about.close(); }, QDialog::Rejected}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDlg about;
        // exec() blocks until the dialog ends, so the action is queued beforehand and runs once
        // the dialog's event loop has started. An action that failed to close the box would leave
        // the test waiting.
        QTimer::singleShot(0, &about, [&] { c.end(about); });
        EXPECT_EQ(about.exec(), c.result);
    }
}

TEST(AboutBox, CentredOnItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CAboutDlg about(&owner);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // Frame geometry includes the title bar and borders, which is why both windows must be exposed
    // first. Two pixels of slack absorb rounding when sizes are halved.
    const QPoint offset = about.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

}  // namespace
}  // namespace veldrin::test
