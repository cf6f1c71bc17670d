/*
 * Builds the window around one shared DiaryViewContext and turns menu, shortcut, toolbar and pane
 * triggers into calls on the view. The constructor makes the context, then the widgets that refer
 * to it, then the actions that the menus and toolbar look up by id; opening a diary waits for
 * OnFrameInit, which a zero timer starts from the event loop. Actions made by AddCommand end in
 * OnCommand, which checks the enabled flag, runs the stored handler and then applies the command
 * states. SetEnabled and SetChecked change only the table m_commands, so nothing shows until
 * ApplyCommandStates copies it to the actions. closeEvent ends an open analysis and saves the
 * settings before the view may ask about the diary.
 */
#include "frame/CMainFrame.h"

#include "text/ResourceString.h"
#include "app/SettingsStore.h"
#include "text/StringIds.h"
#include "editing/CEditCaret.h"
#include "editing/DiaryEditor.h"
#include "editing/EditorCommand.h"
#include "editing/ViewCommand.h"
#include "frame/CAboutDlg.h"
#include "frame/CColorPaneContainer.h"
#include "frame/ColouredControls.h"
#include "frame/FrameFileCommands.h"
#include "frame/CommandIds.h"
#include "frame/FileCommand.h"
#include "frame/Prompts.h"
#include "frame/QtPrompts.h"
#include "model/Log.h"
#include "platform/Geometry.h"
#include "storage/DiaryFileStorage.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace veldrin {
namespace {

// The two sizes ending in At96 are pixels at 96 dpi and are scaled by the logical dpi where they
// are used: at 144 dpi the palette's 230 becomes 345. The minimum sizes below are used unscaled.
constexpr int kRibbonHeightAt96 = 85;
constexpr int kPaletteWidthAt96 = 230;
constexpr int kMinimumPane = 200;
constexpr int kRibbonMinimumPane = 60;
// How soon a termination request looks again whether the dialogs it cancelled have gone.
constexpr int kTerminationRetryMs = 50;
constexpr int kMinimumFrameSize = 400;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// A null name gives an empty icon, which is how commands without a picture are registered.
QIcon Icon(const char* name) { return name ? QIcon(QStringLiteral(":/icons/") + QLatin1String(name)) : QIcon(); }

}  // namespace

// Index 2 gives 125. An index outside the table gives 100, which covers the -1 a combo box reports
// when it has no current entry.
int CMainFrame::ZoomOfIndex(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kZoomTable)) ? kZoomTable[index] : 100;
}

CMainFrame::CMainFrame(std::u16string commandLineFile, SettingsStore& settings, std::unique_ptr<Prompts> prompts)
    : m_commandlinefile(std::move(commandLineFile)), m_settings(settings), m_prompts(std::move(prompts)) {
    // This comes before the file commands are made, because they are given a reference to the
    // prompts object.
    if (!m_prompts) m_prompts = std::make_unique<QtPrompts>(this);
    m_context = std::make_unique<DiaryViewContext>();
    m_context->model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    m_context->model->Reset(true, true);
    // The file commands are bound to this context object, so analysis mode exchanges the contents
    // of the context and not the object itself.
    m_filecommands = std::make_unique<FrameFileCommands>(*m_context, *m_prompts, m_settings);

    setWindowIcon(QIcon(QStringLiteral(":/icons/app-icon.svg")));
    setMinimumSize(kMinimumFrameSize, kMinimumFrameSize);
    // The order of these calls matters: the view takes m_filecommands, and the menus and toolbar
    // fetch their actions with Action(), which returns null for an id that CreateActions has not
    // registered yet.
    CreateWindowTree();
    CreateActions();
    CreateMenus();
    CreateToolArea();
    InstallRibbonAndPalette();
    SetChecked(commands::kViewRibbon, true);
    SetChecked(commands::kViewGroupToolbox, false);
    // There is no analysis to close at the start; OnFilterText enables this command and
    // OnCloseView disables it again.
    SetEnabled(commands::kCloseView, false);
    ApplyCommandStates();
    m_view->Editor().UpdateTitle();
    // The zero delay lets the constructor return first, so the diary is opened from the running
    // event loop, when the splitters can be placed by the window's real width.
    QTimer::singleShot(0, this, &CMainFrame::OnFrameInit);
}

