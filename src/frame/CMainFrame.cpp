/*
 * Builds the main window around one diary context and routes its commands. Menus, shortcuts and
 * the pane's close button go through OnCommand, the ribbon through OnRibbonCommand; both end in
 * RunCommand, which runs the handler stored in m_commands and then copies the stored enabled and
 * checked states to the actions. The handlers mostly pass the work to the view and give it the
 * focus back. The constructor builds the parts in a fixed order, and OnFrameInit opens the diary
 * once the event loop runs. Changes of the diary come back through SetTitle, which tells the find
 * bar, recovery, sync and overview.
 */
#include "frame/CMainFrame.h"

#include "text/ResourceString.h"
#include "settings/SettingsStore.h"
#include "text/StringIds.h"
#include "editing/CEditCaret.h"
#include "editing/DiaryEditor.h"
#include "editing/EditorCommand.h"
#include "editing/ViewCommand.h"
#include "frame/CAboutDlg.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CRibbonBar.h"
#include "frame/ColouredControls.h"
#include "frame/FrameFileCommands.h"
#include "frame/FrameOverview.h"
#include "frame/CommandIds.h"
#include "frame/DiarySync.h"
#include "frame/FileCommand.h"
#include "frame/FrameSpelling.h"
#include "frame/Prompts.h"
#include "frame/QtPrompts.h"
#include "frame/RecoveryController.h"
#include "model/Log.h"
#include "platform/Geometry.h"
#include "storage/DiaryBackups.h"
#include "storage/DiaryFileStorage.h"
#include "storage/UserFolders.h"
#include "view/CDiaryView.h"
#include "view/CFindBar.h"
#include "view/ProgramIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veldrin {
namespace {

// Sizes in pixels at 96 dpi, scaled to the screen by MulDiv: at 192 dpi the ribbon is 170 high and
// the palette starts 460 wide. The minimum sizes below are not scaled.
constexpr int kRibbonHeightAt96 = 85;
constexpr int kPaletteWidthAt96 = 230;
constexpr int kMinimumPane = 200;
constexpr int kRibbonMinimumPane = 60;
// How soon a termination request looks again whether the dialogs it cancelled have gone.
constexpr int kTerminationRetryMs = 50;
constexpr int kMinimumFrameSize = 400;

QString Text(int id) { return QString::fromStdU16String(ResourceString(id).Text()); }

// A menu item's text with its shortcut after the tab in the user's language ("Strg+N" in German): the
// table writes key names in English, which is how they parse.
QString MenuItemText(int id) {
    const QString text = Text(id);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) return text;
    // Parsed as portable text, so "Ctrl+N" is understood whatever the user's language. Text that
    // doesn't parse as a key leaves the item as the table has it.
    const QKeySequence shortcut(text.mid(tab + 1), QKeySequence::PortableText);
    if (shortcut.isEmpty()) return text;
    return text.left(tab + 1) + shortcut.toString(QKeySequence::NativeText);
}

QIcon Icon(const char* name) { return name ? ProgramIcon(name) : QIcon(); }

}  // namespace

// The zoom list's index is an index into kZoomTable. An index outside it, such as the -1 of a list
// without a current item, counts as 100 percent.
int CMainFrame::ZoomOfIndex(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kZoomTable)) ? kZoomTable[index] : 100;
}

