// The themes palette: the list of the diary's themes, where choosing one makes it the marking theme and
// marks the diary's selection with it, and the fields to create, delete, rename and recolour themes.
// It works on the current model's themes directly and talks to the frame through its signals.
#pragma once

#include "state/DiaryViewContext.h"

#include <QWidget>

#include <string>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace veldrin {

class CColoredGroupBoxCtrl;
class ColorComboBoxCtrl;
class GroupListBoxCtrl;

class CGroupToolbox : public QWidget {
    Q_OBJECT

public:
    // A name this long or longer draws a beep (it is stored all the same).
    static constexpr int kLongName = 256;

    // context is the frame's current context: the palette follows whatever model it holds.
    explicit CGroupToolbox(DiaryViewContext& context, QWidget* parent = nullptr);
    ~CGroupToolbox() override;

    // FillColours, FillThemes, the first theme selected and shown (not posted), repaint.
    void Refill();
    void FillColours();
    void FillThemes();
    // Shows the selected theme in the fields; with post, also hands it to the frame as the new
    // marking theme (which marks the diary's selection).
    void OnSelThemeChanged(bool post);
    void OnCreateTheme();
    void OnDeleteTheme();
    // While the context is read-only the controls are disabled and no theme can change.
    void UpdateEnabledState();

    int Selected() const { return selected_; }
    GroupListBoxCtrl& ThemeList() const { return *themes_; }
    ColorComboBoxCtrl& ColourList() const { return *colours_; }
    QPlainTextEdit& NameField() const { return *nameEdit_; }
    QToolButton& CreateButton() const { return *createButton_; }
    QToolButton& DeleteButton() const { return *deleteButton_; }
    // One above the other when the palette is too narrow for both side by side.
    bool ButtonsStacked() const;
    // In dialog order: list, "Create theme", "Delete theme", name field, colour list. Tab and Shift+Tab
    // cycle through the enabled ones without leaving the palette.
    QList<QWidget*> TabStops() const;

signals:
    // A command for the frame to run after the palette's handler has returned (600 + theme id).
    void commandForFrame(int commandId);
    // A theme's name or colour changed; the frame is to act on it at once.
    void themesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitDialog();
    void CreateControls();
    void LayOut();
    void ArrangeButtons();
    void OnTextChanged();
    void OnColorChanged();
    void ApplyThemeEdit();
    void SetNameField(const std::u16string& name);
    void MarkDiaryModified();
    DiaryModel& Model() const { return *context_.model; }

    DiaryViewContext& context_;
    std::u16string nameText;
    QPlainTextEdit* nameEdit_ = nullptr;
    ColorComboBoxCtrl* colours_ = nullptr;
    GroupListBoxCtrl* themes_ = nullptr;
    int selected_ = -1;
    QToolButton* createButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QBoxLayout* buttonRow_ = nullptr;
    CColoredGroupBoxCtrl* nameBand_ = nullptr;
    CColoredGroupBoxCtrl* colourBand_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* colourLabel_ = nullptr;
};

}  // namespace veldrin
