// Entry point of the GUI test binaries: a QApplication on Qt's offscreen platform unless another one is
// asked for, English texts, the widgets' font, the SQLite connector and recovery and backup folders of their
// own, whatever the machine.
#include "TempDir.h"
#include "text/ResourceString.h"
#include "storage/DiaryFileStorage.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const veldrin::test::IsolatedUserFolders userFolders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // The desktop's sans-serif differs from machine to machine (DejaVu, Nimbus, Liberation): sizes and
    // places of widgets follow it. The tests take the one font set-up installs everywhere.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);
    veldrin::SetUiLanguage(veldrin::Language::English);
    veldrin::RegisterSqliteConnector();
    return RUN_ALL_TESTS();
}
