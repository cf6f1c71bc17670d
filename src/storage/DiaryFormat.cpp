/*
 * Turns the rows of a page into runs for the Diary table and reads numbers stored as text. Rows
 * are joined until one ends its paragraph, and each paragraph is then split by theme into UTF-8
 * runs, added to parallel vectors that must stay equal in length.
 */
#include "storage/DiaryFormat.h"

#include "text/Utf.h"

#include <cctype>
#include <climits>

namespace veldrin::format {
namespace {

struct RunWriter {
    const std::string& curday;
    RunRows& runs;
    // Counts on across the paragraphs of a day: if the first has two themes it takes codes 1 and
    // 2, and the next starts at 3.
    int code = 0;

    void WriteParagraph(const DiaryRow& paragraph) {
        const std::u16string_view text = paragraph.Text();
        paragraph.KeyIdRuns().ForEach(paragraph.TextLength(), [&](int start, int end, int theme) {
            runs.curday.push_back(curday);
            runs.code.push_back(++code);
            std::string& utf8 = runs.strdata.emplace_back();
            AppendUtf16AsUtf8(utf8, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
            runs.keyid.push_back(theme);
        });
    }
};

}  // namespace

void AppendPageRuns(const DiaryPage& page, RunRows& runs) {
    if (page.IsEmptyPage()) return;
    const std::string curday = FormatDayDate(page.date);
    RunWriter writer{curday, runs};
    DiaryRow paragraph;
    for (const DiaryRow& row : page.rows) {
        // The shortcut holds only while nothing is pending; otherwise this row finishes the
        // collected paragraph and must be appended to it.
        if (paragraph.TextLength() == 0 && row.EndsParagraph()) {
            writer.WriteParagraph(row);  // a paragraph in one row, as loaded: no copy
            continue;
        }
        paragraph.AppendRow(row);
        if (row.EndsParagraph()) {
            writer.WriteParagraph(paragraph);
            paragraph.Clear();
        }
    }
    if (paragraph.TextLength() > 0) {
        // The last paragraph lost its end (an edit not yet re-wrapped): the file always gets one.
        paragraph.AppendText(std::u16string_view(&kCR, 1));
        writer.WriteParagraph(paragraph);
    }
}

int ParseInfoNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow however long the text is.
        // "2147483648" gives INT_MAX, "-2147483648" gives INT_MIN and "12ab" gives 12.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace veldrin::format
