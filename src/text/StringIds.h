// Ids of the string table (resources/strings), named where the code refers to them.
#pragma once

namespace veldrin::strings {

// Message boxes: texts and captions
inline constexpr int kSaveQuestion = 2041;
inline constexpr int kQuestionCaption = 2042;
inline constexpr int kErrorCaption = 2043;
inline constexpr int kSaveError = 2044;
inline constexpr int kOpenError = 2045;
inline constexpr int kInformationCaption = 2077;
inline constexpr int kOlderVersionNotice = 2104;
inline constexpr int kNewerVersionNotice = 2105;
inline constexpr int kReadOnlyNotice = 2111;

// Default document and theme names; window title
inline constexpr int kNewDiary = 2046;
inline constexpr int kMainTextTheme = 2047;
inline constexpr int kUrgentTheme = 2048;
inline constexpr int kSpecialTheme = 2049;
inline constexpr int kReadOnlyTitleSuffix = 2112;

// Day scroller tooltips
inline constexpr int kOneDayUpTip = 2050;
inline constexpr int kOneDayDownTip = 2051;
inline constexpr int kGoToDateTip = 2052;

// Themes palette and its pane
inline constexpr int kAddCategoryTip = 2053;
inline constexpr int kNewThemeName = 2054;
inline constexpr int kDeleteCategoryTip = 2055;
inline constexpr int kThemesPalettePaneTitle = 2057;
inline constexpr int kNameThemeLabel = 2102;
inline constexpr int kMarkWithColorLabel = 2103;
inline constexpr int kCreateThemeButton = 3200;
inline constexpr int kDeleteThemeButton = 3201;

// Menu bar pop-ups
inline constexpr int kFileMenu = 3000;
inline constexpr int kEditMenu = 3001;
inline constexpr int kViewMenu = 3002;
inline constexpr int kAnalysisMenu = 3003;
inline constexpr int kHelpMenu = 3004;

// Menu items; the view's context menu uses the three clipboard items of the Edit menu
inline constexpr int kMenuNew = 3010;
inline constexpr int kMenuOpen = 3011;
inline constexpr int kMenuSave = 3012;
inline constexpr int kMenuSaveAs = 3013;
inline constexpr int kMenuPrint = 3014;
inline constexpr int kMenuPrintSetup = 3015;
inline constexpr int kMenuExit = 3016;
inline constexpr int kMenuCut = 3020;
inline constexpr int kMenuCopy = 3021;
inline constexpr int kMenuPaste = 3022;
inline constexpr int kMenuSelectAll = 3023;
inline constexpr int kMenuPaletteToggle = 3030;
inline constexpr int kMenuAnalyzeText = 3040;
inline constexpr int kMenuCloseAnalysis = 3041;
inline constexpr int kMenuAbout = 3050;

// Ribbon group captions
inline constexpr int kRibbonFileGroup = 3100;
inline constexpr int kRibbonClipboardGroup = 3101;
inline constexpr int kRibbonCalendarGroup = 3102;
inline constexpr int kRibbonPrintingGroup = 3103;
inline constexpr int kRibbonAnalysisGroup = 3104;
inline constexpr int kRibbonPaletteGroup = 3105;

// Ribbon buttons
inline constexpr int kRibbonSave = 3110;
inline constexpr int kRibbonNew = 3111;
inline constexpr int kRibbonOpen = 3112;
inline constexpr int kRibbonSaveAs = 3113;
inline constexpr int kRibbonPaste = 3114;
inline constexpr int kRibbonCut = 3115;
inline constexpr int kRibbonCopy = 3116;
inline constexpr int kRibbonCalendarOpen = 3117;
inline constexpr int kRibbonMargins = 3118;
inline constexpr int kRibbonPrint = 3119;
inline constexpr int kRibbonAnalyze = 3120;
inline constexpr int kRibbonCloseAnalysis = 3121;
inline constexpr int kRibbonThemesPalette = 3122;
inline constexpr int kRibbonMarkText = 3123;

// "Analyze text" dialog
inline constexpr int kAnalyzeDialogCaption = 3300;
inline constexpr int kAnalyzeGroupBox = 3301;
inline constexpr int kSelectThemeLabel = 3302;
inline constexpr int kStartDateCheck = 3303;
inline constexpr int kEndDateCheck = 3304;

// Print dialog page
inline constexpr int kPageRangeGroup = 3400;
inline constexpr int kPrintAll = 3401;
inline constexpr int kPrintSelection = 3402;
inline constexpr int kPrintCurrentPage = 3403;
inline constexpr int kPrintPages = 3404;
inline constexpr int kPrintFromLabel = 3405;
inline constexpr int kPrintToLabel = 3406;
inline constexpr int kNumberOfCopies = 3407;
inline constexpr int kCollate = 3408;
inline constexpr int kThemesColors = 3409;

// About box
inline constexpr int kAboutCaption = 3500;
inline constexpr int kProgramName = 3501;
inline constexpr int kProgramVersion = 3502;

// Dialog and message box buttons
inline constexpr int kOkButton = 3510;
inline constexpr int kCancelButton = 3511;
inline constexpr int kYesButton = 3512;
inline constexpr int kNoButton = 3513;

// File dialogs
inline constexpr int kDiaryFileFilter = 3600;

// Zoom list entries, in the order of the zoom table
inline constexpr int kZoom200 = 3610;
inline constexpr int kZoom150 = 3611;
inline constexpr int kZoom125 = 3612;
inline constexpr int kZoom100 = 3613;
inline constexpr int kZoom75 = 3614;
inline constexpr int kZoom50 = 3615;
inline constexpr int kZoom25 = 3616;
inline constexpr int kZoomEntries[] = {kZoom200, kZoom150, kZoom125, kZoom100, kZoom75, kZoom50, kZoom25};

// Finding text: Edit menu items and the find bar
inline constexpr int kMenuFind = 4000;
inline constexpr int kMenuFindNext = 4001;
inline constexpr int kMenuFindPrevious = 4002;
inline constexpr int kFindMatchCase = 4010;
inline constexpr int kFindPrevious = 4011;
inline constexpr int kFindNext = 4012;
inline constexpr int kFindPreviousTip = 4013;
inline constexpr int kFindNextTip = 4014;
inline constexpr int kFindCloseTip = 4015;
inline constexpr int kFindPlaceholder = 4016;
inline constexpr int kFindOrdinalOfTotal = 4017;  // "%1 of %2"
inline constexpr int kFindNoMatches = 4018;
inline constexpr int kFindMatchCount = 4019;      // "Matches: %1"

// Crash recovery: "%1" is the date and time of the unsaved changes
inline constexpr int kRestoreRecoveryQuestion = 4100;

// File menu: export; View menu: zoom steps
inline constexpr int kMenuExport = 4101;
inline constexpr int kMenuZoomIn = 4102;
inline constexpr int kMenuZoomOut = 4103;
inline constexpr int kMenuZoomReset = 4104;

// "Export" dialog, its formats and the exported files
inline constexpr int kExportDialogCaption = 4110;
inline constexpr int kExportWhatGroup = 4111;
inline constexpr int kExportWholeDiary = 4112;
inline constexpr int kExportDaysFrom = 4113;
inline constexpr int kExportDaysTo = 4114;
inline constexpr int kExportAnalysisView = 4115;
inline constexpr int kExportFormatLabel = 4116;
inline constexpr int kExportMarkdownFormat = 4117;
inline constexpr int kExportHtmlFormat = 4118;
inline constexpr int kExportTextFormat = 4119;
inline constexpr int kExportError = 4120;
inline constexpr int kExportLegendCaption = 4121;

// Start-up failures printed to standard error
inline constexpr int kNoDisplay = 4200;

// File > Backups: the open diary's backups, opened read-only or restored as a new file
inline constexpr int kMenuBackups = 5070;
inline constexpr int kBackupsCaption = 5071;
inline constexpr int kBackupsOfDiary = 5072;       // "%1" is the diary's file name
inline constexpr int kBackupsDateColumn = 5073;
inline constexpr int kBackupsSizeColumn = 5074;
inline constexpr int kBackupsDaysColumn = 5075;
inline constexpr int kBackupsOpenButton = 5076;
inline constexpr int kBackupsRestoreButton = 5077;
inline constexpr int kBackupsCloseButton = 5078;
inline constexpr int kBackupsNone = 5079;
inline constexpr int kBackupsNeverSaved = 5080;
inline constexpr int kBackupsFolder = 5081;        // "%1" is the backup folder
inline constexpr int kBackupsUnreadable = 5082;
inline constexpr int kRestoreOverOpenDiary = 5083;
// The status bar's notice of a written export ("%1" is the file) and its buttons
inline constexpr int kExportWrittenNotice = 5100;
inline constexpr int kExportOpenFile = 5101;
inline constexpr int kExportOpenFolder = 5102;
inline constexpr int kExportNoticeClose = 5103;
// Spelling: View > Check Spelling and Spelling Languages, the context menu's corrections, the languages dialog
inline constexpr int kMenuCheckSpelling = 5600;
inline constexpr int kMenuSpellingLanguages = 5601;
inline constexpr int kSpellingAddToDictionary = 5602;
inline constexpr int kSpellingIgnore = 5603;
inline constexpr int kSpellingNoSuggestions = 5604;
inline constexpr int kSpellingLanguagesCaption = 5605;
inline constexpr int kSpellingLanguagesHint = 5606;
inline constexpr int kSpellingNoDictionaries = 5607;
inline constexpr int kSpellingAddFailed = 5608;
inline constexpr int kSpellingLanguageName = 5609;  // "%1" is the language, "%2" the country

}  // namespace veldrin::strings