CMainFrame::CMainFrame(std::u16string commandLineFile, SettingsStore& settings, std::unique_ptr<Prompts> prompts)
    : m_commandlinefile(std::move(commandLineFile)), m_settings(settings), m_prompts(std::move(prompts)) {
    // A caller can pass prompts of its own; without them the Qt dialogs are used, with this window
    // as their owner.
    if (!m_prompts) m_prompts = std::make_unique<QtPrompts>(this);
    m_context = std::make_unique<DiaryViewContext>();
    m_context->model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    m_context->model->Reset(true, true);
    m_backups = std::make_unique<DiaryBackups>(BackupFolder());
    // Comes before the file commands, which are given the pointer to m_sync.
    CreateSync();
    m_filecommands = std::make_unique<FrameFileCommands>(*m_context, *m_prompts, m_settings, m_backups.get(),
                                                         m_sync.get());
    // Recovery gets a function instead of a pointer, so it can ask for the context at the moment
    // it needs it.
    m_recovery = std::make_unique<RecoveryController>([this] { return &DiaryContext(); }, *m_prompts, RecoveryFolder());

    CreateWindowTree();
    // The actions come before the menus and the tool area, which look them up by id: an id not
    // registered yet would give a null action.
    CreateActions();
    CreateMenus();
    CreateToolArea();
    InstallRibbonAndPalette();
    InstallBackupsAndDrop();
    InstallImport();
    SetUpKeyboardPaths();
    InstallOverview();
    InstallSpelling();
    SetChecked(commands::kViewRibbon, true);
    SetChecked(commands::kViewGroupToolbox, false);
    SetEnabled(commands::kCloseView, false);
    ApplyCommandStates();
    m_view->Editor().UpdateTitle();
    UpdateMinimumSize();
    // Runs once the event loop does, when the frame can have been shown and laid out: OnFrameInit
    // works from the central widget's real width.
    QTimer::singleShot(0, this, &CMainFrame::OnFrameInit);
}

// The widgets refer to the context: they go first, then the context with everything in it.
CMainFrame::~CMainFrame() {
    removeEventFilter(this);
    // The view, the find bar and the palette pane are descendants of this splitter, so this one
    // delete takes them all down while m_context still exists. m_view is cleared because it would
    // otherwise point to a deleted widget.
    delete m_hsplit;
    m_view = nullptr;
}

// ---------------------------------------------------------------- window tree

