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

// Find bar: the diacritics option
inline constexpr int kFindMatchDiacritics = 5000;
inline constexpr int kFindMatchDiacriticsTip = 5001;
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
// One diary on two machines: merging, a diary changed on disk, the sync tools' conflict copies
inline constexpr int kMergeSeparator = 5200;           // "%1" names the other copy and its time
inline constexpr int kChangedOnDiskQuestion = 5201;
inline constexpr int kMergeButton = 5202;
inline constexpr int kSaveAsButton = 5203;
inline constexpr int kOverwriteButton = 5204;
inline constexpr int kConflictCopyQuestion = 5205;     // "%1" the copy's file name, "%2" its time
inline constexpr int kNotNowButton = 5206;
inline constexpr int kMenuMergeDiary = 5207;
inline constexpr int kMergeDiaryDialogTitle = 5208;
inline constexpr int kReloadedStatus = 5209;
inline constexpr int kMergedStatus = 5210;             // "%1" the other copy
inline constexpr int kBothVersionsCaption = 5211;
inline constexpr int kBothVersionsText = 5212;
inline constexpr int kGoToDayButton = 5213;
inline constexpr int kCloseButton = 5214;
inline constexpr int kOpenElsewhereNotice = 5215;      // "%1" the other computer, "%2" since when
inline constexpr int kCopyLabel = 5216;                // "%1" a file name, "%2" its time
inline constexpr int kMergeSameDiary = 5217;
inline constexpr int kMergeReadError = 5218;
inline constexpr int kDiskCopyName = 5219;             // the diary's own file as another machine left it
// Encrypted diaries: the File menu's password commands, the password dialogs ("%1" is the diary's file
// name), an encrypted file's damage ("The file is damaged: %1" followed by one of the places) and the
// warning before an export
inline constexpr int kMenuSetPassword = 5300;
inline constexpr int kMenuChangePassword = 5301;
inline constexpr int kMenuRemovePassword = 5302;
inline constexpr int kPasswordCaption = 5310;
inline constexpr int kPasswordPrompt = 5311;
inline constexpr int kPasswordLabel = 5312;
inline constexpr int kWrongPassword = 5313;
inline constexpr int kSetPasswordCaption = 5314;
inline constexpr int kChangePasswordCaption = 5315;
inline constexpr int kRemovePasswordCaption = 5316;
inline constexpr int kNewPasswordLabel = 5317;
inline constexpr int kRepeatPasswordLabel = 5318;
inline constexpr int kNewPasswordNote = 5319;
inline constexpr int kPasswordsDiffer = 5320;
inline constexpr int kStrengthWeak = 5321;
inline constexpr int kStrengthFair = 5322;
inline constexpr int kStrengthGood = 5323;
inline constexpr int kStrengthStrong = 5324;
inline constexpr int kCurrentPasswordPrompt = 5325;
inline constexpr int kRemovePasswordPrompt = 5326;
inline constexpr int kFileDamaged = 5330;         // "%1": one of the four below
inline constexpr int kDamagedHeader = 5331;       // "%1": the header's size
inline constexpr int kDamagedBlock = 5332;        // "%1 of %2", bytes "%3" to "%4"
inline constexpr int kDamagedCutShort = 5333;     // "%1" of "%2" bytes
inline constexpr int kDamagedCutInHeader = 5334;  // after "%1" bytes
inline constexpr int kDamagedTrailing = 5335;     // "%1" bytes where "%2" were written
inline constexpr int kNewerEncryption = 5336;
inline constexpr int kExportUnencryptedWarning = 5340;
// View menu: page colours and the ribbon
inline constexpr int kMenuPageColours = 5500;
inline constexpr int kMenuPageColoursLight = 5501;
inline constexpr int kMenuPageColoursDark = 5502;
inline constexpr int kMenuPageColoursDesktop = 5503;
inline constexpr int kMenuRibbonToggle = 5504;

