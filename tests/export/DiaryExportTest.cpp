// Export of a diary as Markdown, HTML and plain text: a themed diary in German and Russian written out and
// read back, the escaping that keeps the text as typed, and the whole-file write.
#include "../model/ModelTestUtil.h"
#include "SqliteFile.h"
#include "TempDir.h"
#include "export/DiaryExport.h"
#include "model/ThemeColours.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace veldrin::test {
namespace {

// Two days in German and Russian with themed runs, an empty day between them, an empty paragraph, and
// characters that mean something to HTML and Markdown.
std::unique_ptr<DiaryModel> ThemedDiary() {
    auto model = MakeModel();  // themes 0 "Main text", 1 "Urgent", 2 "Special"
    model->keyGroups[1].name = u"Dringend <sofort>";
    model->keyGroups[2].name = u"Особое";
    model->keyGroups[3] = KeyGroup{3, u"Weiß", 0};  // painted white: looks like plain text
    // One theme number per character, not per UTF-8 byte, with the closing \r counted: 22 numbers
    // for 22 characters. Positions 7 to 10 carry theme 1, which is "us K", so the run starts and
    // ends inside words and crosses a space.
    model->pages.push_back(Page(2024, 3, 1, {ThemedRow("Grüße aus Köln & Bonn\r", {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0,
                                                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                             Row("\r"), Row("Straße: 5 < 7\r", 3)}));
    model->pages.push_back(Page(2024, 3, 2, {Row("\r")}));
    // The first row has no \r, so the paragraph goes on in the second row. An export must join
    // both into "Привет, мир!" and still keep theme 2 on the first three letters of the second row
    // only.
    model->pages.push_back(Page(2024, 3, 3, {ThemedRow("Привет, ", {0, 0, 0, 0, 0, 0, 0, 0}),
                                             ThemedRow("мир!\r", {2, 2, 2, 0, 0})}));
    return model;
}

// The date text has no leading zeros, which tells it apart from the built-in form with dots that
// appears when no date function answers.
ExportOptions Options(ExportFormat format) {
    ExportOptions options;
    options.format = format;
    options.title = u"Mein Дневник";
    options.dateText = [](const CalendarDate& date) {
        return Utf8ToUtf16(std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year));
    };
    options.language = "de";
    return options;
}

TEST(DiaryExport, PlainTextHasTheDaysWithTheirDatesAndParagraphs) {
    const auto model = ThemedDiary();
    // The empty paragraph inside 1 March survives as a blank line, while 2 March, which holds
    // nothing but an empty paragraph, vanishes with its date. Another blank line separates the
    // days, and none follows the last one.
    EXPECT_EQ(ExportDiary(*model, Options(ExportFormat::PlainText)),
              "1/3/2024\n"
              "Grüße aus Köln & Bonn\n"
              "\n"
              "Straße: 5 < 7\n"
              "\n"
              "3/3/2024\n"
              "Привет, мир!\n");
}

TEST(DiaryExport, MarkdownHasAHeadingPerDayAndTheTextAsTyped) {
    const auto model = ThemedDiary();
    // Unlike plain text, Markdown drops the empty paragraph, as a blank line already stands
    // between any two paragraphs. The & and < get a backslash.
    EXPECT_EQ(ExportDiary(*model, Options(ExportFormat::Markdown)),
              "# Mein Дневник\n\n"
              "## 1/3/2024\n\n"
              "Grüße aus Köln \\& Bonn\n\n"
              "Straße: 5 \\< 7\n\n"
              "## 3/3/2024\n\n"
              "Привет, мир!\n\n");
}

// The Markdown export, without a title, of a diary of one day holding the paragraph.
std::string MarkdownOfADay(const std::string& paragraph) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 5, 6, {Row(paragraph + "\r")}));
    ExportOptions options = Options(ExportFormat::Markdown);
    // With no title the output starts at the day's heading, so callers can compare the whole text
    // with "## 6/5/2024", a blank line and the paragraph.
    options.title.clear();
    return ExportDiary(*model, options);
}