void CMainFrame::CreateWindowTree() {
    m_hsplit = new CColorSplitterWindowT(Qt::Vertical, this);
    m_ribbonplace = new QWidget(m_hsplit);
    // The ribbon keeps its height whatever the window's: the window's minimum size makes room for it.
    m_ribbonplace->setFixedHeight(std::max(kRibbonMinimumPane, MulDiv(kRibbonHeightAt96, logicalDpiY(), 96)));
    m_vsplit = new CColorSplitterWindowT(Qt::Horizontal, m_hsplit);
    m_hsplit->addWidget(m_ribbonplace);
    m_hsplit->addWidget(m_vsplit);
    m_hsplit->setStretchFactor(0, 0);
    m_hsplit->setStretchFactor(1, 1);
    // Handle 0 is the hidden one in front of the first pane; handle 1 lies between the ribbon and
    // the rest.
    m_hsplit->handle(1)->setEnabled(false);  // the ribbon's height is fixed

    // The diary pane: the view, and the find bar at its foot while it is open.
    auto* diaryPane = new QWidget(m_vsplit);
    m_view = new CDiaryView(*m_context, this, m_filecommands.get(), diaryPane);
    m_view->setMinimumWidth(kMinimumPane);
    m_view->installEventFilter(this);
    // Queued, so the view has returned from the code that sent the signal before it is moved to
    // today.
    connect(m_view, &CDiaryView::showTodayRequested, this, &CMainFrame::OnShowToday, Qt::QueuedConnection);
    m_findbar = new CFindBar(*m_view, diaryPane);
    auto* paneLayout = new QVBoxLayout(diaryPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(m_view, 1);
    paneLayout->addWidget(m_findbar);
    // The analysis shows another diary in the view: its matches are counted afresh.
    connect(this, &CMainFrame::analysisModeChanged, m_findbar, &CFindBar::DiaryChanged);
    KeepFindOptions();
    connect(m_view, &CDiaryView::zoomStepRequested, this, &CMainFrame::OnZoomStep);
    // Drawing the window's icon at the sizes the window system takes takes as long as a tenth of the
    // start: it follows the first paint.
    connect(m_view, &CDiaryView::firstPainted, this, [this] { setWindowIcon(ProgramIcon("app-icon.svg")); });
    // The same two steps as after New and Open: the palette lists the themes of the diary now in
    // the context, and theme 0 marks again.
    connect(m_view, &CDiaryView::diaryAbandoned, this, [this] {
        emit paletteRefillRequested();
        ResetMarkTheme();
    });

    m_palettepane = new CColorPaneContainer(Text(strings::kThemesPalettePaneTitle), m_vsplit);
    m_palettepane->gradient = true;
    m_palettepane->colourFrom = kPaneTitleTopColour;
    m_palettepane->colourTo = kPanelColour;
    m_palettepane->setMinimumWidth(kMinimumPane);
    m_paletteplace = new QWidget(m_palettepane);
    m_palettepane->SetClient(m_paletteplace);
    // Sent through OnCommand like a menu item, so that the pickers are closed and the command
    // states applied around it.
    connect(m_palettepane, &CColorPaneContainer::closeRequested, this, [this] { OnCommand(commands::kPaneClose); });

    m_vsplit->addWidget(diaryPane);
    m_vsplit->addWidget(m_palettepane);
    m_vsplit->setStretchFactor(0, 1);
    m_vsplit->setStretchFactor(1, 0);  // the palette keeps its width when the frame is resized
    // The panes are resized when the handle is let go, not during the drag, so the diary isn't
    // laid out again at every step.
    m_vsplit->setOpaqueResize(false);
    setCentralWidget(m_hsplit);

    const int settingsZoom = [this] {
        int zoom = 100;
        return m_settings.LoadZoom(zoom) ? zoom : 100;
    }();
    m_view->SetZoom(settingsZoom);
}

// Registers a command under its id: the action for menus and shortcuts, and the handler with its
// state, enabled and unchecked at first. A textId of 0 gives an action without a text, for
// commands reached by shortcut, button or ribbon.
void CMainFrame::AddCommand(int id, int textId, const char* icon, std::function<void()> handler,
                            const QList<QKeySequence>& shortcuts) {
    auto* action = new QAction(Icon(icon), textId ? MenuItemText(textId) : QString(), this);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // The action calls OnCommand and not the handler, so the stored state decides whether it runs,
    // and the work around a command is done for it as well.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Adding the action to the window makes its shortcuts work even if no menu contains it.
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
    AddCommand(kFileExport, strings::kMenuExport, "export.svg", [this] { OnFileExport(); });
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
    AddCommand(kFind, strings::kMenuFind, "find.svg", [this] { OnEditFind(); }, {QKS(Qt::CTRL | Qt::Key_F)});
    AddCommand(kFindNext, strings::kMenuFindNext, "find-next.svg", [this] { OnEditFindNext(); }, {QKS(Qt::Key_F3)});
    AddCommand(kFindPrevious, strings::kMenuFindPrevious, "find-previous.svg", [this] { OnEditFindPrevious(); },
               {QKS(Qt::SHIFT | Qt::Key_F3)});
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
    // Ctrl+Plus is typed with Shift on many layouts, where Ctrl+= is the same key without it.
    AddCommand(kZoomIn, strings::kMenuZoomIn, nullptr, [this] { OnZoomStep(1); },
               {QKS(Qt::CTRL | Qt::Key_Plus), QKS(Qt::CTRL | Qt::Key_Equal)});
    AddCommand(kZoomOut, strings::kMenuZoomOut, nullptr, [this] { OnZoomStep(-1); }, {QKS(Qt::CTRL | Qt::Key_Minus)});
    AddCommand(kZoomReset, strings::kMenuZoomReset, nullptr, [this] { OnZoomStep(0); }, {QKS(Qt::CTRL | Qt::Key_0)});
    // These calls register commands too. They have to stay ahead of CreateMenus, which looks up
    // its items by id.
    CreatePasswordActions();
    AddSyncCommands();
    // ApplyCommandStates passes the checked state on to checkable actions only, so without this
    // the two toggles would show no check mark.
    Action(kViewGroupToolbox)->setCheckable(true);
    Action(kViewRibbon)->setCheckable(true);
    AddPageColourCommands();
    CreateOverviewActions();
}

void CMainFrame::CreateMenus() {
    using namespace commands;
    // Adds a menu to the bar from a list of command ids, where 0 stands for a separator.
    auto addMenu = [this](int titleId, std::initializer_list<int> ids) -> QMenu* {
        QMenu* menu = menuBar()->addMenu(Text(titleId));
        for (const int id : ids) {
            if (id == 0) menu->addSeparator();
            else menu->addAction(Action(id));
        }
        // SetEnabled and SetChecked just store a state. Applying them here brings the items up to
        // date at the moment the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (m_view) m_view->HidePickers();
            ApplyCommandStates();
        });
        return menu;
    };
    addMenu(strings::kFileMenu,
            {kFileNew, kFileOpen, kFileSave, kFileSaveAs, kFileMergeDiary, 0, kSetPassword, kChangePassword,
             kRemovePassword, 0, kFileExport, 0, kFilePrint, kFilePageSetup, 0, kFileExit});
    addMenu(strings::kEditMenu,
            {kEditCut, kEditCopy, kEditPaste, 0, kEditSelectAll, 0, kFind, kFindNext, kFindPrevious});
    QMenu* view = addMenu(strings::kViewMenu, {kViewGroupToolbox, kViewPastYears, 0, kViewStatistics});
    AddRibbonMenuItem(*view);
    view->addSeparator();
    AddPageColourMenu(*view);
    view->addSeparator();
    for (const int id : {kZoomIn, kZoomOut, kZoomReset}) view->addAction(Action(id));
    addMenu(strings::kAnalysisMenu, {kFilterText, kCloseView});
    addMenu(strings::kHelpMenu, {kAppAbout});

    // Uses the same actions as the Edit menu, so enabling or disabling a command shows in both.
    m_contextmenu = new QMenu(this);
    m_contextmenu->addAction(Action(kEditCut));
    m_contextmenu->addAction(Action(kEditCopy));
    m_contextmenu->addAction(Action(kEditPaste));
}

