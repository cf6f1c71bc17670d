/*
 * Gives the storage tests a way to a database file that bypasses the diary code: SQL through the C
 * API or the command-line tool, plus whole-file bytes and folder listings. Each SQL helper opens
 * and closes its own connection or process, so no state carries over between calls, and failures
 * are reported to the running test.
 */
#include "SqliteFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace veldrin::test {

SqlRows QueryRows(const std::string& path, const std::string& sql) {
    SqlRows rows;
    sqlite3* db = nullptr;
    // Read-only mode makes a missing file an error instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        // A failed open can still hand back a handle that must be closed, and closing null does
        // nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                // Copied at once, because SQLite's text pointer is valid only until the next step.
                row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void ExecuteSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

void RunSqliteTool(const std::string& path, const std::string& sql) {
    // With -bail the tool stops at the first error and exits with a nonzero code, which pclose
    // returns.
    const std::string command = "sqlite3 -bail '" + path + "'";
    FILE* tool = popen(command.c_str(), "w");
    ASSERT_NE(tool, nullptr) << "sqlite3 command-line tool missing";
    std::fputs(sql.c_str(), tool);
    EXPECT_EQ(pclose(tool), 0) << sql;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Flushing first brings out write errors that buffering would hide.
    return static_cast<bool>(file.flush());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace veldrin::test
