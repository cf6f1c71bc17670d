// One reader per source format. Each fills session.diary and throws ImportFailure (naming the file and
// line) or ImportCancelled; none changes anything on disk.
#pragma once

#include <memory>
#include <string>

namespace veldrin {

class DiaryModel;
struct ImportSession;

// RedNotebook's data folder (or the folder holding it as "data"): one YAML file per month, YYYY-MM.txt.
// Categories and hashtags become themes; category entries are added below the day's text.
void ReadRedNotebook(const std::string& folder, ImportSession& session);

// A Lifeograph diary in its plain-text form (file version 2000, which Lifeograph 2 writes).
void ReadLifeograph(const std::string& file, ImportSession& session);

// Day One's JSON export: a journal's .json, or the zip that holds one or more.
void ReadDayOne(const std::string& file, ImportSession& session);

// A folder of files named by date (YYYY-MM-DD.md or .txt, YYYY/MM/DD.txt as Zim keeps a journal), or one
// Markdown file with a heading per day, as File > Export writes it.
void ReadDatedFiles(const std::string& path, ImportSession& session);

// Another diary file, read without taking its lock: the diary itself, not a builder's.
std::unique_ptr<DiaryModel> ReadVeldrinDiary(const std::string& file, ImportSession& session);

}  // namespace veldrin