// The widgets refer to the context: they go first, then the context with everything in it.
CMainFrame::~CMainFrame() {
    removeEventFilter(this);
    // Deleting the outer splitter takes the inner one, the view and the palette pane with it. Left
    // to the QWidget base destructor, they would go only after the members, and so the context,
    // had been destroyed.
    delete m_hsplit;
    m_view = nullptr;
}

// ---------------------------------------------------------------- window tree

void CMainFrame::CreateWindowTree() {
    // The outer splitter stacks the ribbon above the inner one, which sets the view left of the
    // palette. The order of addWidget fixes the pane numbers: the ribbon and the view are the
    // first panes, and the single-pane modes used to hide a pane depend on that.
    m_hsplit = new CColorSplitterWindowT(Qt::Vertical, this);
    m_ribbonplace = new QWidget(m_hsplit);
    m_ribbonplace->setMinimumHeight(kRibbonMinimumPane);
    m_vsplit = new CColorSplitterWindowT(Qt::Horizontal, m_hsplit);
    m_hsplit->addWidget(m_ribbonplace);
    m_hsplit->addWidget(m_vsplit);
    m_hsplit->setStretchFactor(0, 0);
    m_hsplit->setStretchFactor(1, 1);
    m_hsplit->handle(1)->setEnabled(false);  // the ribbon's height is fixed

    m_view = new CDiaryView(*m_context, this, m_filecommands.get(), m_vsplit);
    m_view->setMinimumWidth(kMinimumPane);
    // The view's context-menu events reach eventFilter through this.
    m_view->installEventFilter(this);
    // Queued, so the jump to today runs after the view's code that emitted the signal has
    // returned.
    connect(m_view, &CDiaryView::showTodayRequested, this, &CMainFrame::OnShowToday, Qt::QueuedConnection);

    m_palettepane = new CColorPaneContainer(Text(strings::kThemesPalettePaneTitle), m_vsplit);
    m_palettepane->gradient = true;
    m_palettepane->colourFrom = kPaneTitleTopColour;
    m_palettepane->colourTo = kPanelColour;
    m_palettepane->setMinimumWidth(kMinimumPane);
    m_paletteplace = new QWidget(m_palettepane);
    m_palettepane->SetClient(m_paletteplace);
    // Going through OnCommand gives the pane's close button the same steps as a menu command: the
    // enabled check, hiding the pickers and applying the states.
    connect(m_palettepane, &CColorPaneContainer::closeRequested, this, [this] { OnCommand(commands::kPaneClose); });

    m_vsplit->addWidget(m_view);
    m_vsplit->addWidget(m_palettepane);
    m_vsplit->setStretchFactor(0, 1);
    m_vsplit->setStretchFactor(1, 0);  // the palette keeps its width when the frame is resized
    // The panes take their new size when the drag ends, so the view is not resized at each mouse
    // move.
    m_vsplit->setOpaqueResize(false);
    setCentralWidget(m_hsplit);

    // Falls back to 100 when no zoom can be loaded, whatever LoadZoom left in the variable.
    const int settingsZoom = [this] {
        int zoom = 100;
        return m_settings.LoadZoom(zoom) ? zoom : 100;
    }();
    m_view->SetZoom(settingsZoom);
}

// Registers one command. A textId of 0 leaves the action without text, for commands that are
// reached by shortcut or from code; adding the action to the window is what makes its shortcut
// work without a menu entry. Ids must be unique: a second call with the same id would replace the
// table entry while the first action stayed alive and still triggered that id.
void CMainFrame::AddCommand(int id, int textId, const char* icon, std::function<void()> handler,
                            const QList<QKeySequence>& shortcuts) {
    auto* action = new QAction(Icon(icon), textId ? Text(textId) : QString(), this);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // The action carries only its id, so a trigger passes through OnCommand and its checks before
    // the handler runs.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    addAction(action);
    m_commands[id] = CommandEntry{action, std::move(handler), true, false};
}

