// The light page as it always looked: a diary with every theme colour, a selection and an empty
// themed line, drawn by the real view, is the same picture pixel for pixel as the one kept beside
// this test. VELDRIN_RECORD_GOLDEN=<folder> writes the picture there instead.
#include "ViewTestHost.h"

#include <QDir>
#include <QImage>

namespace veldrin::test {
namespace {

constexpr char kGolden[] = "light-page.png";

std::vector<DiaryPage> EveryColour() {
    std::vector<int> themes;
    for (int theme = 0; theme < 8; ++theme) themes.insert(themes.end(), 3, theme);
    return {Page(2026, 3, 1, {ThemedRow("aaabbbcccdddeeefffggghhh\r", themes), Row("Selected words here.\r"),
                              Row("\r", 4)}),
            Page(2026, 3, 2, {Row("The second day, last run on grey.\r", 1)})};
}

class LightPage : public DiaryViewFixture {};

TEST_F(LightPage, IsUnchangedPixelForPixel) {
    Open(EveryColour());
    DiaryModel& model = host->Model();
    for (int id = 3; id < 8; ++id) model.keyGroups[id] = KeyGroup{id, u"Theme", id};
    State().selectionActive = true;
    State().selectionStart = {0, 1, 0};
    State().selectionEnd = {0, 1, 8};
    State().caret = {0, 1, 8};
    View().ForceRecalcView();
    View().Refresh();
    host->Settle();
    const QImage picture = View().Picture().convertToFormat(QImage::Format_RGB32);

    const QByteArray record = qgetenv("VELDRIN_RECORD_GOLDEN");
    if (!record.isEmpty()) {
        ASSERT_TRUE(picture.save(QDir(QString::fromLocal8Bit(record)).filePath(kGolden)));
        GTEST_SKIP() << "recorded " << kGolden;
    }
    const QImage golden = QImage(QStringLiteral(VELDRIN_GOLDEN_DIR "/") + kGolden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no " << kGolden;
    ASSERT_EQ(picture.size(), golden.size());
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) differing += picture.pixel(x, y) != golden.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace veldrin::test
