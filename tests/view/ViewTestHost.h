// A window holding a diary view at a fixed size over a context with its own model, and a line edit
// beside it that can take the keyboard focus away. Helpers read the view's state and its picture.
#pragma once

#include "ViewWidgetFixture.h"
#include "editing/CEditCaret.h"
#include "state/DiaryViewContext.h"
#include "layout/ViewFormatter.h"
#include "view/CDiaryView.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veldrin::test {

class ViewTestHost {
public:
    static constexpr int kViewWidth = 500;
    static constexpr int kViewHeight = 300;

    explicit ViewTestHost(std::vector<DiaryPage> pages, bool readOnly = false, QSize size = {kViewWidth, kViewHeight}) {
        context.model = MakeModel();
        context.model->pages = std::move(pages);
        context.readOnly = readOnly;
        view = new CDiaryView(context, nullptr, nullptr, &window);
        view->setGeometry(0, 0, size.width(), size.height());
        other = new QLineEdit(&window);
        other->setGeometry(0, size.height() + 10, 100, 24);
        window.resize(size.width(), size.height() + 40);
    }

    // Shows the window and gives the view the keyboard focus.
    void Show() {
        // The helpers mix the layout's device pixels with the widgets' own: one for one here.
        ASSERT_EQ(view->Scale(), 1.0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(view->hasFocus());
        Settle();
    }

    // Lets pending paints and queued calls run.
    void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    EditorState& State() { return *context.state; }
    DiaryModel& Model() { return *context.model; }
    ViewFormatter& Formatter() { return *context.formatter; }
    const DiaryRow& RowAt(int day, int row) { return Model().GetRow(day, row); }
    std::string TextOf(int day, int row) { return Text(RowAt(day, row)); }
    std::string RowsOf(int day) { return Rows(Model().GetPage(day)); }
    Rect TextRect() { return Formatter().CalculateTextRect(); }
    // The caret position of a character offset within a day.
    EditorPosition PositionOfOffset(int day, int offset) {
        const DiaryPage& page = Model().GetPage(day);
        int row = 0;
        while (row + 1 < page.RowCount() && offset >= page.rows[static_cast<std::size_t>(row)].TextLength()) {
            offset -= page.rows[static_cast<std::size_t>(row)].TextLength();
            ++row;
        }
        return {day, row, offset};
    }

    // The device pixel of a character boundary of a row on screen, and a point inside the character.
    QPoint BoundaryPoint(int day, int row, int column) {
        const DiaryRow& r = RowAt(day, row);
        return {TextRect().left + r.Extents()[static_cast<std::size_t>(column)], r.top + State().lineHeight / 2};
    }
    QPoint CharacterCentre(int day, int row, int column) {
        const DiaryRow& r = RowAt(day, row);
        const auto& extents = r.Extents();
        const int x = (extents[static_cast<std::size_t>(column)] + extents[static_cast<std::size_t>(column) + 1]) / 2;
        return {TextRect().left + x, r.top + State().lineHeight / 2};
    }
    // The cells of characters [from, to) of a row in device pixels.
    QRect CellsOf(int day, int row, int from, int to) {
        const DiaryRow& r = RowAt(day, row);
        const int left = TextRect().left + r.Extents()[static_cast<std::size_t>(from)];
        const int right = TextRect().left + r.Extents()[static_cast<std::size_t>(to)];
        return {left, r.top, right - left, State().lineHeight};
    }

    // A device pixel as a point of the view's own coordinates, for QTest.
    QPoint ToView(const QPoint& device) const {
        const qreal scale = view->Scale();
        return {static_cast<int>(device.x() / scale), static_cast<int>(device.y() / scale)};
    }

    DiaryViewContext context;  // outlives the view, which leaves pointers in it
    QWidget window;
    CDiaryView* view = nullptr;
    QLineEdit* other = nullptr;
};

// Share of the pixels of area in image that are black and that are white.
struct InkShare {
    double black = 0;
    double white = 0;
};

inline InkShare InkIn(const QImage& image, const QRect& area) {
    InkShare share;
    const QRect clipped = area & image.rect();
    if (clipped.isEmpty()) return share;
    int black = 0;
    int white = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < 40) ++black;
            else if (qGray(pixel) > 215) ++white;
        }
    }
    const double total = static_cast<double>(clipped.width()) * clipped.height();
    share.black = black / total;
    share.white = white / total;
    return share;
}

// Tests of the view in its host window, with a steady caret (a blink in the middle of a check would
// hide it; tests of the blinking set their own flash time).
class DiaryViewFixture : public ::testing::Test {
protected:
    DiaryViewFixture() : flashTime_(QGuiApplication::styleHints()->cursorFlashTime()) {
        QApplication::setCursorFlashTime(0);
    }
    ~DiaryViewFixture() override { QApplication::setCursorFlashTime(flashTime_); }

    void Open(std::vector<DiaryPage> pages, bool readOnly = false,
              QSize size = {ViewTestHost::kViewWidth, ViewTestHost::kViewHeight}) {
        host = std::make_unique<ViewTestHost>(std::move(pages), readOnly, size);
        host->Show();
    }

    void PutCaret(const EditorPosition& at) {
        host->State().caret = at;
        host->view->Refresh();
        host->Settle();
    }

    CDiaryView& View() { return *host->view; }
    EditorState& State() { return host->State(); }
    EditorPosition Caret() { return State().caret; }
    EditorPosition ViewTop() { return State().viewTop; }

    std::unique_ptr<ViewTestHost> host;

private:
    int flashTime_;
};

// A day of one paragraph per text; each text gets its CR.
inline DiaryPage DayOf(int year, int month, int day, const std::vector<std::string>& paragraphs) {
    std::vector<DiaryRow> rows;
    for (const std::string& text : paragraphs) rows.push_back(Row(text + "\r"));
    return Page(year, month, day, std::move(rows));
}

// A day of count short numbered paragraphs.
inline DiaryPage DayOfLines(int year, int month, int day, int count) {
    std::vector<std::string> paragraphs;
    for (int i = 0; i < count; ++i) paragraphs.push_back("line " + std::to_string(i));
    return DayOf(year, month, day, paragraphs);
}

}  // namespace veldrin::test
