/*
 * Starts poppler's command-line tools on a finished PDF file and turns what they write into values
 * that tests can compare. The readers go through one helper that runs a process to its end and
 * hands back its standard output; the rendered sheets are the exception, as they come back as
 * picture files in a temporary folder. A tool that fails is recorded as a failure of the running
 * test and gives empty output, so the readers then return empty results instead of throwing.
 */
#include "PdfReader.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veldrin::test {
namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait is false both when the program could not be started and when 60 seconds have
    // passed; the other two conditions catch a crash and an error reported by the tool itself.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// "&amp;" has to be replaced last: "&amp;lt;" stands for the text "&lt;", and replacing the
// ampersand first would turn it into "<".
QString Unescaped(QString text) {
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

std::vector<std::string> PdfSheetTexts(const QString& pdf) {
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QStringList sheets = text.split(QLatin1Char('\f'));
    // Each page ends with a form feed, so "a\fb\f" splits into "a", "b" and an empty piece. One
    // piece at most is removed, which keeps a blank last sheet.
    if (!sheets.isEmpty() && sheets.back().trimmed().isEmpty()) sheets.removeLast();
    std::vector<std::string> result;
    for (const QString& sheet : sheets) result.push_back(sheet.toStdString());
    return result;
}

std::vector<std::vector<std::string>> PdfSheetLines(const QString& pdf) {
    std::vector<std::vector<std::string>> result;
    for (const std::string& sheet : PdfSheetTexts(pdf)) {
        std::vector<std::string> lines;
        for (const QString& line : QString::fromStdString(sheet).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed().toStdString());
        result.push_back(std::move(lines));
    }
    return result;
}

std::vector<PdfWord> PdfWords(const QString& pdf) {
    const QString html = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // One pattern finds both page starts and words, so a single pass meets them in document order
    // and knows the sheet of each word.
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int sheet = -1;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QStringLiteral("<page ")) {
            ++sheet;
            continue;
        }
        words.push_back({sheet, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(4).toDouble(), Unescaped(match.captured(5)).toStdString()});
    }
    return words;
}

std::vector<QImage> PdfSheets(const QString& pdf) {
    QTemporaryDir folder;
    const QString prefix = QDir(folder.path()).filePath(QStringLiteral("sheet"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
         QStringLiteral("no"), QStringLiteral("-png"), pdf, prefix});
    // The tool pads the page numbers in the file names to equal width, so order by name is page
    // order.
    QStringList files = QDir(folder.path()).entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name);
    std::vector<QImage> sheets;
    for (const QString& file : files) sheets.push_back(QImage(QDir(folder.path()).filePath(file)).convertToFormat(QImage::Format_RGB32));
    return sheets;
}

std::string PdfTitle(const QString& pdf) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    static const QRegularExpression title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    return title.match(info).captured(1).trimmed().toStdString();
}

}  // namespace veldrin::test
