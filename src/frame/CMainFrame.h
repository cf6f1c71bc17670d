// The program's main window: it owns the view and the current context, lays out the window tree
// (menu bar, zoom list and ribbon toggle, ribbon, view, themes palette pane, two splitters), routes
// every command id to its handler, keeps the command states, and runs start-up and the orderly close.
#pragma once

#include "export/DiaryExport.h"
#include "state/DiaryViewContext.h"
#include "platform/FrameTitle.h"
#include "printing/FramePrinting.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QToolButton;

namespace veldrin {

struct AnalysisRequest;
struct ExportRequest;
class CColorPaneContainer;
class CColorSplitterWindowT;
class CDiaryView;
class CExportNotice;
class CFindBar;
class CImportDialog;
class CRibbonBar;
class DiaryBackups;
class DiarySync;
class FrameSpelling;
struct MisspelledWord;
class FrameFileCommands;
class KeyboardPaths;
class FrameOverview;
class Prompts;
class RecoveryController;
class SettingsStore;

class CMainFrame : public QMainWindow, public FrameTitle {
    Q_OBJECT

public:
    // prompts answers every question and file dialog; the frame makes the Qt one when none is given.
    CMainFrame(std::u16string commandLineFile, SettingsStore& settings, std::unique_ptr<Prompts> prompts = nullptr);
    ~CMainFrame() override;

    // Runs the handler of a command id from the menus, the accelerators, the context menu or the palette,
    // if its command state is enabled.
    void OnCommand(int id);
    // Runs the handler of a command id from the ribbon bar, if the ribbon's own enable set allows it.
    void OnRibbonCommand(int id);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    QAction* Action(int id) const;

    CDiaryView& View() { return *m_view; }
    // The find bar at the foot of the diary pane.
    CFindBar& FindBar() { return *m_findbar; }
    DiaryViewContext& Context() { return *m_context; }
    Prompts& Dialogs() { return *m_prompts; }
    QComboBox& ZoomList() { return *m_zoomcombo; }
    CColorPaneContainer& PalettePane() { return *m_palettepane; }
    // Places the ribbon bar and the themes palette fill.
    QWidget& RibbonPlace() { return *m_ribbonplace; }
    QWidget& PalettePlace() { return *m_paletteplace; }
    bool IsPaletteVisible() const;
    bool IsRibbonVisible() const;
    bool IsAnalysisOpen() const { return m_savedcontext != nullptr; }
    // The printer state and the two printing flows.
    FramePrinting& Printing() { return *m_printing; }
    // The status bar's notice of the last export written (made at its first use).
    CExportNotice& ExportNotice();

    void SetTitle(const std::u16string& title) override;
    // The system asks the program to end (SIGTERM at logout or shutdown, SIGHUP): the window closes the
    // orderly way, as if the user had closed it, so that no unsaved word is lost without the question.
    void CloseOnTerminationRequest(int signal);
    // A theme's name or colour changed: theme 0 becomes the marking theme.
    void OnThemesChanged();

    static constexpr int kZoomTable[] = {200, 150, 125, 100, 75, 50, 25};

    // Answers the "Analyze text" dialog instead of showing it (tests); the dialog when empty.
    std::function<bool(AnalysisRequest&)> analysisDialog;
    // Answers the "Export" dialog instead of showing it (tests); the dialog when empty.
    std::function<bool(ExportRequest&)> exportDialog;
    // Runs the "Import" dialog instead of showing it modally (tests): true for Import. exec() when empty.
    std::function<bool(CImportDialog&)> importDialog;
    // Answers the "Spelling Languages" dialog instead of showing it (tests): given the languages in use,
    // it leaves those picked and returns whether OK was chosen. The dialog when empty.
    std::function<bool(std::vector<std::string>&)> spellingLanguagesDialog;
    // Spelling: on or off, the dictionaries and the marks on screen.
    FrameSpelling& Spelling() { return *m_spelling; }
    // The context menu the view would show for the point in view coordinates (a right click there, or
    // the caret's point from the keyboard): the corrections of a misspelled word above the edit commands,
    // or the edit commands alone. The frame owns it; a menu with corrections goes when it closes.
    QMenu* ContextMenuAt(const QPoint& viewPoint, bool fromKeyboard);
    static int ZoomOfIndex(int index);
    // The zoom list's next larger (direction > 0) or smaller (direction < 0) value after percent, which
    // need not be in the list; percent itself at the end of the list.
    static int NextZoom(int percent, int direction);

