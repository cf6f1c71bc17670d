// Small builders for diaries in tests: rows and pages from plain text with theme ids.
#pragma once

#include "model/DiaryModel.h"
#include "text/Utf.h"

#include <memory>
#include <string>
#include <vector>

namespace veldrin::test {

// A storage that keeps nothing: for models that never touch a file.
class NullStorage : public DiaryStorage {
public:
    bool Save(DiaryModel&, bool) override { return true; }
    bool Load(DiaryModel&) override { return true; }
    bool Close() override { return true; }
    bool Lock(DiaryModel&) override { return true; }
    bool Unlock() override { return false; }
    bool IsLocked() const override { return false; }
};

inline std::unique_ptr<DiaryModel> MakeModel() {
    auto model = std::make_unique<DiaryModel>(std::make_unique<NullStorage>());
    model->Reset(false, true);
    return model;
}

// A row from UTF-8 text where "\r" ends a paragraph; every character on theme.
inline DiaryRow Row(const std::string& utf8, int theme = 0) {
    DiaryRow row;
    row.SetText(Utf8ToUtf16(utf8));
    row.SetKeyIds(0, -1, theme);
    return row;
}

// The one-line paragraph "r<index>", as the fixtures number the lines of a day. Built by appending:
// GCC 12 reports a false -Wrestrict for a literal prepended to a temporary string in optimised builds.
inline DiaryRow NumberedRow(int index) {
    std::string text = "r";
    text += std::to_string(index);
    text += '\r';
    return Row(text);
}

// A row whose characters carry the given theme ids one by one.
inline DiaryRow ThemedRow(const std::string& utf8, const std::vector<int>& themes) {
    DiaryRow row = Row(utf8);
    for (std::size_t i = 0; i < themes.size(); ++i) row.SetKeyId(static_cast<int>(i), themes[i]);
    return row;
}

inline DiaryPage Page(int year, int month, int day, std::vector<DiaryRow> rows) {
    DiaryPage page(MakeDayDate(year, month, day));
    page.rows = std::move(rows);
    return page;
}

inline std::string Text(const DiaryRow& row) { return Utf16ToUtf8(row.Text()); }

// Every row of a page joined with "|" between rows, so tests can compare the row structure at a glance.
inline std::string Rows(const DiaryPage& page) {
    std::string joined;
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        if (i > 0) joined += "|";
        joined += Text(page.rows[i]);
    }
    return joined;
}

inline std::vector<int> KeyIds(const DiaryRow& row) { return row.KeyIds(); }

}  // namespace veldrin::test
