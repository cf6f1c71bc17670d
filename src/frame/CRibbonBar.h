// The strip of picture buttons across the top of the main window, in six captioned groups. It acts on
// no command itself: every button's command goes to the frame. The "Mark text" button shows the
// marking theme and drops down a menu of the themes.
#pragma once

#include "state/DiaryViewContext.h"

#include <QIcon>
#include <QWidget>

#include <map>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;

namespace veldrin {

class CColoredGroupBoxCtrl;

class CRibbonBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeightAt96 = 85;
    static constexpr int kMenuNameLength = 40;
    static constexpr int kSwatchSize = 16;
    static constexpr int kMarkPictureSize = 24;

    // context is the frame's current context; the ribbon reads its model's themes.
    explicit CRibbonBar(DiaryViewContext& context, QWidget* parent = nullptr);

    // "Close" disabled; the eight buttons that change the diary or leave it enabled.
    void SetNormalMode();
    // "Close" enabled; those eight disabled. The others are never disabled here.
    void SetAnalysisMode();
    // The theme's colour as the "Mark text" picture and its whole name as the caption.
    void ShowMarkTheme(int themeId);
    // Fills the theme menu afresh from the model; runs each time the menu drops down.
    void BuildThemeMenu();

    QToolButton* Button(int commandId) const;
    // Every button, left to right and top to bottom as the groups show them.
    QList<QToolButton*> Buttons() const;
    // Whether the ribbon's enable set lets the command run: its button is enabled (the theme menu's
    // commands follow "Mark text").
    bool IsCommandEnabled(int commandId) const;
    QMenu& ThemeMenu() const { return *themeMenu_; }
    // The ids that the analysis mode disables.
    static const std::vector<int>& DiaryChangingCommands();

    // As wide as the groups need, at least the designed width; 85 pixels high at 96 dpi.
    QSize sizeHint() const override;

signals:
    // A button or a theme menu item was chosen; the frame is to run the command after this returns.
    void commandForFrame(int commandId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Group {
        CColoredGroupBoxCtrl* background = nullptr;
        CColoredGroupBoxCtrl* captionBand = nullptr;
        QLabel* caption = nullptr;
        QRect backgroundUnits;
        QRect captionBandUnits;
        QRect placed;  // the group's band in pixels, widened to what its buttons and caption need
    };

    void OnInitDialog();
    void CreateGroups();
    void CreateButtons();
    void MakeSwatches();
    // Places every button and group band; runs again when a caption changes.
    void LayOut();
    void PlaceCaptionBands();
    void SetDiaryCommandsEnabled(bool enabled);

    DiaryViewContext& context_;
    std::map<int, QIcon> swatches_;
    QMenu* themeMenu_ = nullptr;
    std::vector<Group> groups_;
    std::map<int, QToolButton*> buttons_;
};

}  // namespace veldrin