    // Writes the unsaved changes of the diary to its recovery file at once and waits for them to be on
    // disk; for an end that leaves no time for the usual delay (SIGTERM, SIGHUP). True when there were
    // none or they were written.
    bool WriteRecoveryNow();
    RecoveryController& Recovery() { return *m_recovery; }
    DiarySync& Sync() { return *m_sync; }
    DiaryBackups& Backups() { return *m_backups; }
    // The diary's own context: the current one, or the one set aside while the analysis is shown.
    DiaryViewContext& DiaryContext() { return m_savedcontext ? *m_savedcontext : *m_context; }

    // The statistics window, the past-years pane and the pane of every match.
    FrameOverview& Overview() { return *m_overview; }

    // No menu of tool bars to hide: the frame has none, and the ribbon has its own toggle.
    QMenu* createPopupMenu() override;

signals:
    // After start-up, New and Open: the palette is filled again from the model.
    void paletteRefillRequested();
    // The marking theme changed (the ribbon shows it).
    void markThemeChanged(int themeId);
    // Normal mode (false) or analysis mode (true).
    void analysisModeChanged(bool analysis);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A diary file dropped on the window opens as Open would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolArea();
    void CreateWindowTree();
    // Fills the ribbon and palette places and wires them to the frame's commands and signals.
    void InstallRibbonAndPalette();
    void AddCommand(int id, int textId, const char* icon, std::function<void()> handler,
                    const QList<QKeySequence>& shortcuts = {});
    void RunCommand(int id);
    void ApplyCommandStates();
    void PanesChanged();
    void UpdateMinimumSize();
    void SetEnabled(int id, bool enabled);
    void SetChecked(int id, bool checked);
    void FocusView();