void CMainFrame::CreateActions() {
    using namespace commands;
    using QKS = QKeySequence;
    AddCommand(kFileNew, strings::kMenuNew, "new.svg", [this] { OnFileNew(); }, {QKS(Qt::CTRL | Qt::Key_N)});
    AddCommand(kFileOpen, strings::kMenuOpen, "open.svg", [this] { OnFileOpen(); }, {QKS(Qt::CTRL | Qt::Key_O)});
    AddCommand(kFileSave, strings::kMenuSave, "save.svg", [this] { OnFileSave(); }, {QKS(Qt::CTRL | Qt::Key_S)});
    AddCommand(kFileSaveAs, strings::kMenuSaveAs, "save-as.svg", [this] { OnFileSaveAs(); });
    AddCommand(kFilePrint, strings::kMenuPrint, "print.svg", [this] { OnFilePrint(); }, {QKS(Qt::CTRL | Qt::Key_P)});
    AddCommand(kFilePageSetup, strings::kMenuPrintSetup, "margins.svg", [this] { OnFilePageSetup(); });
    AddCommand(kFileExit, strings::kMenuExit, "exit.svg", [this] { OnFileExit(); });
    AddCommand(kEditCut, strings::kMenuCut, "cut.svg", [this] { OnEditCut(); },
               {QKS(Qt::CTRL | Qt::Key_X), QKS(Qt::SHIFT | Qt::Key_Delete)});
    AddCommand(kEditCopy, strings::kMenuCopy, "copy.svg", [this] { OnEditCopy(); },
               {QKS(Qt::CTRL | Qt::Key_C), QKS(Qt::CTRL | Qt::Key_Insert)});
    AddCommand(kEditPaste, strings::kMenuPaste, "paste.svg", [this] { OnEditPaste(); },
               {QKS(Qt::CTRL | Qt::Key_V), QKS(Qt::SHIFT | Qt::Key_Insert)});
    AddCommand(kEditSelectAll, strings::kMenuSelectAll, "select-all.svg", [this] { OnEditSelectAll(); });
    AddCommand(kEditUndo, 0, nullptr, [this] { OnEditUndo(); },
               {QKS(Qt::CTRL | Qt::Key_Z), QKS(Qt::ALT | Qt::Key_Backspace)});
    AddCommand(kNextPane, 0, nullptr, [] {}, {QKS(Qt::Key_F6)});
    AddCommand(kPreviousPane, 0, nullptr, [] {}, {QKS(Qt::SHIFT | Qt::Key_F6)});
    AddCommand(kViewGroupToolbox, strings::kMenuPaletteToggle, "themes-palette.svg", [this] { OnViewGroupToolbox(); });
    AddCommand(kPaneClose, 0, nullptr, [this] { OnPaneClose(); });
    AddCommand(kViewRibbon, 0, "ribbon-toggle.svg", [this] { OnViewRibbon(); });
    AddCommand(kFilterText, strings::kMenuAnalyzeText, "analyze.svg", [this] { OnFilterText(); });
    AddCommand(kCloseView, strings::kMenuCloseAnalysis, "close-analysis.svg", [this] { OnCloseView(); });
    AddCommand(kColourMark, strings::kRibbonMarkText, "mark-text.svg", [this] { OnColourMark(); });
    AddCommand(kNewDate, strings::kRibbonCalendarOpen, "calendar.svg", [this] { OnNewDate(); });
    AddCommand(kAppAbout, strings::kMenuAbout, "about.svg", [this] { OnAppAbout(); });
    // ApplyCommandStates passes the checked flag on to checkable actions only. A click makes Qt
    // flip the mark by itself; the states applied after the handler then set it to the table's
    // value.
    Action(kViewGroupToolbox)->setCheckable(true);
    Action(kViewRibbon)->setCheckable(true);
}