// What a screen reader says: the diary view ("%1" the diary, "%2" the day at the caret) and the other controls
inline constexpr int kAccessibleDiary = 5510;
inline constexpr int kAccessibleAnalysis = 5511;
inline constexpr int kAccessibleReadOnly = 5512;       // "%1, read only"
inline constexpr int kAccessibleDiaryHelp = 5513;
inline constexpr int kAccessibleDayWithPage = 5514;    // "%1, has a page"
inline constexpr int kAccessibleMarkText = 5515;       // "Mark text: %1"
inline constexpr int kAccessibleZoom = 5516;
inline constexpr int kAccessibleRibbon = 5517;
inline constexpr int kAccessibleTheme = 5518;          // "%1, colour %2"
inline constexpr int kAccessibleScrollBar = 5519;
// The eight theme colours' names, in the order of the colour table.
inline constexpr int kColourNames[] = {5520, 5521, 5522, 5523, 5524, 5525, 5526, 5527};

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
// File > Import: other diaries read and merged into the open one
inline constexpr int kMenuImport = 5700;
inline constexpr int kImportDialogCaption = 5701;
inline constexpr int kImportFormatLabel = 5702;
inline constexpr int kImportSourceLabel = 5703;
inline constexpr int kImportBrowse = 5704;
inline constexpr int kImportButton = 5705;
inline constexpr int kImportRedNotebookFormat = 5710;
inline constexpr int kImportLifeographFormat = 5711;
inline constexpr int kImportDayOneFormat = 5712;
inline constexpr int kImportDatedFilesFormat = 5713;
inline constexpr int kImportVeldrinFormat = 5714;
inline constexpr int kImportRedNotebookName = 5715;
inline constexpr int kImportLifeographName = 5716;
inline constexpr int kImportDayOneName = 5717;
inline constexpr int kImportMarkdownName = 5718;
inline constexpr int kImportVeldrinName = 5719;
inline constexpr int kImportSourceLabelText = 5720;   // "%1" the program, "%2" the file or folder
inline constexpr int kImportChooseSource = 5721;
inline constexpr int kImportReading = 5722;           // "%1" the file or folder
inline constexpr int kImportCancelled = 5723;
inline constexpr int kImportPreviewDays = 5724;       // "%1" days, "%2" the first, "%3" the last date
inline constexpr int kImportPreviewNoDays = 5725;
inline constexpr int kImportPreviewExisting = 5726;   // "%1" days
inline constexpr int kImportPreviewAllNew = 5727;
inline constexpr int kImportNoteUndated = 5728;       // "%1" entries
inline constexpr int kImportNoteTrashed = 5729;       // "%1" entries
inline constexpr int kImportDone = 5730;              // "%1" the source, "%2" days added, "%3" days with both
inline constexpr int kImportNothingNew = 5731;        // "%1" the source
inline constexpr int kImportFailedPreview = 5732;     // "%1" why
// Why a source cannot be imported
inline constexpr int kImportErrorAt = 5740;           // "%1" the file, "%2" the line, "%3" why
inline constexpr int kImportErrorIn = 5741;           // "%1" the file, "%2" why
inline constexpr int kImportUnreadable = 5742;
inline constexpr int kImportMissing = 5743;
inline constexpr int kImportNoAccess = 5744;
inline constexpr int kImportTooLarge = 5745;
inline constexpr int kImportNotUtf8 = 5746;
inline constexpr int kImportNoDate = 5747;            // "%1" the date as written
inline constexpr int kImportNotRedNotebook = 5748;
inline constexpr int kImportNoMonthFiles = 5749;
inline constexpr int kImportNotLifeograph = 5750;
inline constexpr int kImportLifeographEncrypted = 5751;
inline constexpr int kImportLifeographVersion = 5752; // "%1" the file version
inline constexpr int kImportLifeographLine = 5753;
inline constexpr int kImportNotDayOne = 5754;
inline constexpr int kImportNotZip = 5755;
inline constexpr int kImportNoJournal = 5756;
inline constexpr int kImportBadTime = 5757;           // "%1" the time as written
inline constexpr int kImportNoDatedFiles = 5758;
inline constexpr int kImportNoHeadings = 5759;
inline constexpr int kImportTextBeforeDay = 5760;
inline constexpr int kImportHeadingNotDate = 5761;
inline constexpr int kImportNotVeldrin = 5762;
inline constexpr int kImportFolderUnreadable = 5763;
inline constexpr int kImportDamagedYaml = 5764;       // "%1" the parser's words
inline constexpr int kImportDamagedJson = 5765;       // "%1" the parser's words
inline constexpr int kImportNotFolder = 5766;
inline constexpr int kImportIsFolder = 5767;
inline constexpr int kImportEntryWithoutDate = 5768;  // "%1" the entry's number
inline constexpr int kImportVeldrinEncrypted = 5769;
// The import dialog's file dialogs
inline constexpr int kImportChooseFolder = 5770;
inline constexpr int kImportChooseFile = 5771;
inline constexpr int kImportLifeographFilter = 5772;
inline constexpr int kImportDayOneFilter = 5773;
inline constexpr int kImportMarkdownFilter = 5774;
inline constexpr int kImportAllFilesFilter = 5775;
inline constexpr int kImportChooseFileButton = 5776;
inline constexpr int kImportChooseFolderButton = 5777;
// Statistics, the year heat map, this day in past years, the list of every match
inline constexpr int kMenuStatistics = 5800;
inline constexpr int kMenuPastYears = 5801;
inline constexpr int kStatisticsCaption = 5802;
inline constexpr int kStatDaysWritten = 5803;
inline constexpr int kStatWords = 5804;
inline constexpr int kStatCharacters = 5805;
inline constexpr int kStatAverage = 5806;
inline constexpr int kStatAverageValue = 5807;
inline constexpr int kStatLongestStreak = 5808;
inline constexpr int kStatCurrentStreak = 5809;
inline constexpr int kStatStreakValue = 5810;
inline constexpr int kStatNoStreak = 5811;
inline constexpr int kStatPeriod = 5812;
inline constexpr int kStatDays = 5813;
inline constexpr int kStatTheme = 5814;
inline constexpr int kStatMarkedCharacters = 5815;
inline constexpr int kStatMarkedDays = 5816;
inline constexpr int kStatHeatMapTab = 5817;
inline constexpr int kStatYearsTab = 5818;
inline constexpr int kStatThemesTab = 5819;
inline constexpr int kStatShadeBy = 5820;
inline constexpr int kStatShadeWords = 5821;
inline constexpr int kHeatMapWords = 5822;
inline constexpr int kHeatMapMarked = 5823;
inline constexpr int kHeatMapNoPage = 5824;
inline constexpr int kStatCopy = 5825;
inline constexpr int kStatClose = 5826;
inline constexpr int kStatCounting = 5827;
inline constexpr int kPastYearsTitle = 5828;
inline constexpr int kPastYearsNone = 5829;
inline constexpr int kFindListAll = 5830;
inline constexpr int kFindListAllTip = 5831;
inline constexpr int kMatchListTitle = 5832;
inline constexpr int kMatchListName = 5833;
inline constexpr int kHeatMapLess = 5834;
inline constexpr int kHeatMapMore = 5835;
inline constexpr int kPastYearsName = 5836;
inline constexpr int kHeatMapAccessibleName = 5838;
inline constexpr int kStatSummaryName = 5839;
inline constexpr int kPaneCloseName = 5840;

}  // namespace veldrin::strings