TEST(DiaryExport, MarkdownEscapesWhatWouldBecomeMarkup) {
    struct Case {
        std::string typed, written;
    };
    // Some characters are escaped only where they would open a block: #, -, + and = at the start,
    // or a number directly followed by a dot or bracket, so "2024 was good." stays as it is and so
    // does the # inside "Mitte # und". Others, such as *, _, backticks, square brackets, < and |,
    // are escaped anywhere. Four leading spaces would make a code block in Markdown, hence the
    // four &nbsp; entities.
    const Case cases[] = {
        {"# not a heading", "\\# not a heading"},
        {"- not a list", "\\- not a list"},
        {"+ nor this", "\\+ nor this"},
        {"12. no number list", "12\\. no number list"},
        {"3) nor this", "3\\) nor this"},
        {"2024 was good. Really.", "2024 was good. Really."},
        {"a*b*c_d_ `code` [link](x) ~~gone~~", "a\\*b\\*c\\_d\\_ \\`code\\` \\[link\\](x) \\~\\~gone\\~\\~"},
        {"<b>bold</b> &amp; | pipe", "\\<b\\>bold\\</b\\> \\&amp; \\| pipe"},
        {"back\\slash", "back\\\\slash"},
        {"    indented by a tab", "&nbsp;&nbsp;&nbsp;&nbsp;indented by a tab"},
        {"=== not a heading line", "\\=== not a heading line"},
        {"Mitte # und - bleiben", "Mitte # und - bleiben"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkdownOfADay(c.typed), "## 6/5/2024\n\n" + c.written + "\n\n") << c.typed;
}

// Web and e-mail addresses are written as typed, so that renderers link them where they point; the
// sentence punctuation around them and everything else keeps its escaping.
TEST(DiaryExport, MarkdownLeavesAddressesAsTyped) {
    struct Case {
        std::string typed, written;
    };
    const Case cases[] = {
        {"see https://en.wikipedia.org/wiki/Main_Page.", "see https://en.wikipedia.org/wiki/Main_Page."},
        {"https://example.org/*star*/[x]~y|z_", "https://example.org/*star*/[x]~y|z\\_"},
        {"(www.example.org/a_b) and *this*", "(www.example.org/a_b) and \\*this\\*"},
        {"_http://localhost:8080/x_y_", "\\_http://localhost:8080/x_y\\_"},
        {"FTP://files.example.org/pub_dir, then", "FTP://files.example.org/pub_dir, then"},
        {"https://de.wikipedia.org/wiki/Köln_(Stadt)", "https://de.wikipedia.org/wiki/Köln_(Stadt)"},
        {"mail first_last@example.com, or mailto:a_b@x.org.", "mail first_last@example.com, or mailto:a_b@x.org."},
        {"snake_case and a_b@c and www.", "snake\\_case and a\\_b@c and www."},
        {"http:// nothing_here", "http:// nothing\\_here"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkdownOfADay(c.typed), "## 6/5/2024\n\n" + c.written + "\n\n") << c.typed;
}

// What GitHub's renderer makes of the export: links that point where the addresses point, the rest
// of the text as typed.
TEST(DiaryExport, MarkdownAddressesAreLinkedWhereTheyPoint) {
    TempDir dir;
    const std::filesystem::path markdown = dir.Path() / "diary.md";
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before the renderer opens it.
    std::ofstream(markdown) << MarkdownOfADay("Read https://en.wikipedia.org/wiki/Main_Page, write to "
                                              "first_last@example.com about *stars* and snake_case.");
    const std::string command = "cmark-gfm --extension autolink '" + markdown.string() + "'";
    FILE* renderer = popen(command.c_str(), "r");
    ASSERT_NE(renderer, nullptr);
    std::string html;
    char buffer[4096];
    // Reads until fread returns 0, as the page may arrive in several pieces; append takes the
    // count because the buffer is not null-terminated.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, renderer)) > 0;) html.append(buffer, n);
    // pclose waits for the renderer and returns its exit status. A shell that cannot find the
    // program also ends with a status other than 0, which is why the message names the setup
    // script.
    ASSERT_EQ(pclose(renderer), 0) << "cmark-gfm is installed by scripts/setup.sh";
    // The comma behind the closing tag is part of the check: it must stay outside the link.
    EXPECT_NE(html.find("<a href=\"https://en.wikipedia.org/wiki/Main_Page\">https://en.wikipedia.org/wiki/Main_Page</a>,"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<a href=\"mailto:first_last@example.com\">first_last@example.com</a>"), std::string::npos)
        << html;
    // The export put backslashes before these stars and the underscore. The renderer takes them
    // away again, so the reader sees what was typed and no emphasis.
    EXPECT_NE(html.find("about *stars* and snake_case.</p>"), std::string::npos) << html;
}

// The text of the page's paragraphs: tags dropped, entities resolved.
std::vector<std::string> HtmlParagraphs(const std::string& html) {
    std::vector<std::string> paragraphs;
    // The lazy match ends at the nearest closing tag; a greedy one would swallow several
    // paragraphs on one line as a single text. The dot does not match a line break, so a paragraph
    // has to be written on one line to be found.
    const std::regex paragraph("<p>(.*?)</p>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), paragraph); it != std::sregex_iterator(); ++it) {
        // Tags go before entities are resolved. The other way round, a typed "<sofort>" would turn
        // from entities into something that looks like a tag and be dropped.
        std::string text = std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), "");
        // The ampersand comes last. A typed "&lt;" is exported as "&amp;lt;" and must read back as
        // "&lt;"; resolving &amp; first would let the next step turn it into "<".
        const std::pair<const char*, const char*> entities[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
        for (const auto& [entity, character] : entities)
            text = std::regex_replace(text, std::regex(entity), character);
        paragraphs.push_back(text);
    }
    return paragraphs;
}

std::string CssColour(ColorRef colour) {
    // Eight characters hold the #, six hexadecimal digits and the terminating null.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return buffer;
}

TEST(DiaryExport, HtmlIsOnePageWithThemeColoursLegendAndEscapedText) {
    const auto model = ThemedDiary();
    const std::string html = ExportDiary(*model, Options(ExportFormat::Html));

    // Searching backwards from position 0 can match only at the very start, so this tests what the
    // page begins with.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>Mein Дневник</title>"), std::string::npos);
    EXPECT_EQ(html.find("<link"), std::string::npos) << "self-contained";
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_NE(html.find("print-color-adjust: exact"), std::string::npos) << "the colours print";
    EXPECT_NE(html.find("<h2>1/3/2024</h2>"), std::string::npos);
    EXPECT_NE(html.find("<h2>3/3/2024</h2>"), std::string::npos);
    EXPECT_EQ(html.find("2/3/2024"), std::string::npos) << "a day without text is left out";

    // Read back: every paragraph's text, the empty one included.
    EXPECT_EQ(HtmlParagraphs(html), (std::vector<std::string>{"Grüße aus Köln & Bonn", "", "Straße: 5 < 7",
                                                              "Привет, мир!"}));
    // Theme runs on their colours, named in a legend; plain and white themes stay unmarked.
    EXPECT_NE(html.find("Grüße a<span class=\"t1\" title=\"Dringend &lt;sofort&gt;\">us K</span>öln &amp; Bonn"),
              std::string::npos);
    // The exclamation mark stands outside the span because its character has theme 0.
    EXPECT_NE(html.find("<span class=\"t2\" title=\"Особое\">мир</span>!"), std::string::npos);
    EXPECT_NE(html.find(".t1 { background-color: " + CssColour(kThemeColours[1]) + "; }"), std::string::npos);
    EXPECT_NE(html.find(".t2 { background-color: " + CssColour(kThemeColours[2]) + "; }"), std::string::npos);
    // The space after the name matches the form of a style rule, as in ".t1 { ". Theme 3 does
    // occur, in the "Straße" paragraph, so its rule is missing because of its white colour and not
    // for lack of use.
    EXPECT_EQ(html.find(".t0 "), std::string::npos);
    EXPECT_EQ(html.find(".t3 "), std::string::npos);
    EXPECT_NE(html.find("<div class=\"legend\">\n<h2>Themes</h2>"), std::string::npos);
    EXPECT_NE(html.find("<li><span class=\"swatch t1\"></span>Dringend &lt;sofort&gt;</li>"), std::string::npos);
    EXPECT_NE(html.find("<li><span class=\"swatch t2\"></span>Особое</li>"), std::string::npos);
    EXPECT_EQ(html.find("Weiß"), std::string::npos);
    EXPECT_EQ(html.find("Main text"), std::string::npos);
    EXPECT_EQ(html.find("<sofort>"), std::string::npos) << "no text reaches the page unescaped";
}

TEST(DiaryExport, HtmlWithoutColouredThemesHasNoLegend) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 1, 2, {Row("\"quoted\" 'text'\r")}));
    const std::string html = ExportDiary(*model, Options(ExportFormat::Html));
    EXPECT_EQ(html.find("class=\"legend\""), std::string::npos);
    EXPECT_NE(html.find("<p>&quot;quoted&quot; &#39;text&#39;</p>"), std::string::npos);
}

