// Direct access to a .dry file for tests: run SQL with the sqlite3 tool or the C API and read rows back.
#pragma once

#include <string>
#include <vector>

namespace veldrin::test {

using SqlRows = std::vector<std::vector<std::string>>;

// Every row of a query, NULL as "<null>"; fails the current test on an SQL error.
SqlRows QueryRows(const std::string& path, const std::string& sql);
// Executes statements through the C API; fails the current test on error.
void ExecuteSql(const std::string& path, const std::string& sql);
// Feeds SQL to the sqlite3 command-line tool, as a user or another program would.
void RunSqliteTool(const std::string& path, const std::string& sql);

std::string ReadFileBytes(const std::string& path);
// Writes bytes as the whole file at path; false when that failed.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace veldrin::test