// The zoom list and the ribbon toggle share the menu bar's row, at its right end. The menu bar is Qt's
// own even where the desktop offers a global menu, which would leave the two out.
void CMainFrame::CreateToolArea() {
    menuBar()->setNativeMenuBar(false);
    auto* corner = new QWidget(menuBar());
    corner->setObjectName(QStringLiteral("menu-bar-tools"));
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_zoomcombo = new QComboBox(corner);
    m_zoomcombo->setObjectName(QStringLiteral("zoom"));
    QFont font = m_zoomcombo->font();
    // Slightly smaller than the menu bar's text: a 10 point font becomes 8.5.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    m_zoomcombo->setFont(font);
    // Without focus of its own, the list leaves the keyboard with the diary when it is clicked.
    m_zoomcombo->setFocusPolicy(Qt::NoFocus);
    for (const int id : strings::kZoomEntries) m_zoomcombo->addItem(Text(id));
    int zoom = 100;
    if (!m_settings.LoadZoom(zoom)) zoom = 100;
    int index = 0;
    // Finds the entry for the saved zoom. A value that isn't in the table leaves the first entry
    // selected.
    for (int i = 0; i < static_cast<int>(std::size(kZoomTable)); ++i)
        if (kZoomTable[i] == zoom) index = i;
    m_zoomcombo->setCurrentIndex(index);
    m_zoomcombo->setMinimumWidth(MulDiv(75, logicalDpiX(), 96));
    // The activated signal comes from the user's choice alone, not from setCurrentIndex, so
    // selecting the saved entry above or a step in OnZoomStep doesn't set the zoom through this
    // connection.
    connect(m_zoomcombo, &QComboBox::activated, this, &CMainFrame::OnZoomSelected);
    row->addWidget(m_zoomcombo, 0, Qt::AlignVCenter);
    m_ribbontoggle = new QToolButton(corner);
    m_ribbontoggle->setObjectName(QStringLiteral("ribbon-toggle"));
    // The button takes its icon, check mark and enabled state from the action, so it follows the
    // menu's ribbon toggle without further code.
    m_ribbontoggle->setDefaultAction(Action(commands::kViewRibbon));
    m_ribbontoggle->setAutoRaise(true);
    m_ribbontoggle->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_ribbontoggle, 0, Qt::AlignVCenter);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
}

// Qt would offer a menu for showing and hiding tool bars on a right click; returning null turns
// that off.
QMenu* CMainFrame::createPopupMenu() { return nullptr; }

// At least 400 x 400, and never so small that the ribbon or a pane would be squeezed below its
// minimum: what that takes changes as the palette and the ribbon are shown or hidden.
void CMainFrame::UpdateMinimumSize() {
    QSize needed(kMinimumFrameSize, kMinimumFrameSize);
    // The larger value counts for width and height separately: a layout that needs 630 x 300 gives
    // 630 x 400.
    if (layout() != nullptr) needed = needed.expandedTo(layout()->totalMinimumSize());
    // A new minimum size can bring another layout request, and event() answers that by calling
    // this again. Setting the size only when it differs lets this settle.
    if (minimumSize() != needed) setMinimumSize(needed);
}