TEST(DiaryExport, DatesFallBackToDayMonthYear) {
    auto model = MakeModel();
    model->pages.push_back(Page(2024, 1, 2, {Row("x\r")}));
    ExportOptions options = Options(ExportFormat::PlainText);
    // A date function that is not set and one that returns an empty text are treated alike: both
    // give day, month and year with dots and leading zeros, so 2 January 2024 becomes
    // "02.01.2024".
    options.dateText = nullptr;
    EXPECT_EQ(ExportDiary(*model, options), "02.01.2024\nx\n");
    options.dateText = [](const CalendarDate&) { return std::u16string(); };
    EXPECT_EQ(ExportDiary(*model, options), "02.01.2024\nx\n");
}

TEST(DiaryExport, ADiaryWithoutTextGivesAnEmptyDocument) {
    auto model = MakeModel();
    // The added day has no text and is left out of both exports. Plain text then has nothing to
    // write, while Markdown still writes the title.
    model->AddPage(MakeDayDate(2024, 1, 1));
    EXPECT_EQ(ExportDiary(*model, Options(ExportFormat::PlainText)), "");
    EXPECT_EQ(ExportDiary(*model, Options(ExportFormat::Markdown)), "# Mein Дневник\n\n");
    EXPECT_EQ(ExportFileSuffix(ExportFormat::Markdown), std::string("md"));
    EXPECT_EQ(ExportFileSuffix(ExportFormat::Html), std::string("html"));
    EXPECT_EQ(ExportFileSuffix(ExportFormat::PlainText), std::string("txt"));
}

TEST(WriteExportFile, ReplacesTheFileWholeOrLeavesItAlone) {
    TempDir dir;
    // The stream below stands in its own braces so that it is closed, and the old content written,
    // before the export replaces the file.
    const std::string path = dir.File("export.md");
    { std::ofstream(path) << "old content"; }
    std::string error;
    ASSERT_TRUE(WriteExportFile(path, "# neu\n", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "# neu\n");
    // The export must be the only entry in the folder: no helper file may stay beside it after a
    // successful write.
    EXPECT_EQ(FolderEntries(dir.Path().string()), std::vector<std::string>{"export.md"});

    // A missing parent folder is not created; the call fails and leaves a reason in error.
    EXPECT_FALSE(WriteExportFile(dir.File("missing/export.md"), "x", error));
    EXPECT_FALSE(error.empty());
    std::filesystem::create_directory(dir.File("a-folder"));
    EXPECT_FALSE(WriteExportFile(dir.File("a-folder"), "x", error)) << "a folder is never replaced";
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("a-folder")));
}

}  // namespace
}  // namespace veldrin::test
