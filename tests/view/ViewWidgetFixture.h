// A diary context for the view's widgets on Qt's offscreen platform: a plain widget standing in for
// the view, a screen formatter on the fixed-width fake surface and a recording view window.
#pragma once

#include "../model/ModelTestUtil.h"
#include "CalendarClicks.h"
#include "FakeDesktop.h"
#include "FakeSurface.h"
#include "FakeViewWindow.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"

#include <QCalendarWidget>
#include <QFont>
#include <QTest>
#include <QTextCharFormat>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace veldrin {

inline std::ostream& operator<<(std::ostream& out, const EditorPosition& p) {
    return out << "(" << p.day << "," << p.row << "," << p.column << ")";
}

}  // namespace veldrin

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate& date, std::ostream* out) { *out << date.toString(Qt::ISODate).toStdString(); }
QT_END_NAMESPACE

namespace veldrin::test {

class ViewWidgetFixture : public ::testing::Test {
protected:
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 300;

    ViewWidgetFixture() {
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
        view.resize(kClientWidth, kClientHeight);
        window.clientRect = ClientRect();
    }

    static Rect ClientRect() { return {0, 0, kClientWidth, kClientHeight}; }

    // A day of count one-line paragraphs.
    void AddDay(int year, int month, int day, int count) {
        std::vector<DiaryRow> rows;
        for (int i = 0; i < count; ++i) rows.push_back(NumberedRow(i));
        context.model->pages.push_back(Page(year, month, day, std::move(rows)));
    }

    void InstallFormatter() {
        context.formatter = std::make_unique<ViewFormatter>(ClientRect(), surface, true, context, false, &desktop);
    }

    void ShowView() {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    EditorPosition& ViewTop() { return context.state->viewTop; }

    FakeSurface surface;
    FakeDesktop desktop;
    FakeViewWindow window;
    DiaryViewContext context;
    QWidget view;
};

// The dates a calendar shows in bold.
inline std::set<QDate> BoldDates(const QCalendarWidget& calendar) {
    std::set<QDate> bold;
    const QMap<QDate, QTextCharFormat> formats = calendar.dateTextFormat();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
        if (it.value().fontWeight() == QFont::Bold) bold.insert(it.key());
    }
    return bold;
}

}  // namespace veldrin::test
