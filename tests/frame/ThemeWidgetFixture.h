// A diary context for the ribbon bar, the themes palette and the analysis dialog tested alone: a model
// without a file holding the three default themes, an editor state and an editor that reports the window
// title, on Qt's offscreen platform.
#pragma once

#include "../model/ModelTestUtil.h"
#include "FakeFrameTitle.h"
#include "editing/DiaryEditor.h"
#include "state/DiaryViewContext.h"
#include "frame/ColouredControls.h"

#include <QColor>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldrin::test {

class ThemeWidgetFixture : public ::testing::Test {
protected:
    ThemeWidgetFixture() {
        context.state = std::make_unique<EditorState>();
        context.model = MakeModel();
        context.editor = &editor;
    }

    DiaryModel& Model() { return *context.model; }

    void AddTheme(const std::u16string& name, int colour) {
        const int id = Model().ThemeCount();
        Model().keyGroups[id] = KeyGroup{id, name, colour};
    }

    // The ids a recording of commandForFrame(int) holds, in order.
    static std::vector<int> Ids(const QSignalSpy& spy) {
        std::vector<int> ids;
        for (const QList<QVariant>& call : spy) ids.push_back(call.at(0).toInt());
        return ids;
    }

    FakeFrameTitle title;
    DiaryViewContext context;
    DiaryEditor editor{&title, nullptr, context};
};

inline std::string Rgb(const QColor& colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," + std::to_string(colour.blue());
}
inline std::string Rgb(ColorRef colour) { return Rgb(QColorFromColorRef(colour)); }

}  // namespace veldrin::test
