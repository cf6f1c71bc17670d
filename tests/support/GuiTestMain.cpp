// Entry point of the GUI test binaries: a QApplication on Qt's offscreen platform unless another one is
// asked for, English texts, the SQLite connector and recovery and backup folders of their own, whatever the
// machine.
#include "TempDir.h"
#include "text/ResourceString.h"
#include "storage/DiaryFileStorage.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const veldrin::test::IsolatedUserFolders userFolders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    veldrin::SetUiLanguage(veldrin::Language::English);
    veldrin::RegisterSqliteConnector();
    return RUN_ALL_TESTS();
}
