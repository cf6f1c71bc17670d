// A diary to print and a PDF printer writing into a temporary folder, with the texts poppler reads back.
#pragma once

#include "../model/ModelTestUtil.h"
#include "PdfReader.h"
#include "TempDir.h"
#include "state/DiaryViewContext.h"
#include "printing/PrintChoices.h"
#include "printing/PrintFlow.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>

namespace veldrin::test {

// U.S. defaults: 1 inch left, half an inch elsewhere.
inline constexpr Rect kUsMargins{1000, 500, 500, 500};

// A day header as printed without the user's date format.
inline std::string HeaderOf(const DayDate& date) {
    const CalendarDate c = CalendarDateOf(date);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", c.day, c.month, c.year);
    return text;
}

inline std::string JuneHeader(int day) { return HeaderOf(MakeDayDate(2024, 6, day)); }

inline PrintChoices Choose(PrintRange range, const DayDate& from = {}, const DayDate& to = {}, bool themeColours = true) {
    PrintChoices choices;
    choices.range = range;
    choices.from = from;
    choices.to = to;
    choices.themeColours = themeColours;
    return choices;
}

inline void ToPdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

class PrintFixture : public ::testing::Test {
protected:
    PrintFixture() : printer(QPrinter::HighResolution) {
        ToPdf(printer, Pdf());
        current.state = std::make_unique<EditorState>();
        current.model = MakeModel();
    }

    QString Pdf() const { return QString::fromStdString(dir.File("out.pdf")); }

    // A day of June 2024 with one paragraph a line.
    void AddDay(int day, const std::vector<std::string>& lines) {
        std::vector<DiaryRow> rows;
        for (const std::string& line : lines) rows.push_back(Row(line + "\r"));
        current.model->pages.push_back(Page(2024, 6, day, std::move(rows)));
    }

    bool Print(const PrintChoices& choices = {}, const Rect& margins = kUsMargins) {
        return PrintDiary(printer, margins, current, choices, nullptr);
    }

    std::vector<std::vector<std::string>> SheetLines() const { return PdfSheetLines(Pdf()); }

    TempDir dir;
    QPrinter printer;
    DiaryViewContext current;
};

}  // namespace veldrin::test