void CMainFrame::CreateMenus() {
    using namespace commands;
    // An id of 0 stands for a separator, so 0 cannot be used as a command id in these lists.
    auto addMenu = [this](int titleId, std::initializer_list<int> ids) {
        QMenu* menu = menuBar()->addMenu(Text(titleId));
        for (const int id : ids) {
            if (id == 0) menu->addSeparator();
            else menu->addAction(Action(id));
        }
        // The states are copied just before the menu opens, so it also shows flags that were
        // changed outside OnCommand.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (m_view) m_view->HidePickers();
            ApplyCommandStates();
        });
    };
    addMenu(strings::kFileMenu, {kFileNew, kFileOpen, kFileSave, kFileSaveAs, 0, kFilePrint, kFilePageSetup, 0, kFileExit});
    addMenu(strings::kEditMenu, {kEditCut, kEditCopy, kEditPaste, 0, kEditSelectAll});
    addMenu(strings::kViewMenu, {kViewGroupToolbox});
    addMenu(strings::kAnalysisMenu, {kFilterText, kCloseView});
    addMenu(strings::kHelpMenu, {kAppAbout});

    m_contextmenu = new QMenu(this);
    m_contextmenu->addAction(Action(kEditCut));
    m_contextmenu->addAction(Action(kEditCopy));
    m_contextmenu->addAction(Action(kEditPaste));
}

void CMainFrame::CreateToolArea() {
    QToolBar* bar = addToolBar(QStringLiteral("tools"));
    // saveState, used when the settings are saved, identifies a toolbar by its object name.
    bar->setObjectName(QStringLiteral("tools"));
    bar->setMovable(false);
    bar->setFloatable(false);
    m_zoomcombo = new QComboBox(bar);
    m_zoomcombo->setObjectName(QStringLiteral("zoom"));
    QFont font = m_zoomcombo->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    m_zoomcombo->setFont(font);
    // Choosing a zoom with the mouse leaves the keyboard focus where it was.
    m_zoomcombo->setFocusPolicy(Qt::NoFocus);
    // The entries must stand in the order of kZoomTable, because the list's index is used directly
    // as the table's index.
    for (const int id : strings::kZoomEntries) m_zoomcombo->addItem(Text(id));
    int zoom = 100;
    if (!m_settings.LoadZoom(zoom)) zoom = 100;
    int index = 0;
    // Finds the entry for the stored zoom: 125 gives index 2.
    for (int i = 0; i < static_cast<int>(std::size(kZoomTable)); ++i)
        if (kZoomTable[i] == zoom) index = i;
    m_zoomcombo->setCurrentIndex(index);
    m_zoomcombo->setMinimumWidth(MulDiv(75, logicalDpiX(), 96));
    // activated is emitted for a user's choice and not for setCurrentIndex, so setting the list
    // from code does not recalculate the view.
    connect(m_zoomcombo, &QComboBox::activated, this, &CMainFrame::OnZoomSelected);
    bar->addWidget(m_zoomcombo);
    m_ribbontoggle = new QToolButton(bar);
    // The button shares the command's action, so its check mark and enabled state follow
    // ApplyCommandStates.
    m_ribbontoggle->setDefaultAction(Action(commands::kViewRibbon));
    bar->addWidget(m_ribbontoggle);
}

// ---------------------------------------------------------------- command routing

QAction* CMainFrame::Action(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.action;
}

bool CMainFrame::IsCommandEnabled(int id) const {
    // Theme commands have no table entry and cannot be disabled through SetEnabled; whether the
    // theme exists is checked in OnChooseNewColour.
    if (id >= commands::kFirstTheme && id <= commands::kLastTheme) return true;
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second.enabled;
}

bool CMainFrame::IsCommandChecked(int id) const {
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second.checked;
}

// An id that is not in the table is ignored, as it is in SetChecked.
void CMainFrame::SetEnabled(int id, bool enabled) {
    if (auto it = m_commands.find(id); it != m_commands.end()) it->second.enabled = enabled;
}

