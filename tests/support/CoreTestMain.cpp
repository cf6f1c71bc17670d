// Entry point of the core test binaries: English texts and the SQLite connector, whatever the machine.
#include "text/ResourceString.h"
#include "storage/DiaryFileStorage.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    veldrin::SetUiLanguage(veldrin::Language::English);
    veldrin::RegisterSqliteConnector();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
