// The command ids of the main window: menus, accelerators, ribbon, palette and context menu all carry
// these, and the frame routes each one to its handler.
#pragma once

namespace veldrin::commands {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePageSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFileExit = 57665;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditSelectAll = 57642;
inline constexpr int kEditUndo = 57643;
inline constexpr int kNextPane = 57680;      // F6: no effect
inline constexpr int kPreviousPane = 57681;  // Shift+F6: no effect
inline constexpr int kPaneClose = 57682;
inline constexpr int kAppAbout = 57664;
inline constexpr int kViewGroupToolbox = 205;
inline constexpr int kColourMark = 2021;
inline constexpr int kNewDate = 2038;
inline constexpr int kFilterText = 2039;
inline constexpr int kCloseView = 2040;
inline constexpr int kZoomList = 2020;
inline constexpr int kViewRibbon = 2099;
// Finding text: the find bar, and the next and previous match of the last search.
inline constexpr int kFind = 4000;
inline constexpr int kFindNext = 4001;
inline constexpr int kFindPrevious = 4002;
inline constexpr int kFileExport = 4100;
inline constexpr int kZoomIn = 4101;
inline constexpr int kZoomOut = 4102;
inline constexpr int kZoomReset = 4103;
// File > Backups: the open diary's backups.
inline constexpr int kFileBackups = 6015;
// File menu: encrypted diaries.
inline constexpr int kSetPassword = 6060;
inline constexpr int kChangePassword = 6061;
inline constexpr int kRemovePassword = 6062;
// View > Page colours; moving the focus to the next and the previous part of the window (Ctrl+Tab).
inline constexpr int kPageColoursLight = 6100;
inline constexpr int kPageColoursDark = 6101;
inline constexpr int kPageColoursDesktop = 6102;
inline constexpr int kNextArea = 6103;
inline constexpr int kPreviousArea = 6104;
// One diary on two computers: File > "Merge diary..."
inline constexpr int kFileMergeDiary = 6040;
// File > "Import...": another program's diary merged into the shown one.
inline constexpr int kFileImport = 6140;
// View > "Statistics..." and the "This Day in Past Years" pane.
inline constexpr int kViewStatistics = 6160;
inline constexpr int kViewPastYears = 6161;
// View > Check Spelling and Spelling Languages.
inline constexpr int kCheckSpelling = 6120;
inline constexpr int kSpellingLanguages = 6121;
// 600 + theme id: make that theme the marking theme and mark the selection.
inline constexpr int kFirstTheme = 600;
inline constexpr int kLastTheme = 700;

// Private messages of the frame, kept as ids of queued calls.
inline constexpr int kFrameInit = 0x400 + 0x200;
inline constexpr int kThemesChanged = 0x400 + 0x202;
inline constexpr int kShowToday = 0x400 + 0x203;

}  // namespace veldrin::commands