void CMainFrame::SetChecked(int id, bool checked) {
    if (auto it = m_commands.find(id); it != m_commands.end()) it->second.checked = checked;
}

void CMainFrame::ApplyCommandStates() {
    for (auto& [id, entry] : m_commands) {
        entry.action->setEnabled(entry.enabled);
        if (entry.action->isCheckable()) entry.action->setChecked(entry.checked);
    }
    m_zoomcombo ? m_zoomcombo->setEnabled(true) : void();
}

// Theme ids are a range mapped by subtraction, so kFirstTheme + 3 chooses theme 3; other ids run
// the handler in their table entry. A disabled command returns before anything happens, and the
// pickers stay open.
void CMainFrame::OnCommand(int id) {
    if (!IsCommandEnabled(id)) return;
    if (m_view) m_view->HidePickers();
    if (id >= commands::kFirstTheme && id <= commands::kLastTheme) {
        OnChooseNewColour(id - commands::kFirstTheme);
    } else if (auto it = m_commands.find(id); it != m_commands.end() && it->second.handler) {
        it->second.handler();
    }
    // Handlers only set flags in the table; this makes their changes visible.
    ApplyCommandStates();
}

void CMainFrame::FocusView() { m_view->TakeFocus(); }

// ---------------------------------------------------------------- start-up and close

void CMainFrame::OnFrameInit() {
    LogDebug("CMainFrame::OnFrameInit");
    // These are the default positions; RestoreSplitters comes after them so that stored ones win.
    m_hsplit->SetSplitterPos(MulDiv(kRibbonHeightAt96, logicalDpiY(), 96));
    // At 96 dpi a central width of 1000 puts the splitter at 770. A width of 400 would give 170,
    // which is raised to 200 so that the view keeps its minimum.
    m_vsplit->SetSplitterPos(std::max(kMinimumPane, centralWidget()->width() - MulDiv(kPaletteWidthAt96, logicalDpiX(), 96)));
    RestoreSplitters();
    if (!m_commandlinefile.empty()) m_view->OpenDiaryByName(m_commandlinefile);
    else m_view->OpenLastDiary();
    // The palette is filled from the model, so this must follow the opening of the diary.
    emit paletteRefillRequested();
    SetMarkTheme(0);
    // Unmodified as it opened: days its load had to mend stay marked for writing at the next save.
    m_context->model->modified = false;
    m_view->Editor().UpdateTitle();
    ShowVersionNotice();
    FocusView();
    ApplyCommandStates();
}

void CMainFrame::RestoreSplitters() {
    int position = 0;
    int state = 0;
    // The stored mode is set on the splitter directly, so the check mark has to be brought into
    // line from the resulting visibility.
    if (m_settings.LoadSplitter("VSplit", position, state)) {
        m_vsplit->SetSplitterPos(position);
        m_vsplit->SetSinglePaneMode(state);
        SetChecked(commands::kViewGroupToolbox, IsPaletteVisible());
    } else {
        // With nothing stored the palette is toggled once, so one that starts out shown is hidden.
        OnViewGroupToolbox();
    }
    if (m_settings.LoadSplitter("HSplit", position, state)) {
        m_hsplit->SetSplitterPos(position);
        m_hsplit->SetSinglePaneMode(state);
        SetChecked(commands::kViewRibbon, IsRibbonVisible());
    }
}

void CMainFrame::SaveSettings() {
    m_settings.SaveWindowPlacement(WindowPlacement{saveGeometry(), saveState()});
    m_settings.SaveSplitter("VSplit", m_vsplit->GetSplitterPos(), m_vsplit->GetSinglePaneMode());
    m_settings.SaveSplitter("HSplit", m_hsplit->GetSplitterPos(), m_hsplit->GetSinglePaneMode());
    // The zoom is taken from the list, not from the editor state.
    m_settings.SaveZoom(ZoomOfIndex(m_zoomcombo->currentIndex()));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    LogDebug("CMainFrame::OnClose");
    m_view->HidePickers();
    // Closing the analysis puts the diary's context back, so that QueryClose deals with the diary,
    // and restores the palette the analysis had hidden, so that SaveSettings does not store it as
    // hidden.
    if (IsAnalysisOpen()) OnCloseView();
    // The settings are stored even if the user then decides to keep the window open.
    SaveSettings();
    // The flag covers exactly the time in which QueryClose may wait on the user, when a
    // termination request can still arrive through the dialog's event loop.
    m_closing = true;
    const bool mayClose = m_view->QueryClose();
    m_closing = false;
    if (mayClose) {
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
        FocusView();
    }
}

