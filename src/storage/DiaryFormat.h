// The .dry format: an SQLite database with the tables Diary, KeyGroups and DiaryInfo.
#pragma once

#include "model/DiaryPage.h"

#include <string>
#include <vector>

namespace veldrin::format {

inline constexpr const char* kCreateDiary =
    "CREATE TABLE IF NOT EXISTS Diary (curday VARCHAR(10), code INTEGER, strdata VARCHAR(255), keyid INTEGER, "
    "PRIMARY KEY(curday ASC, code ASC))";
inline constexpr const char* kCreateKeyGroups =
    "CREATE TABLE IF NOT EXISTS KeyGroups (keyid INTEGER, name VARCHAR(255), color INTEGER, PRIMARY KEY(keyid ASC))";
inline constexpr const char* kCreateDiaryInfo =
    "CREATE TABLE IF NOT EXISTS DiaryInfo (keyid VARCHAR(20), strval VARCHAR(255), PRIMARY KEY(keyid ASC))";

inline constexpr const char* kSelectDays = "SELECT curday, code, strdata, keyid FROM Diary ORDER BY curday, code";
// The days by the text of their keys, whatever their storage type: SQLite orders a key stored as a BLOB
// after all text, so that a day could come twice or out of order. Runs of one date follow in code order,
// a text key's run before another key's run of the same code.
inline constexpr const char* kSelectDaysByText =
    "SELECT CAST(curday AS TEXT), code, strdata, keyid FROM Diary "
    "ORDER BY CAST(curday AS TEXT), code, typeof(curday) = 'text' DESC";
// A load in two parts: the diary's first key, its keys from the last one backwards, and the days from
// and before a key.
inline constexpr const char* kSelectFirstDayKey = "SELECT curday FROM Diary ORDER BY curday LIMIT 1";
inline constexpr const char* kSelectDayKeysBackwards = "SELECT curday FROM Diary ORDER BY curday DESC";
inline constexpr const char* kSelectDaysFrom =
    "SELECT curday, code, strdata, keyid FROM Diary WHERE curday >= ?1 ORDER BY curday, code";
inline constexpr const char* kSelectDaysBefore =
    "SELECT curday, code, strdata, keyid FROM Diary WHERE curday < ?1 ORDER BY curday, code";
inline constexpr const char* kSelectThemes = "SELECT keyid, name, color FROM KeyGroups ORDER BY keyid";
inline constexpr const char* kSelectInfo = "SELECT strval FROM DiaryInfo WHERE keyid = :keyid";
inline constexpr const char* kDeleteDay = "DELETE FROM Diary WHERE curday = :curday";
inline constexpr const char* kInsertRun =
    "INSERT INTO Diary (curday, code, strdata, keyid) VALUES(:curday, :code, :strdata, :keyid)";
inline constexpr const char* kDeleteThemes = "DELETE FROM KeyGroups";
inline constexpr const char* kInsertTheme = "INSERT INTO KeyGroups (keyid, name, color) VALUES(:keyid, :name, :color)";
inline constexpr const char* kDeleteInfo = "DELETE FROM DiaryInfo WHERE keyid = :keyid";
inline constexpr const char* kInsertInfo = "INSERT INTO DiaryInfo (keyid, strval) VALUES(:keyid, :strval)";

inline constexpr const char* kVersionKey = "diaryver";
inline constexpr const char* kPasswordKey = "passprot";
inline constexpr const char* kVersionValue = "1";
inline constexpr int kFormatVersion = 1;

// Rows of the Diary table, column by column, as bound to the insert statement.
struct RunRows {
    std::vector<std::string> curday;
    std::vector<int> code;
    std::vector<std::string> strdata;
    std::vector<int> keyid;

    std::size_t size() const { return code.size(); }
};

// Appends the runs of a page: paragraph by paragraph, one run per maximal stretch of one theme,
// codes 1, 2, ... for the day. An empty page gives none.
void AppendPageRuns(const DiaryPage& page, RunRows& runs);

// Decimal value of the leading digits; 0 when the text does not start with a number.
int ParseInfoNumber(const std::string& text);

}  // namespace veldrin::format
