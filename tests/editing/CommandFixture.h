// A diary context wired to fakes for the command, caret and scroll tests: a day scroller that keeps
// what the scroll bar would show, an edit caret over a recording host, and, where a test asks for
// it, a screen formatter on the fixed-width fake surface (10 pixels a character, text area from
// x = 20 and y = 7, line step 19, header height 19, day headers first at y = 7).
#pragma once

#include "../model/ModelTestUtil.h"
#include "FakeCaretHost.h"
#include "FakeDayScroller.h"
#include "FakeDesktop.h"
#include "FakeSurface.h"
#include "FakeViewWindow.h"
#include "editing/CEditCaret.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace veldrin {

inline std::ostream& operator<<(std::ostream& out, const EditorPosition& p) {
    return out << "(" << p.day << "," << p.row << "," << p.column << ")";
}

}  // namespace veldrin

namespace veldrin::test {

class CommandFixture : public ::testing::Test {
protected:
    static constexpr int kDpi = 96;
    static constexpr int kTextLeft = 20;
    static constexpr int kTextTop = 7;
    static constexpr int kStep = 19;
    static constexpr int kHeaderHeight = 19;
    static constexpr int kLineHeight = 13;

    CommandFixture() {
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
        context.scroller = &scroller;
    }

    // Days of June 2024, in the order added.
    void AddDay(int dayOfMonth, std::vector<DiaryRow> rows) {
        context.model->pages.push_back(Page(2024, 6, dayOfMonth, std::move(rows)));
    }

    // A day of count one-line paragraphs "r0".."r<count-1>".
    void AddDayOfLines(int dayOfMonth, int count) {
        std::vector<DiaryRow> rows;
        for (int i = 0; i < count; ++i) rows.push_back(NumberedRow(i));
        AddDay(dayOfMonth, std::move(rows));
    }

    // An edit caret over the recording host, installed in the context.
    CEditCaret& WithCaret(int height = kLineHeight) {
        caret = std::make_unique<CEditCaret>(caretHost, context, kDpi);
        caret->SetHeight(height);
        context.caret = caret.get();
        return *caret;
    }

    // A screen formatter whose text area is textWidth pixels wide and reaches down to height.
    ViewFormatter& WithFormatter(int textWidth, int height) {
        const Rect client{0, 0, kTextLeft + textWidth + kTextLeft + desktop.scrollBarExtent, height};
        context.formatter.reset();
        context.formatter = std::make_unique<ViewFormatter>(client, surface, true, context, false, &desktop);
        return *context.formatter;
    }

    DiaryModel& Model() { return *context.model; }
    EditorState& State() { return *context.state; }

    FakeSurface surface;
    FakeDesktop desktop;
    FakeViewWindow window;
    FakeCaretHost caretHost;
    DiaryViewContext context;
    FakeDayScroller scroller{context};
    std::unique_ptr<CEditCaret> caret;
};

}  // namespace veldrin::test