// Crash recovery, once there is one, writes its file here first: what follows may wait on the user.
void CMainFrame::CloseOnTerminationRequest(int signal) {
    LogDebug("CMainFrame::CloseOnTerminationRequest: signal=$0", signal);
    if (m_closing) return;  // the save question is already up; the user's answer decides
    // A dialog the user has open is cancelled first, as the user would before closing the window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Closing a dialog does not unwind the code that is running it, so the request returns and
        // tries again 50 ms later. Each round closes one dialog: with two stacked, the second
        // round closes the other and the third closes the window. The timer is tied to the frame
        // and lapses if the frame is destroyed.
        modal->close();
        QTimer::singleShot(kTerminationRetryMs, this, [this, signal] { CloseOnTerminationRequest(signal); });
        return;
    }
    close();
}

// The namespace is needed: inside the class the plain name would find this member, which takes no
// arguments.
void CMainFrame::ShowVersionNotice() { veldrin::ShowVersionNotice(*m_prompts, m_context->model->version); }

void CMainFrame::SetTitle(const std::u16string& title) { setWindowTitle(QString::fromStdU16String(title)); }

// kPaneFirst shows the view alone, and any other mode counts as the palette being visible.
bool CMainFrame::IsPaletteVisible() const { return m_vsplit->GetSinglePaneMode() != CColorSplitterWindowT::kPaneFirst; }

// The ribbon is the first pane of its splitter, so here it is kPaneSecond that hides it.
bool CMainFrame::IsRibbonVisible() const { return m_hsplit->GetSinglePaneMode() != CColorSplitterWindowT::kPaneSecond; }

// ---------------------------------------------------------------- handlers

void CMainFrame::OnFileNew() {
    // The palette and the marking theme are renewed only when NewDiary returns true; otherwise
    // they stay as they are.
    if (m_view->NewDiary()) {
        emit paletteRefillRequested();
        SetMarkTheme(0);
    }
    FocusView();
}

void CMainFrame::OnFileOpen() {
    if (m_view->OpenDiary()) {
        emit paletteRefillRequested();
        SetMarkTheme(0);
    }
    ShowVersionNotice();
    FocusView();
}

void CMainFrame::OnFileSave() {
    m_view->SaveDiary();
    FocusView();
}

void CMainFrame::OnFileSaveAs() {
    m_view->SaveDiaryAs();
    FocusView();
}

// Queued, so that OnCommand has finished, including its update of the states, before closeEvent
// runs.
void CMainFrame::OnFileExit() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void CMainFrame::OnEditCut() {
    m_view->Cut();
    FocusView();
}

void CMainFrame::OnEditCopy() {
    // Override cursors form a stack, so this call needs the matching restore after the copy.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_view->Copy();
    QGuiApplication::restoreOverrideCursor();
    FocusView();
}

void CMainFrame::OnEditPaste() {
    m_view->Paste();
    FocusView();
}

void CMainFrame::OnEditSelectAll() {
    m_view->SelectAll();
    FocusView();
}

void CMainFrame::OnEditUndo() { FocusView(); }

void CMainFrame::OnColourMark() {
    m_view->MarkWithTheme();
    FocusView();
}

// In a read-only context the theme is not changed, and the signal carries the theme actually in
// force: asked for 5 while 2 is set, it reports 2, so listeners keep showing the right one.
void CMainFrame::SetMarkTheme(int themeId) {
    if (!m_context->readOnly) m_context->state->markTheme = themeId;
    emit markThemeChanged(m_context->state->markTheme);
}

