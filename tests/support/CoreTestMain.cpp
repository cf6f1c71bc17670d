// Entry point of the core test binaries: English texts, the SQLite connector and recovery and backup folders
// of their own, whatever the machine.
#include "TempDir.h"
#include "text/ResourceString.h"
#include "storage/DiaryFileStorage.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const veldrin::test::IsolatedUserFolders userFolders;
    veldrin::SetUiLanguage(veldrin::Language::English);
    veldrin::RegisterSqliteConnector();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
