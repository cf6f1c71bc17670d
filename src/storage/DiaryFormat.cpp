#include "storage/DiaryFormat.h"

#include "text/Utf.h"

#include <cctype>
#include <climits>

namespace veldrin::format {
namespace {

struct RunWriter {
    const std::string& curday;
    RunRows& runs;
    int code = 0;

    void WriteParagraph(const std::u16string& text, const std::vector<int>& keyIds) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = start + 1;
            while (end < text.size() && keyIds[end] == keyIds[start]) ++end;
            runs.curday.push_back(curday);
            runs.code.push_back(++code);
            std::string& utf8 = runs.strdata.emplace_back();
            AppendUtf16AsUtf8(utf8, std::u16string_view(text).substr(start, end - start));
            runs.keyid.push_back(keyIds[start]);
            start = end;
        }
    }
};

}  // namespace

void AppendPageRuns(const DiaryPage& page, RunRows& runs) {
    if (page.IsEmptyPage()) return;
    const std::string curday = FormatDayDate(page.date);
    RunWriter writer{curday, runs};
    std::u16string text;
    std::vector<int> keyIds;
    for (const DiaryRow& row : page.rows) {
        text += row.Text();
        keyIds.insert(keyIds.end(), row.KeyIds().begin(), row.KeyIds().end());
        if (row.EndsParagraph()) {
            writer.WriteParagraph(text, keyIds);
            text.clear();
            keyIds.clear();
        }
    }
    if (!text.empty()) {
        // The last paragraph lost its end (an edit not yet re-wrapped): the file always gets one.
        text.push_back(kCR);
        keyIds.push_back(keyIds.back());
        writer.WriteParagraph(text, keyIds);
    }
}

int ParseInfoNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace veldrin::format
