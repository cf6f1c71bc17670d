#include "storage/DiaryFormat.h"

#include "text/Utf.h"

#include <cctype>
#include <climits>

namespace veldrin::format {
namespace {

// UTF-16 units of the character whose UTF-8 starts with lead, and its bytes.
int UnitsOfSequence(unsigned char lead, std::size_t& bytes) {
    bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return bytes == 4 ? 2 : 1;
}

struct RunWriter {
    const std::string& curday;
    RunRows& runs;
    int code = 0;
    std::u16string scratch;
    std::vector<std::size_t> cuts;

    void WriteParagraph(const DiaryRow& paragraph) {
        if (paragraph.IsPacked() && WritePacked(paragraph)) return;
        const std::u16string_view text = paragraph.PeekText(scratch);
        paragraph.ForEachRun([&](int start, int end, int theme) {
            std::string& utf8 = Add(theme);
            AppendUtf16AsUtf8(utf8, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        });
    }

    // A row as it was read keeps its UTF-8: each run is a piece of it, cut where the run starts.
    // False when a run would start inside a character beyond the first plane (the UTF-16 form writes
    // such halves as U+FFFD), and nothing was written.
    bool WritePacked(const DiaryRow& paragraph) {
        const std::string_view text = paragraph.PackedUtf8();
        cuts.assign(1, 0);
        std::size_t byte = 0;
        int unit = 0;
        bool whole = true;
        paragraph.ForEachRun([&](int, int end, int) {
            while (unit < end && byte < text.size()) {
                std::size_t bytes = 1;
                unit += UnitsOfSequence(static_cast<unsigned char>(text[byte]), bytes);
                byte += bytes;
            }
            whole = whole && unit == end;
            cuts.push_back(std::min(byte, text.size()));
        });
        if (!whole) return false;
        std::size_t run = 0;
        paragraph.ForEachRun([&](int, int, int theme) {
            Add(theme).assign(text.substr(cuts[run], cuts[run + 1] - cuts[run]));
            ++run;
        });
        return true;
    }

    std::string& Add(int theme) {
        runs.curday.push_back(curday);
        runs.code.push_back(++code);
        runs.keyid.push_back(theme);
        return runs.strdata.emplace_back();
    }
};

}  // namespace

void AppendPageRuns(const DiaryPage& page, RunRows& runs) {
    if (page.IsEmptyPage()) return;
    const std::string curday = FormatDayDate(page.date);
    RunWriter writer{curday, runs, 0, {}, {}};
    DiaryRow paragraph;
    for (const DiaryRow& row : page.rows) {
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
