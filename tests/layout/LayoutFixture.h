// A diary, its context and a formatter on the fixed-width fake surface: 10 pixels a character,
// text font 13 pixels high (line step 19), header 16 pixels high (header height 19), text area from
// x = 20 (15 pt) and y = 7 (5 pt) at 96 dpi.
#pragma once

#include "../model/ModelTestUtil.h"
#include "FakeSurface.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "platform/Desktop.h"

#include <gtest/gtest.h>

namespace veldrin::test {

class LayoutFixture : public ::testing::Test {
protected:
    static constexpr int kTextLeft = 20;
    static constexpr int kTextTop = 7;
    static constexpr int kStep = 19;
    static constexpr int kHeaderHeight = 19;

    LayoutFixture() {
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
    }

    // A printer-style formatter (no scroll-bar column) whose text area is width pixels wide.
    ViewFormatter& Format(int width, int height = 400, bool screen = false) {
        context.formatter.reset();
        context.formatter = std::make_unique<ViewFormatter>(Rect{0, 0, kTextLeft + width, height}, surface, screen,
                                                            context, true);
        return *context.formatter;
    }

    void AddDay(int day, std::vector<DiaryRow> rows) {
        context.model->pages.push_back(Page(2024, 6, day, std::move(rows)));
    }

    DiaryModel& Model() { return *context.model; }
    EditorState& State() { return *context.state; }

    // The text of every row of a day joined with "|".
    std::string DayRows(int day) { return Rows(Model().GetPage(day)); }

    FakeSurface surface;
    DiaryViewContext context;
};

}  // namespace veldrin::test