// A pane shown or hidden inside the splitters changes what the central widget needs, but the frame's
// layout keeps the size it cached for it until told.
void CMainFrame::PanesChanged() {
    centralWidget()->updateGeometry();
    if (layout() != nullptr) layout()->invalidate();
    UpdateMinimumSize();
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::Show) GuardCloseQuestion();
    // The base class goes first, so that the layout or palette change has been dealt with before
    // the minimum size and the page colours are worked out from it.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest) UpdateMinimumSize();
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) ApplyPageColours();
    return handled;
}

// ---------------------------------------------------------------- command routing

QAction* CMainFrame::Action(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.action;
}

// Theme commands have no entry in m_commands and count as enabled; OnChooseNewColour checks
// whether the theme exists. Any other id without an entry is disabled.
bool CMainFrame::IsCommandEnabled(int id) const {
    if (id >= commands::kFirstTheme && id <= commands::kLastTheme) return true;
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second.enabled;
}

bool CMainFrame::IsCommandChecked(int id) const {
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second.checked;
}

// Records the state and nothing more: the action changes at the next ApplyCommandStates, while
// OnCommand obeys the new state at once. An unknown id is ignored.
void CMainFrame::SetEnabled(int id, bool enabled) {
    if (auto it = m_commands.find(id); it != m_commands.end()) it->second.enabled = enabled;
}

void CMainFrame::SetChecked(int id, bool checked) {
    if (auto it = m_commands.find(id); it != m_commands.end()) it->second.checked = checked;
}

// Works out the states that depend on the diary, then copies the stored ones to the actions.
// RunCommand calls it after every command, and each menu before it opens.
void CMainFrame::ApplyCommandStates() {
    UpdatePasswordCommands();
    // Merging changes the diary itself, so it is offered neither while the analysis is shown nor
    // for a read-only diary.
    SetEnabled(commands::kFileMergeDiary, !IsAnalysisOpen() && !m_context->readOnly);
    for (auto& [id, entry] : m_commands) {
        entry.action->setEnabled(entry.enabled);
        // setChecked doesn't send triggered, so bringing the check marks up to date can't start a
        // command.
        if (entry.action->isCheckable()) entry.action->setChecked(entry.checked);
    }
    // The zoom stays available in every state of the diary. The check covers calls from before
    // CreateToolArea has made the list.
    m_zoomcombo ? m_zoomcombo->setEnabled(true) : void();
}

// The state is tested here as well as on the action, because callers such as the palette pane pass
// an id without going through an action.
void CMainFrame::OnCommand(int id) {
    if (IsCommandEnabled(id)) RunCommand(id);
}

// The ribbon's enable sets differ from the command states: its calendar button stays usable while the
// analysis is shown.
void CMainFrame::OnRibbonCommand(int id) {
    if (m_ribbonbar != nullptr && m_ribbonbar->IsCommandEnabled(id)) RunCommand(id);
}

// The common end of both command paths; it doesn't test whether the command is enabled, so the
// callers must. Open pickers are closed first, and the states are applied afterwards because the
// handler may have changed what is possible.
void CMainFrame::RunCommand(int id) {
    if (m_view) m_view->HidePickers();
    if (id >= commands::kFirstTheme && id <= commands::kLastTheme) {
        // The id carries the theme: with themes numbered from 600, command 603 chooses theme 3.
        OnChooseNewColour(id - commands::kFirstTheme);
    } else if (auto it = m_commands.find(id); it != m_commands.end() && it->second.handler) {
        it->second.handler();
    }
    ApplyCommandStates();
}

void CMainFrame::FocusView() { m_view->TakeFocus(); }

// ---------------------------------------------------------------- start-up and close