void CMainFrame::OnChooseNewColour(int themeId) {
    // The id range can be wider than the set of themes, and a queued command may arrive after its
    // theme was deleted; an unknown id changes nothing.
    if (!m_context->model->keyGroups.count(themeId)) return;
    // MarkWithTheme is given no theme id, so the marking theme must be set before the selection is
    // marked.
    SetMarkTheme(themeId);
    OnColourMark();
}

void CMainFrame::OnThemesChanged() {
    // This is not run through OnCommand, so it has to hide the pickers itself; OnZoomSelected does
    // the same.
    m_view->HidePickers();
    SetMarkTheme(0);
}

void CMainFrame::OnNewDate() {
    m_view->Caret().HideEditCaret(false);
    RunViewCommand(*m_context, ViewCommand::kRecalcAndPaint, static_cast<ViewWindow&>(*m_view));
    m_view->ShowCalendar();
}

void CMainFrame::OnViewGroupToolbox() {
    // The direction is read from the splitter and not from the check mark, so the toggle stays
    // right after the mode was set elsewhere.
    const bool show = !IsPaletteVisible();
    LogDebug(show ? "CMainFrame::OnViewGroupToolbox bVisible=true" : "CMainFrame::OnViewGroupToolbox bVisible=false");
    m_vsplit->SetSinglePaneMode(show ? CColorSplitterWindowT::kPaneNone : CColorSplitterWindowT::kPaneFirst);
    SetChecked(commands::kViewGroupToolbox, show);
}

// Unlike the toggle this can only hide the palette, and it returns the focus to the view because
// the pane being closed may have held it.
void CMainFrame::OnPaneClose() {
    m_vsplit->SetSinglePaneMode(CColorSplitterWindowT::kPaneFirst);
    SetChecked(commands::kViewGroupToolbox, false);
    FocusView();
}

void CMainFrame::OnViewRibbon() {
    const bool show = !IsRibbonVisible();
    LogDebug(show ? "CMainFrame::OnViewRibbon bVisible=true" : "CMainFrame::OnViewRibbon bVisible=false");
    m_hsplit->SetSinglePaneMode(show ? CColorSplitterWindowT::kPaneNone : CColorSplitterWindowT::kPaneSecond);
    SetChecked(commands::kViewRibbon, show);
}

void CMainFrame::OnAppAbout() {
    // activeWindow is null while another program is in front; the frame then owns the dialog.
    CAboutDlg about(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    about.exec();
}

void CMainFrame::OnZoomSelected(int index) {
    m_view->HidePickers();
    m_view->SetZoom(ZoomOfIndex(index));
    // The new zoom needs a new layout, so the view is recalculated before it is refreshed.
    m_view->ForceRecalcView();
    m_view->Refresh();
    FocusView();
}

void CMainFrame::OnShowToday() { m_view->GoToToday(); }

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        OnContextMenu(menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        // The event is consumed here even if OnContextMenu shows no menu, so the view does not
        // handle it too.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnContextMenu(const QPoint& global, bool fromKeyboard) {
    LogDebug("CMainFrame::OnContextMenu  x=$0, y=$1", global.x(), global.y());
    QPoint at = global;
    // A request from the keyboard belongs to the caret and not to the mouse pointer, so the
    // caret's point, converted to screen coordinates, replaces the event's position.
    if (fromKeyboard) {
        at = m_view->mapToGlobal(m_view->CaretPoint());
        LogDebug("CMainFrame::OnContextMenu(kbd), setting to cursor pos:  x=$0, y=$1", at.x(), at.y());
    }
    // Tested after the keyboard correction, so a caret outside the text area also gives no menu.
    if (!m_view->IsPointInTextArea(at)) return;
    // This menu has no aboutToShow connection like those of the menu bar, so the states are
    // applied here.
    ApplyCommandStates();
    m_contextmenu->popup(at);
}

}  // namespace veldrin
