/*
 * Turns the diary into one Markdown, HTML or plain-text document and writes it to disk.
 * ExportDiary first reduces the model's wrapped rows to days of whole paragraphs, dropping days
 * without text, and hands them to the writer of the chosen format. The HTML writer also goes back
 * to the model for theme colours and names, which the other two leave out. All writers return
 * UTF-8 held in memory; WriteExportFile is a separate step that puts such content in a file by way
 * of a temporary one.
 */
#include "export/DiaryExport.h"

#include "export/WebAddresses.h"
#include "model/DiaryModel.h"
#include "model/ThemeColours.h"
#include "storage/SafeReplace.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace veldrin {
namespace {

// A paragraph of a day: its characters without the final CR, one theme id each.
struct Paragraph {
    // Both have the same length: keyIds[i] is the theme of text[i].
    std::u16string text;
    std::vector<int> keyIds;
};

struct Day {
    DayDate date;
    std::vector<Paragraph> paragraphs;
};

// Rows are wrapped lines, so a paragraph runs on across them until a CR: rows "Dear " and
// "diary\r\rBye\r" give "Dear diary", an empty paragraph and "Bye". Text without a closing CR
// still counts as a paragraph.
std::vector<Paragraph> ParagraphsOf(const DiaryPage& page) {
    std::vector<Paragraph> paragraphs(1);
    std::u16string scratch;
    for (const DiaryRow& row : page.rows) {
        const std::u16string_view text = row.PeekText(scratch);
        row.ForEachRun([&](int start, int end, int theme) {
            for (auto i = static_cast<std::size_t>(start); i < static_cast<std::size_t>(end); ++i) {
                if (text[i] == kCR) {
                    paragraphs.emplace_back();
                    continue;
                }
                paragraphs.back().text.push_back(text[i]);
                paragraphs.back().keyIds.push_back(theme);
            }
        });
    }
    if (paragraphs.back().text.empty()) paragraphs.pop_back();  // what followed the last paragraph end
    return paragraphs;
}

// A day holding nothing but empty paragraphs is left out; the others keep the model's order and
// their blank paragraphs.
std::vector<Day> DaysWithText(const DiaryModel& model) {
    std::vector<Day> days;
    for (const DiaryPage& page : model.pages) {
        std::vector<Paragraph> paragraphs = ParagraphsOf(page);
        bool hasText = false;
        for (const Paragraph& paragraph : paragraphs) hasText = hasText || !paragraph.text.empty();
        if (hasText) days.push_back(Day{page.date, std::move(paragraphs)});
    }
    return days;
}

std::string DateHeading(const DayDate& date, const ExportOptions& options) {
    const CalendarDate day = CalendarDateOf(date);
    if (options.dateText) {
        const std::u16string text = options.dateText(day);
        // An empty result falls through to the fixed form below, such as 05.03.2024.
        if (!text.empty()) return Utf16ToUtf8(text);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", day.day, day.month, day.year);
    return buffer;
}

// ---------------------------------------------------------------- Markdown

bool IsMarkdownPunctuation(char16_t c) {
    // These are escaped wherever they stand. Characters that matter just at the start of a
    // paragraph, such as '#' or the dot of a list number, are left to MarkdownParagraph.
    return c == u'\\' || c == u'`' || c == u'*' || c == u'_' || c == u'[' || c == u']' || c == u'<' || c == u'>' ||
           c == u'&' || c == u'~' || c == u'|';
}

// The text shows as typed: characters Markdown would read as markup are escaped, a marker that would
// start a heading, list or quote is escaped, and leading blanks (which would make a code block) are
// written as non-breaking spaces, which also keep the indent visible. Web and e-mail addresses stay as
// they are, so that renderers link them where they point: an escape inside would become part of the link.
std::string MarkdownParagraph(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    // Written straight to out, so its '&' is not escaped; a typed "&nbsp;" becomes "\&nbsp;" and
    // shows literally.
    for (; i < text.size() && text[i] == u' '; ++i) out += u"&nbsp;";
    const std::size_t start = i;
    std::size_t digits = 0;
    while (start + digits < text.size() && text[start + digits] >= u'0' && text[start + digits] <= u'9') ++digits;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool opensBlock = i == start && (c == u'#' || c == u'-' || c == u'+' || c == u'=');
        // With no address in it, "  3. Tea*" has start 2 and digits 1, so the dot at 3 is escaped
        // and the result is "&nbsp;&nbsp;3\. Tea\*". Without the test for digits, a paragraph that
        // merely begins with a dot would be escaped too.
        const bool endsListNumber = digits > 0 && i == start + digits && (c == u'.' || c == u')');
        if (!opensBlock && !endsListNumber) {
            const std::size_t addressEnd = AddressEndAt(text, i);
            if (addressEnd > i) {
                out.append(text.substr(i, addressEnd - i));
                // One less than the end, because the loop's own increment follows.
                i = addressEnd - 1;
                continue;
            }
        }
        if (IsMarkdownPunctuation(c) || opensBlock || endsListNumber) out.push_back(u'\\');
        out.push_back(c);
    }
    return Utf16ToUtf8(out);
}

// A Markdown heading ends with its line, so a line break in the title would push the rest out of
// the heading.
std::string MarkdownHeadingText(const std::u16string& text) {
    std::u16string oneLine = text;
    for (char16_t& c : oneLine)
        if (c == u'\n' || c == u'\r') c = u' ';
    return MarkdownParagraph(oneLine);
}

std::string ExportMarkdown(const std::vector<Day>& days, const ExportOptions& options) {
    std::string out;
    if (!options.title.empty()) out += "# " + MarkdownHeadingText(options.title) + "\n\n";
    for (const Day& day : days) {
        out += "## " + DateHeading(day.date, options) + "\n\n";
        for (const Paragraph& paragraph : day.paragraphs) {
            if (paragraph.text.empty()) continue;  // Markdown has no empty paragraphs
            out += MarkdownParagraph(paragraph.text) + "\n\n";
        }
    }
    return out;
}

// ---------------------------------------------------------------- HTML

std::string Html(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string utf8 = Utf16ToUtf8(text);
    // Going byte by byte is sound in UTF-8: the five characters are ASCII, and every byte of a
    // longer sequence is 0x80 or above. Quotes are escaped as well because the result also lands
    // in attributes.
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string HtmlColour(ColorRef colour) {
    // Exactly "#rrggbb" and the closing null.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return buffer;
}

// Themes painted white look like plain text: their runs and legend entries are left out.
bool IsPainted(const DiaryModel& model, int theme) { return ThemeColour(model.ThemeColourIndex(theme)) != 0xFFFFFF; }

// A set, so each theme gets one style rule and one legend entry, in ascending order of id.
// HtmlParagraph applies the same IsPainted test, so every class it writes has its rule.
std::set<int> PaintedThemesUsed(const DiaryModel& model, const std::vector<Day>& days) {
    std::set<int> used;
    for (const Day& day : days)
        for (const Paragraph& paragraph : day.paragraphs)
            for (const int theme : paragraph.keyIds)
                if (IsPainted(model, theme)) used.insert(theme);
    return used;
}

// Already escaped for HTML, so callers insert it as it is; a theme without a group in the model
// gives an empty name.
std::string ThemeName(const DiaryModel& model, int theme) {
    const auto it = model.keyGroups.find(theme);
    return it == model.keyGroups.end() ? std::string() : Html(it->second.name);
}

std::string HtmlParagraph(const DiaryModel& model, const Paragraph& paragraph) {
    // A p element without content would collapse; the br keeps the blank line visible.
    if (paragraph.text.empty()) return "<p><br></p>\n";
    std::string out = "<p>";
    std::size_t start = 0;
    // Each pass takes the longest stretch of one theme: "abcd" with themes 1, 1, 2, 2, where 2 is
    // white, gives a span for "ab" followed by plain "cd".
    while (start < paragraph.text.size()) {
        const int theme = paragraph.keyIds[start];
        std::size_t end = start + 1;
        while (end < paragraph.text.size() && paragraph.keyIds[end] == theme) ++end;
        const std::string text = Html(std::u16string_view(paragraph.text).substr(start, end - start));
        if (IsPainted(model, theme))
            out += "<span class=\"t" + std::to_string(theme) + "\" title=\"" + ThemeName(model, theme) + "\">" +
                   text + "</span>";
        else
            out += text;
        start = end;
    }
    return out + "</p>\n";
}

// pre-wrap keeps typed blanks, so paragraphs need no non-breaking spaces here. print-color-adjust
// asks browsers to print the theme backgrounds, which they commonly drop.
constexpr const char* kHtmlStyle = R"(body { font-family: Arial, "Liberation Sans", Helvetica, sans-serif; font-size: 11pt;
  line-height: 1.4; color: #000; background: #fff; max-width: 46em; margin: 2em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin: 0 0 0.5em; }
h2 { font-size: 1.1em; margin: 1.6em 0 0.5em; padding-bottom: 0.1em; border-bottom: 1px solid #c8c8c8;
  break-after: avoid; page-break-after: avoid; }
p { margin: 0 0 0.6em; white-space: pre-wrap; overflow-wrap: break-word; orphans: 2; widows: 2; }
.legend { margin: 0 0 1.5em; padding: 0.4em 0.6em; border: 1px solid #c8c8c8; break-inside: avoid; }
.legend h2 { margin: 0 0 0.3em; border: none; font-size: 1em; }
.legend ul { list-style: none; margin: 0; padding: 0; }
.legend li { display: inline-block; margin: 0 1.2em 0.2em 0; }
.swatch { display: inline-block; width: 1.6em; height: 0.9em; margin-right: 0.4em; vertical-align: -0.1em;
  border: 1px solid #888; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
@media print { body { max-width: none; margin: 0; padding: 0; } }
)";

std::string ExportHtml(const DiaryModel& model, const std::vector<Day>& days, const ExportOptions& options) {
    const std::set<int> themes = PaintedThemesUsed(model, days);
    const std::string title = Html(options.title);
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + Html(Utf8ToUtf16(options.language)) + "\">\n<head>\n";
    out += "<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"generator\" content=\"Veldrin\">\n<title>" + title + "</title>\n<style>\n";
    out += kHtmlStyle;
    for (const int theme : themes)
        out += ".t" + std::to_string(theme) + " { background-color: " +
               HtmlColour(ThemeColour(model.ThemeColourIndex(theme))) + "; }\n";
    out += "</style>\n</head>\n<body>\n";
    if (!title.empty()) out += "<h1>" + title + "</h1>\n";
    if (!themes.empty()) {
        out += "<div class=\"legend\">\n<h2>" + Html(ResourceString(strings::kExportLegendCaption).Text()) +
               "</h2>\n<ul>\n";
        for (const int theme : themes)
            out += "<li><span class=\"swatch t" + std::to_string(theme) + "\"></span>" + ThemeName(model, theme) +
                   "</li>\n";
        out += "</ul>\n</div>\n";
    }
    for (const Day& day : days) {
        // DateHeading returns unescaped UTF-8 while Html takes UTF-16, hence the conversion back.
        out += "<section class=\"day\">\n<h2>" + Html(Utf8ToUtf16(DateHeading(day.date, options))) + "</h2>\n";
        for (const Paragraph& paragraph : day.paragraphs) out += HtmlParagraph(model, paragraph);
        out += "</section>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

// ---------------------------------------------------------------- plain text

std::string ExportPlainText(const std::vector<Day>& days, const ExportOptions& options) {
    std::string out;
    for (const Day& day : days) {
        // A blank line between days, but none before the first.
        if (!out.empty()) out += "\n";
        out += DateHeading(day.date, options) + "\n";
        for (const Paragraph& paragraph : day.paragraphs) out += Utf16ToUtf8(paragraph.text) + "\n";
    }
    return out;
}

// write may take fewer bytes than offered, so the loop carries on from where it stopped. A
// signal's interruption is retried; a result of 0 counts as failure, as otherwise the loop might
// never end.
bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string ExportDiary(const DiaryModel& model, const ExportOptions& options) {
    const std::vector<Day> days = DaysWithText(model);
    switch (options.format) {
    case ExportFormat::Markdown: return ExportMarkdown(days, options);
    case ExportFormat::Html: return ExportHtml(model, days, options);
    case ExportFormat::PlainText: return ExportPlainText(days, options);
    }
    // Reached just for a value outside the enumeration, which gives an empty document.
    return {};
}

const char* ExportFileSuffix(ExportFormat format) {
    switch (format) {
    case ExportFormat::Markdown: return "md";
    case ExportFormat::Html: return "html";
    case ExportFormat::PlainText: return "txt";
    }
    return "";
}

// Commit runs only once every byte has been written to the temporary file and its descriptor is
// closed. Each failing step returns early with error set; on success error is left as it was.
bool WriteExportFile(const std::string& path, const std::string& content, std::string& error) {
    SafeReplace replacement(path);
    if (!replacement.Prepare()) {
        error = replacement.FailureText() + ": " + std::strerror(replacement.ErrorCode());
        return false;
    }
    // Without O_CREAT the open succeeds only if the temporary file already exists, so Prepare has
    // to come first.
    const int fd = open(replacement.TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool written = fd >= 0 && WriteAll(fd, content);
    // Saved before close, which may overwrite errno.
    const int writeError = errno;
    if (fd >= 0) close(fd);
    if (!written) {
        error = std::string("Error writing file: ") + std::strerror(writeError);
        return false;
    }
    if (!replacement.Commit()) {
        error = replacement.FailureText() + ": " + std::strerror(replacement.ErrorCode());
        return false;
    }
    return true;
}

}  // namespace veldrin