void CMainFrame::OnFrameInit() {
    LogDebug("CMainFrame::OnFrameInit");
    m_hsplit->SetSplitterPos(MulDiv(kRibbonHeightAt96, logicalDpiY(), 96));
    // The palette gets its default width and the diary the rest: 1000 pixels at 96 dpi put the
    // handle at 770. At 400 pixels the result would be 170, so the diary's minimum of 200 is used.
    // Saved positions then replace this.
    m_vsplit->SetSplitterPos(std::max(kMinimumPane, centralWidget()->width() - MulDiv(kPaletteWidthAt96, logicalDpiX(), 96)));
    RestoreSplitters();
    if (!m_commandlinefile.empty()) m_view->OpenDiaryByName(m_commandlinefile);
    else m_view->OpenLastDiary();
    emit paletteRefillRequested();
    ResetMarkTheme();
    // Unmodified as it opened: days its load had to mend stay marked for writing at the next save.
    m_context->model->modified = false;
    m_view->Editor().UpdateTitle();
    ShowVersionNotice();
    OfferRecovery(true);
    m_sync->CheckNow();
    FocusView();
    ApplyCommandStates();
}

void CMainFrame::RestoreSplitters() {
    int position = 0;
    int state = 0;
    if (m_settings.LoadSplitter("VSplit", position, state)) {
        m_vsplit->SetSplitterPos(position);
        m_vsplit->SetSinglePaneMode(state);
        // Read back from the splitter, so the check mark agrees with what is really shown.
        SetChecked(commands::kViewGroupToolbox, IsPaletteVisible());
    } else {
        // With nothing saved, the palette is toggled once from the state the splitter starts in,
        // which also sets its check mark.
        OnViewGroupToolbox();
    }
    // No default is needed here: the ribbon's height is set already and the constructor has
    // checked its command.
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
    // The zoom is stored as a percentage, not as an index into the list.
    m_settings.SaveZoom(ZoomOfIndex(m_zoomcombo->currentIndex()));
}

// Closes the window if the view agrees. Closing the analysis first brings the user's own diary
// back, so that QueryClose deals with that one. The settings are saved before the question, so
// they are kept even if the user decides to stay.
void CMainFrame::closeEvent(QCloseEvent* event) {
    LogDebug("CMainFrame::OnClose");
    m_view->HidePickers();
    if (IsAnalysisOpen()) OnCloseView();
    SaveSettings();
    // Set while QueryClose may be waiting for an answer, so that a termination request arriving in
    // the meantime doesn't start a second close.
    m_closing = true;
    const bool mayClose = m_view->QueryClose();
    m_closing = false;
    if (mayClose) {
        event->accept();
        // Quits outright, so that another window still open doesn't keep the program running.
        QApplication::quit();
    } else {
        event->ignore();
        FocusView();
    }
}

// The recovery file is written first: what follows may wait on a user who is no longer there.
void CMainFrame::CloseOnTerminationRequest(int signal) {
    LogDebug("CMainFrame::CloseOnTerminationRequest: signal=$0", signal);
    WriteRecoveryNow();
    if (m_closing) return;  // the save question is already up; the user's answer decides
    // A dialog the user has open is cancelled first, as the user would before closing the window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Closing a dialog doesn't end the code that opened it; that returns only when control
        // goes back to its event loop. So this looks again after 50 ms, and with dialogs on top of
        // each other takes away one per pass until none is left.
        modal->close();
        QTimer::singleShot(kTerminationRetryMs, this, [this, signal] { CloseOnTerminationRequest(signal); });
        return;
    }
    // From here it is an ordinary close: closeEvent saves the settings and may ask about unsaved
    // changes.
    close();
}

// The namespace is needed: a plain ShowVersionNotice would find this method, which takes no
// arguments, and not the free function.
void CMainFrame::ShowVersionNotice() { veldrin::ShowVersionNotice(*m_prompts, m_context->model->version); }

// Every change of the diary ends in a title update: a search's count goes stale, and the recovery file
// follows it from here.
void CMainFrame::SetTitle(const std::u16string& title) {
    setWindowTitle(QString::fromStdU16String(title));
    if (m_findbar) m_findbar->DiaryChanged();
    if (m_recovery) m_recovery->DiaryChanged();
    if (m_sync) m_sync->DiaryChanged();
    if (Action(commands::kFileImport)) UpdateImportState();  // a diary opened read-only takes no import
    if (m_overview) m_overview->DiaryChanged();
}

// The palette is the second pane, so it is hidden just when the splitter shows the first pane
// alone.
bool CMainFrame::IsPaletteVisible() const { return m_vsplit->GetSinglePaneMode() != CColorSplitterWindowT::kPaneFirst; }