    // Handlers.
    void OnFrameInit();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExit();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditUndo();
    void OnEditFind();
    // The find bar's options come from the settings and go back there when the user changes them.
    void KeepFindOptions();
    void OnEditFindNext();
    void OnEditFindPrevious();
    void OnColourMark();
    void OnChooseNewColour(int themeId);
    void OnNewDate();
    void OnViewGroupToolbox();
    void OnPaneClose();
    void OnViewRibbon();
    void OnAppAbout();
    void OnFilePrint();
    void OnFilePageSetup();
    void OnFilterText();
    void OnCloseView();
    void OnZoomSelected(int index);
    // Steps through the zoom list as choosing its neighbouring entry does; 0 goes to 100%.
    void OnZoomStep(int direction);
    void OnFileExport();
    bool AskExportRequest(ExportRequest& request);
    void ShowExportNotice(const std::u16string& path);
    // An encrypted diary's export needs the user's yes: the file it writes is readable by anyone.
    bool ConfirmUnencryptedExport();
    // File > "Set password…", "Change password…", "Remove password…".
    void CreatePasswordActions();
    void UpdatePasswordCommands();
    void RunPasswordCommand(int kind);
    // Puts a recovery file's changes into the shown diary (asking first) after it was opened; at start-up
    // also those of a diary never saved.
    void OfferRecovery(bool atStartUp);
    void ShowRestoredDiary();
    void OnShowToday();
    void OnContextMenu(const QPoint& global, bool fromKeyboard);
    void SetMarkTheme(int themeId);
    void ResetMarkTheme();
    bool AskAnalysisRequest(AnalysisRequest& request);
    void ShowVersionNotice();
    // The watch over the diary file on disk, the merges of other copies and File > "Merge diary...".
    void CreateSync();
    void AddSyncCommands();
    void OnFileMergeDiary();
    void ShowDiaryFromDisk();
    void RestoreSplitters();
    void SaveSettings();
    // One close question at a time: while it is up, another close (the close box, a second request)
    // must not end the program unasked, which Qt's own close handling would do.
    void GuardCloseQuestion();
    bool IgnoredWhileClosing(QObject* watched, QEvent* event);
    // File > Backups and the drop of a diary file, both only while Open is allowed.
    void InstallBackupsAndDrop();
    void OnFileBackups();
    // File > Import, allowed while the shown diary may be written.
    void InstallImport();
    void UpdateImportState();
    void OnFileImport();
    void MergeImportedDiary(DiaryModel& imported, const std::u16string& sourceLabel);
    void OpenDroppedDiary(const std::u16string& path);
    // View > "Statistics..." and "This Day in Past Years", and their windows.
    void CreateOverviewActions();
    void InstallOverview();
    // After a flow that may have replaced the diary: the palette, the marking theme, the notices.
    void ShowReplacedDiary(bool replaced);
    // View > Page colours: its three commands, its submenu, the choice and the colours it gives the view.
    void AddPageColourCommands();
    void AddPageColourMenu(QMenu& viewMenu);
    // The ribbon toggle in the View menu: the corner button keeps its own action, which has no caption.
    void AddRibbonMenuItem(QMenu& viewMenu);
    // Ctrl+Tab through the window's parts, Esc back to the view; names for screen readers.
    void SetUpKeyboardPaths();
    void OnPageColours(int choice);
    void ApplyPageColours();
    // Spelling: View > Check Spelling and Spelling Languages, and the corrections in the context menu.
    void InstallSpelling();
    void OnCheckSpelling();
    void OnSpellingLanguages();
    bool AskSpellingLanguages(std::vector<std::string>& languages);
    QMenu* SpellingMenuFor(const MisspelledWord& word);
    void ReplaceMisspelling(const MisspelledWord& word, const std::u16string& replacement);
    void AddToDictionary(const std::u16string& word);

    std::u16string m_commandlinefile;
    SettingsStore& m_settings;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<DiaryViewContext> m_context;
    std::unique_ptr<DiaryViewContext> m_savedcontext;
    std::unique_ptr<DiaryBackups> m_backups;
    std::unique_ptr<FrameFileCommands> m_filecommands;
    std::unique_ptr<RecoveryController> m_recovery;
    std::unique_ptr<DiarySync> m_sync;
    CDiaryView* m_view = nullptr;
    CFindBar* m_findbar = nullptr;
    CColorSplitterWindowT* m_hsplit = nullptr;
    CColorSplitterWindowT* m_vsplit = nullptr;
    CColorPaneContainer* m_palettepane = nullptr;
    QWidget* m_ribbonplace = nullptr;
    CRibbonBar* m_ribbonbar = nullptr;
    QWidget* m_paletteplace = nullptr;
    QComboBox* m_zoomcombo = nullptr;
    QToolButton* m_ribbontoggle = nullptr;
    QMenu* m_contextmenu = nullptr;
    KeyboardPaths* m_keyboardpaths = nullptr;
    bool m_palettewasvisible = false;
    bool m_closing = false;  // the close's save question is up
    // The ribbon shows "Mark text" until a theme is first chosen, then the marking theme.
    bool m_markthemeshown = false;
    ExportFormat m_exportformat = ExportFormat::Markdown;  // the last one chosen in this session
    CExportNotice* m_exportNotice = nullptr;
    int m_pagecolours = 0;  // View > Page colours: 0 light, 1 dark, 2 following the desktop
    FrameOverview* m_overview = nullptr;
    std::unique_ptr<FrameSpelling> m_spelling;

    struct CommandEntry {
        QAction* action = nullptr;
        std::function<void()> handler;
        bool enabled = true;
        bool checked = false;
    };
    std::map<int, CommandEntry> m_commands;
    std::unique_ptr<FramePrinting> m_printing = std::make_unique<FramePrinting>();
};

}  // namespace veldrin
