// Reads printed PDF files back with poppler's tools: the text as laid out, each word with its box in
// points, the sheets as pictures at 72 dpi (one pixel a point), and the document's title.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace veldrin::test {

struct PdfWord {
    int sheet = 0;  // from 0
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::string text;
};

// The text of every sheet ("pdftotext -layout"), one string a sheet.
std::vector<std::string> PdfSheetTexts(const QString& pdf);
// The non-blank lines of every sheet, with their blanks trimmed, one list a sheet.
std::vector<std::vector<std::string>> PdfSheetLines(const QString& pdf);
// Every word with its box, in reading order ("pdftotext -bbox").
std::vector<PdfWord> PdfWords(const QString& pdf);
// Every sheet rendered at 72 dpi without anti-aliasing, so that colours are exact.
std::vector<QImage> PdfSheets(const QString& pdf);
// The document's title ("pdfinfo").
std::string PdfTitle(const QString& pdf);

}  // namespace veldrin::test