// The other way round from the palette: the ribbon is the first pane and is hidden when the second
// is shown alone.
bool CMainFrame::IsRibbonVisible() const { return m_hsplit->GetSinglePaneMode() != CColorSplitterWindowT::kPaneSecond; }

// ---------------------------------------------------------------- handlers

void CMainFrame::OnFileNew() {
    if (m_view->NewDiary()) {
        emit paletteRefillRequested();
        ResetMarkTheme();
    }
    FocusView();
}

void CMainFrame::OnFileOpen() {
    const bool opened = m_view->OpenDiary();
    if (opened) {
        emit paletteRefillRequested();
        ResetMarkTheme();
    }
    ShowVersionNotice();
    // Recovery and sync are looked at only for a diary that was really opened; after a cancelled
    // dialog the old one is still there and needs neither.
    if (opened) OfferRecovery(false);
    if (opened) m_sync->CheckNow();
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

// Queued, so that RunCommand can finish, with its update of the command states, before the window
// starts to close.
void CMainFrame::OnFileExit() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void CMainFrame::OnEditCut() {
    m_view->Cut();
    FocusView();
}

void CMainFrame::OnEditCopy() {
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

// Finding reads the diary only: it works in the analysis view and in a read-only diary alike. The
// focus stays where the user searches from, the field or the view.
void CMainFrame::OnEditFind() { m_findbar->Open(); }

// The saved option is put in before the connection is made, so restoring it can't write it
// straight back to the settings.
void CMainFrame::KeepFindOptions() {
    bool matchDiacritics = false;
    if (m_settings.LoadFindMatchDiacritics(matchDiacritics)) m_findbar->SetMatchDiacritics(matchDiacritics);
    connect(m_findbar, &CFindBar::matchDiacriticsToggled, this, [this](bool on) { m_settings.SaveFindMatchDiacritics(on); });
}

void CMainFrame::OnEditFindNext() { m_findbar->FindNext(); }

void CMainFrame::OnEditFindPrevious() { m_findbar->FindPrevious(); }

void CMainFrame::OnColourMark() {
    m_view->MarkWithTheme();
    FocusView();
}

// In a read-only diary the marking theme doesn't change, but the signal is still sent, so the
// listeners show the theme that is in force and not the one asked for. From the first call on,
// ResetMarkTheme reports its resets too.
void CMainFrame::SetMarkTheme(int themeId) {
    if (!m_context->readOnly) m_context->state->markTheme = themeId;
    m_markthemeshown = true;
    emit markThemeChanged(m_context->state->markTheme);
}

// After start-up, New and Open theme 0 marks; the ribbon shows it only once a theme has been chosen.
void CMainFrame::ResetMarkTheme() {
    if (!m_context->readOnly) m_context->state->markTheme = 0;
    if (m_markthemeshown) emit markThemeChanged(m_context->state->markTheme);
}

void CMainFrame::OnChooseNewColour(int themeId) {
    // The command can arrive after its theme has gone, as the palette's commands run later than
    // the click; an id without a theme does nothing.
    if (!m_context->model->keyGroups.count(themeId)) return;
    SetMarkTheme(themeId);
    OnColourMark();
}

// After a theme was renamed or recoloured, theme 0 marks again. Going through SetMarkTheme makes
// the ribbon show this even if no theme had been chosen before.
void CMainFrame::OnThemesChanged() {
    m_view->HidePickers();
    SetMarkTheme(0);
}

void CMainFrame::OnNewDate() {
    m_view->Caret().HideEditCaret(false);
    // The view is laid out and painted again before the calendar opens, so the calendar appears
    // over an up-to-date page without the caret.
    RunViewCommand(*m_context, ViewCommand::kRecalcAndPaint, static_cast<ViewWindow&>(*m_view));
    m_view->ShowCalendar();
}

// Shows or hides the palette, going by the splitter's mode and not by the check mark. PanesChanged
// has to follow the switch, since the window's minimum size depends on which panes are shown.
void CMainFrame::OnViewGroupToolbox() {
    const bool show = !IsPaletteVisible();
    LogDebug(show ? "CMainFrame::OnViewGroupToolbox bVisible=true" : "CMainFrame::OnViewGroupToolbox bVisible=false");
    m_vsplit->SetSinglePaneMode(show ? CColorSplitterWindowT::kPaneNone : CColorSplitterWindowT::kPaneFirst);
    SetChecked(commands::kViewGroupToolbox, show);
    PanesChanged();
}

// Unlike the toggle this only ever hides the palette. The focus may have been inside it, so it
// goes back to the diary.
void CMainFrame::OnPaneClose() {
    m_vsplit->SetSinglePaneMode(CColorSplitterWindowT::kPaneFirst);
    SetChecked(commands::kViewGroupToolbox, false);
    PanesChanged();
    FocusView();
}

void CMainFrame::OnViewRibbon() {
    const bool show = !IsRibbonVisible();
    LogDebug(show ? "CMainFrame::OnViewRibbon bVisible=true" : "CMainFrame::OnViewRibbon bVisible=false");
    m_hsplit->SetSinglePaneMode(show ? CColorSplitterWindowT::kPaneNone : CColorSplitterWindowT::kPaneSecond);
    SetChecked(commands::kViewRibbon, show);
    PanesChanged();
}

void CMainFrame::OnAppAbout() {
    // Owned by the window in use, so the box opens in front of that one; the frame is the owner
    // when no window of the program is active.
    CAboutDlg about(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    about.exec();
}

// The new zoom has to be set before the layout is worked out again, and that before the repaint,
// or the page would be drawn with the old measures.
void CMainFrame::OnZoomSelected(int index) {
    m_view->HidePickers();
    m_view->SetZoom(ZoomOfIndex(index));
    m_view->ForceRecalcView();
    m_view->Refresh();
    FocusView();
}

// Finds the nearest table entry above or below percent, in whatever order the table lists them;
// next == percent means none found yet. Going up from 100 with entries 150 and 125, it takes 150
// first and then the nearer 125. At the end of the table, percent itself comes back.
int CMainFrame::NextZoom(int percent, int direction) {
    int next = percent;
    for (const int zoom : kZoomTable) {
        if (direction > 0 && zoom > percent && (next == percent || zoom < next)) next = zoom;
        if (direction < 0 && zoom < percent && (next == percent || zoom > next)) next = zoom;
    }
    return next;
}

// Direction 1 zooms in, -1 out, and 0 goes back to the default.
void CMainFrame::OnZoomStep(int direction) {
    const int current = m_context->state->zoom;
    const int wanted = direction == 0 ? kDefaultZoomPercent : NextZoom(current, direction);
    const auto entry = std::find(std::begin(kZoomTable), std::end(kZoomTable), wanted);
    // At the largest or smallest zoom NextZoom returns the current one, so a further step ends
    // here without a new layout.
    if (entry == std::end(kZoomTable) || wanted == current) return;
    const int index = static_cast<int>(entry - std::begin(kZoomTable));
    // Selecting the entry by code doesn't send activated, so OnZoomSelected is called directly to
    // apply it.
    m_zoomcombo->setCurrentIndex(index);
    OnZoomSelected(index);
}

void CMainFrame::OnShowToday() { m_view->GoToToday(); }

// Asked first, so that events to be ignored during a close don't open a context menu. Returning
// true ends an event here: the view doesn't get the context menu request as well.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (IgnoredWhileClosing(watched, event)) return true;
    if (watched == m_view && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        OnContextMenu(menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnContextMenu(const QPoint& global, bool fromKeyboard) {
    LogDebug("CMainFrame::OnContextMenu  x=$0, y=$1", global.x(), global.y());
    QPoint at = global;
    if (fromKeyboard) {
        // A request from the keyboard has no useful pointer position, so the menu opens at the
        // caret. CaretPoint is in the view's coordinates and has to be turned into screen
        // coordinates like the mouse position.
        at = m_view->mapToGlobal(m_view->CaretPoint());
        LogDebug("CMainFrame::OnContextMenu(kbd), setting to cursor pos:  x=$0, y=$1", at.x(), at.y());
    }
    // Tested for both cases: if the caret lies outside the visible text area, the keyboard opens
    // no menu either.
    if (!m_view->IsPointInTextArea(at)) return;
    ApplyCommandStates();
    // The menu is chosen by the position within the view but shown at the screen position. popup
    // returns at once, so the states have to be applied before it.
    ContextMenuAt(m_view->mapFromGlobal(at), fromKeyboard)->popup(at);
}

}  // namespace veldrin
