// Lays the diary out in visual lines and draws it: wraps days to the text width (the layout lives in
// the model's rows), positions lines from the view top down, and paints headers, runs and selection.
// One formatter serves one context on one target: the view's off-screen picture or a printer page.
#pragma once

#include "state/DiaryViewContext.h"
#include "layout/PageColours.h"
#include "layout/RowHighlights.h"
#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veldrin {

class Desktop;
class ViewWindow;

class ViewFormatter {
public:
    // target must outlive the formatter. desktop gives the scroll-bar width kept free on screen and
    // the user's date format; without one the screen keeps no scroll-bar column and dates use a
    // fixed format.
    ViewFormatter(const Rect& clientRect, Surface& target, bool screen, DiaryViewContext& context,
                  bool themeColours, const Desktop* desktop = nullptr);
    virtual ~ViewFormatter();
    ViewFormatter(const ViewFormatter&) = delete;
    ViewFormatter& operator=(const ViewFormatter&) = delete;

    // Re-wraps one day if the text width changed; the view top, the caret and the selection keep
    // their characters.
    virtual void DoReformatPage(int day);
    // Lays out from the view top down to the bottom of the text area (or further, down to the
    // caret) and draws into the target.
    virtual void DoRecalcView();
    // Shows the finished picture in the window.
    virtual void DoPaint(ViewWindow& window);

    virtual std::unique_ptr<SurfaceFont> CreateHeaderFont();
    virtual std::unique_ptr<SurfaceFont> CreateTextFont();
    // The diary ends above the bottom of the view, with room for more than two lines below it.
    virtual bool IsViewAboveBottom() const;
    virtual void CalcLineHeight();
    virtual void DrawDayHeader(const DayDate& date, const Rect& headerArea, const SurfaceFont& headerFont, int day,
                               int y);
    virtual void DrawRow(DiaryRow& row, const Rect& textRect, const SurfaceFont& textFont, int day, int rowIndex,
                         int y, int lineStep);
    virtual void WrapParagraph(int width, const DiaryRow& paragraph, std::vector<DiaryRow>& output);
    virtual int GetTopOffset() const;
    virtual void SetTopFromOffset(int offset);
    virtual int GetCaretOffset() const;
    virtual void SetCaretFromOffset(int offset);
    virtual bool MeasureText(std::u16string_view text, int maxWidth, int& fit, int* extents, TextSize& size);

    Rect CalculateTextRect() const;
    Rect CalculateMarginRect() const;
    int GetHeaderHeight();
    int GetLineStep() const;
    EditorPosition FindTopForCaret() const;

    // Marks painted behind characters besides themes and selection (the matches of a search on
    // screen); none when null. highlights must outlive the formatter or be reset first.
    void SetRowHighlights(RowHighlights* highlights) { highlights_ = highlights; }
    // The colours of the page; the light page unless set. Set before the first layout.
    void SetPageColours(const PageColours& colours) { colours_ = colours; }
    const PageColours& Colours() const { return colours_; }
    // Words underlined with a wavy line on screen (misspelled words), never on paper; none when null.
    // underlines must outlive the formatter or be reset first.
    void SetRowUnderlines(RowHighlights* underlines) { underlines_ = underlines; }

    // The last header or row drawn completely by the last layout, before a header is raised to its
    // day's first row: a row of that day is not positioned when this names the header.
    const EditorPosition& LastLaidOut() const { return lastLaidOut_; }

    // A header (row -1) or a row the last layout put on the picture, and the strip [top, bottom) it covers.
    struct PlacedLine {
        int top = 0;
        int bottom = 0;
        int day = 0;
        int row = 0;
    };
    // Top to bottom.
    std::vector<PlacedLine> PlacedLines() const;
    // The header's text as drawn, and its character boundaries from the header area's left edge (first 0).
    std::u16string HeaderText(const DayDate& date) const;
    std::vector<int> HeaderExtents(const DayDate& date);

    // What the layouts changed on the screen picture since it was last shown (empty: nothing); the
    // picture counts as shown from here on.
    Rect TakeChangedArea();

    // count days came before the model's first one (the rest of a load): the layout's days move on.
    void DaysPrepended(int count);

    const Rect& ClientRect() const { return clientRect_; }
    bool IsScreen() const { return screen_; }
    bool ThemeColours() const { return themeColours_; }
    Surface& Target() { return surface_; }
    DiaryViewContext& Context() { return context_; }

    // Margins and font sizes.
    static constexpr int kLeftMarginPoints = 15;
    static constexpr int kTopMarginPoints = 5;
    static constexpr int kMarginRectLeftPoints = 1;
    static constexpr int kTextTenthsAt100 = 100;
    static constexpr int kHeaderTenthsAt100 = 120;
    static constexpr int kFallbackLineHeight = 20;
    static constexpr int kSelectedEmptyLineMarker = 15;
    // Behind highlighted characters on the light page: a quiet yellow that no theme uses.
    static constexpr ColorRef kHighlightColour = 0xA0F3FF;
    // The wavy line under misspelled words: a red that reads on white, on the themes' colours and on
    // a dark page alike.
    static constexpr ColorRef kUnderlineColour = 0x2828EB;
    static constexpr int kUnderlineHeightAt96 = 3;

private:
    // A header (row -1) or a row placed by the layout, and the strip [top, bottom) of the picture it
    // covers; signature stands for everything its drawing puts there.
    struct Band {
        int top = 0;
        int bottom = 0;
        int day = 0;
        int row = 0;
        std::uint64_t signature = 0;
    };

    const SurfaceFont& TextFont();
    const SurfaceFont& HeaderFont();
    void PrepareBackground();
    void LayOutDay(int day, const Rect& text, int headerHeight, int step, int& y, bool& done);
    void ClampViewTop();
    bool MeasureLine(std::u16string_view text, int start, int width, int window, int& fit, int& length);
    int CutBetweenCharacters(std::u16string_view line, int cut) const;
    void EnsureExtents(DiaryRow& row);
    void NoteMeasured(int day);
    void ReleaseExtentsOutside(int firstDay, int lastDay);
    void DrawLayout(const Rect& text, const Rect& headerArea, int step);
    void DrawBand(const Band& band, const Rect& text, const Rect& headerArea, int step);
    void SignBands(const Rect& text, const Rect& headerArea, int step);
    void RedrawChangedBands(const Rect& text, const Rect& headerArea, int step);
    void AddChangedArea(int top, int bottom);
    void DrawUnderlines(const DiaryRow& row, int x0, int day, int rowIndex, int y);

    Rect clientRect_;
    Surface& surface_;
    Surface* target_;  // the surface, or what takes the signatures of bands
    DiaryViewContext& context_;
    bool screen_;
    bool themeColours_;
    const Desktop* desktop_;
    RowHighlights* highlights_ = nullptr;
    PageColours colours_;
    std::vector<ColumnRange> highlightRanges_;
    RowHighlights* underlines_ = nullptr;
    std::vector<ColumnRange> underlineRanges_;
    std::unique_ptr<SurfaceFont> textFont_;
    std::unique_ptr<SurfaceFont> headerFont_;
    int headerHeight_ = -1;
    std::vector<int> extentsBuffer_;
    EditorPosition lastLaidOut_;
    std::vector<Band> layout_;      // the last layout's headers and rows, top to bottom
    std::vector<Band> drawn_;       // what the screen picture shows
    bool pictureDrawn_ = false;
    Rect changedArea_;
    std::vector<int> measuredDays_;  // days whose rows may hold extents measured here
    std::vector<DiaryRow> spareRows_;  // lines a re-wrap took apart, for the lines it makes
};

}  // namespace veldrin
