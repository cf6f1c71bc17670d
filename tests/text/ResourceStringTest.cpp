// The string table and its look-up. Built twice: against the program's own table, and (with
// VELDRIN_LONG_TEXT_TABLE) against a table of over-long texts, since no shipped text reaches the 499-unit cut.
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "text/Utf.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace veldrin {
namespace {

// The tests below read the string table both straight from its entries and through LookUpString
// and ResourceString, and hold the results against each other and against fixed texts. This list
// drives the checks that treat the three languages alike; where a translation is measured against
// the English text, most loops name German and Russian themselves. A further language therefore
// has to be added here, in NameOf and TextOf, and in those loops.
constexpr Language kAllLanguages[] = {Language::English, Language::German, Language::Russian};

// Used only to label failures. English leaves the switch by break and shares the final return, so
// there is a result for any value, while the lack of a default label lets a compiler's switch
// warning point out an enumerator added later.
const char* NameOf(Language language) {
    switch (language) {
    case Language::German: return "German";
    case Language::Russian: return "Russian";
    case Language::English: break;
    }
    return "English";
}

#ifndef VELDRIN_LONG_TEXT_TABLE

// Reads the field of the entry directly and goes around LookUpString and ResourceString. That
// gives ShippedTextsAreNotCut a source to compare with that does not depend on the code it tests.
std::u16string_view TextOf(const StringEntry& entry, Language language) {
    switch (language) {
    case Language::German: return entry.german;
    case Language::Russian: return entry.russian;
    case Language::English: break;
    }
    return entry.english;
}

// The letter after a single "&", folded to lower case for Latin, German and Cyrillic letters; 0 when none.
char16_t MnemonicOf(std::u16string_view text) {
    // Comparing i + 1 with the size keeps text[i + 1] in range and cannot wrap around for an empty
    // text, as size() - 1 would. A lone "&" as the last character is thus never looked at and does
    // not count as a mnemonic.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        // A doubled "&" stands for a visible ampersand, so both are stepped over. In "A&&B&C" the
        // pair at 1 and 2 is skipped and the "&" at 4 gives 'c'; without the extra step the second
        // "&" would be taken as the mark of 'B'.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const char16_t c = text[i + 1];
        // Capitals and small letters must compare equal, since MnemonicsAreUniqueWithinEachMenu
        // puts these results in a set. 'N' is 0x4E and becomes 0x6E, 'n'.
        if (c >= u'A' && c <= u'Z') return c + 0x20;
        // The Latin-1 capitals also lie 0x20 below their small letters: 0xC4 (Ä) becomes 0xE4 (ä).
        // 0xD7 is the multiplication sign in the middle of that range and has no small form.
        if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;
        // The capitals А to Я map onto 0x0430 to 0x044F, so К at 0x041A becomes к at 0x043A.
        if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
        // Ё lies outside the run of А to Я and is 0x50 away from its small letter, so the step of
        // 0x20 does not work for it.
        if (c == 0x0401) return 0x0451;
        // Small letters, digits and whatever else follows the "&" are returned as they are; even a
        // space after it counts as a mnemonic here.
        return c;
    }
    return 0;
}

// The result starts at the tab itself: "&New\tCtrl+N" gives "\tCtrl+N", and a text without a tab
// gives an empty view. It points into the characters of the argument, so it must not outlive them.
std::u16string_view ShortcutOf(std::u16string_view text) {
    const auto tab = text.find(u'\t');
    return tab == std::u16string_view::npos ? std::u16string_view{} : text.substr(tab);
}

// Menu pop-ups: the menu bar itself, then each pop-up's items. The context menu shows Edit's clipboard items.
const std::vector<std::vector<int>> kMenus = {
    {strings::kFileMenu, strings::kEditMenu, strings::kViewMenu, strings::kAnalysisMenu, strings::kHelpMenu},
    {strings::kMenuNew, strings::kMenuOpen, strings::kMenuSave, strings::kMenuSaveAs, strings::kMenuPrint,
     strings::kMenuPrintSetup, strings::kMenuExit},
    {strings::kMenuCut, strings::kMenuCopy, strings::kMenuPaste, strings::kMenuSelectAll, strings::kMenuFind,
     strings::kMenuFindNext, strings::kMenuFindPrevious},
    {strings::kMenuPaletteToggle},
    {strings::kMenuNew, strings::kMenuOpen, strings::kMenuSave, strings::kMenuSaveAs, strings::kMenuExport,
     strings::kMenuPrint, strings::kMenuPrintSetup, strings::kMenuExit},
    {strings::kMenuNew, strings::kMenuOpen, strings::kMenuSave, strings::kMenuSaveAs, strings::kMenuMergeDiary,
     strings::kMenuExport, strings::kMenuPrint, strings::kMenuPrintSetup, strings::kMenuExit},
    {strings::kMenuNew, strings::kMenuOpen, strings::kMenuSave, strings::kMenuSaveAs, strings::kMenuBackups,
     strings::kMenuMergeDiary, strings::kMenuImport, strings::kMenuExport, strings::kMenuPrint,
     strings::kMenuPrintSetup, strings::kMenuExit},
    {strings::kMenuCut, strings::kMenuCopy, strings::kMenuPaste, strings::kMenuSelectAll},
    {strings::kMenuPaletteToggle, strings::kMenuRibbonToggle, strings::kMenuPageColours, strings::kMenuZoomIn,
     strings::kMenuZoomOut, strings::kMenuZoomReset},
    {strings::kMenuPageColoursLight, strings::kMenuPageColoursDark, strings::kMenuPageColoursDesktop},
    {strings::kMenuPaletteToggle, strings::kMenuPastYears, strings::kMenuStatistics, strings::kMenuZoomIn,
     strings::kMenuZoomOut, strings::kMenuZoomReset},
    {strings::kMenuAnalyzeText, strings::kMenuCloseAnalysis},
    {strings::kMenuAbout},
    {strings::kMenuPaletteToggle, strings::kMenuZoomIn, strings::kMenuZoomOut, strings::kMenuZoomReset,
     strings::kMenuCheckSpelling, strings::kMenuSpellingLanguages},
    {strings::kMenuCut, strings::kMenuCopy, strings::kMenuPaste, strings::kSpellingAddToDictionary,
     strings::kSpellingIgnore},
};

// Further texts with a mnemonic: the print page's controls and the message box buttons.
const std::vector<int> kOtherMnemonicTexts = {
    strings::kPrintAll,      strings::kPrintSelection, strings::kPrintCurrentPage, strings::kPrintPages,
    strings::kNumberOfCopies, strings::kCollate,       strings::kThemesColors,     strings::kYesButton,
    strings::kNoButton,      strings::kFindMatchCase,   strings::kFindMatchDiacritics,
    strings::kNoButton,      strings::kExportWholeDiary, strings::kExportDaysFrom, strings::kExportAnalysisView,
    strings::kExportFormatLabel, strings::kFindListAll, strings::kStatHeatMapTab, strings::kStatYearsTab,
    strings::kStatThemesTab, strings::kStatShadeBy, strings::kStatCopy,
};

TEST(StringTable, IsSortedByIdWithoutDuplicates) {
    const auto table = StringTable();
    // An empty table would pass the search for a misplaced pair without having shown anything.
    ASSERT_FALSE(table.empty());
    // The predicate is true for a pair that breaks the order, and ">=" makes equal ids such a
    // pair. For the ids 3, 5, 5 the search stops at the first 5; end() means that the ids rise
    // strictly.
    const auto out_of_order = std::adjacent_find(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.id >= b.id;
    });
    // The message is built only when the expectation fails, so out_of_order is not dereferenced
    // while it equals end().
    EXPECT_EQ(out_of_order, table.end()) << "entry " << out_of_order->id << " is not below its successor";
}

TEST(StringTable, EveryEntryHasATextInEveryLanguage) {
    for (const StringEntry& entry : StringTable()) {
        for (const Language language : kAllLanguages) {
            // An empty text is also what LookUpString gives for an unknown id, so a forgotten
            // translation would look just like a missing entry to its callers.
            EXPECT_FALSE(TextOf(entry, language).empty()) << "id " << entry.id << " in " << NameOf(language);
        }
    }
}

TEST(StringTable, CommandIdsAreNotUsed) {
    for (const StringEntry& entry : StringTable()) {
        // Both ends belong to the reserved range: 600 and 700 are refused, 599 and 701 are
        // allowed.
        EXPECT_FALSE(entry.id >= 600 && entry.id <= 700) << "id " << entry.id << " is a theme command id";
    }
}

// The comparison works in both directions: a constant without a table entry fails, and so does a
// table entry whose constant is not listed here. A new string therefore needs its constant, its
// entry and a place in this list or in one of the two arrays appended to it.
TEST(StringTable, NamedIdsAreExactlyTheTableIds) {
    using namespace strings;
    std::vector<int> named = {
        kSaveQuestion, kQuestionCaption, kErrorCaption, kSaveError, kOpenError, kInformationCaption,
        kOlderVersionNotice, kNewerVersionNotice, kReadOnlyNotice,
        kNewDiary, kMainTextTheme, kUrgentTheme, kSpecialTheme, kReadOnlyTitleSuffix,
        kOneDayUpTip, kOneDayDownTip, kGoToDateTip,
        kAddCategoryTip, kNewThemeName, kDeleteCategoryTip, kThemesPalettePaneTitle, kNameThemeLabel,
        kMarkWithColorLabel, kCreateThemeButton, kDeleteThemeButton,
        kFileMenu, kEditMenu, kViewMenu, kAnalysisMenu, kHelpMenu,
        kMenuNew, kMenuOpen, kMenuSave, kMenuSaveAs, kMenuPrint, kMenuPrintSetup, kMenuExit,
        kMenuCut, kMenuCopy, kMenuPaste, kMenuSelectAll, kMenuPaletteToggle, kMenuAnalyzeText,
        kMenuCloseAnalysis, kMenuAbout,
        kRibbonFileGroup, kRibbonClipboardGroup, kRibbonCalendarGroup, kRibbonPrintingGroup,
        kRibbonAnalysisGroup, kRibbonPaletteGroup,
        kRibbonSave, kRibbonNew, kRibbonOpen, kRibbonSaveAs, kRibbonPaste, kRibbonCut, kRibbonCopy,
        kRibbonCalendarOpen, kRibbonMargins, kRibbonPrint, kRibbonAnalyze, kRibbonCloseAnalysis,
        kRibbonThemesPalette, kRibbonMarkText,
        kAnalyzeDialogCaption, kAnalyzeGroupBox, kSelectThemeLabel, kStartDateCheck, kEndDateCheck,
        kPageRangeGroup, kPrintAll, kPrintSelection, kPrintCurrentPage, kPrintPages, kPrintFromLabel,
        kPrintToLabel, kNumberOfCopies, kCollate, kThemesColors,
        kAboutCaption, kProgramName, kProgramVersion, kOkButton, kCancelButton, kYesButton, kNoButton,
        kDiaryFileFilter,
        kMenuFind, kMenuFindNext, kMenuFindPrevious, kFindMatchCase, kFindPrevious, kFindNext, kFindPreviousTip,
        kFindNextTip, kFindCloseTip, kFindPlaceholder, kFindOrdinalOfTotal, kFindNoMatches, kFindMatchCount,
        kNoDisplay,
        kRestoreRecoveryQuestion, kMenuExport, kMenuZoomIn, kMenuZoomOut, kMenuZoomReset,
        kExportDialogCaption, kExportWhatGroup, kExportWholeDiary, kExportDaysFrom, kExportDaysTo,
        kExportAnalysisView, kExportFormatLabel, kExportMarkdownFormat, kExportHtmlFormat, kExportTextFormat,
        kExportError, kExportLegendCaption,
        kFindMatchDiacritics, kFindMatchDiacriticsTip,
        kMenuBackups, kBackupsCaption, kBackupsOfDiary, kBackupsDateColumn, kBackupsSizeColumn, kBackupsDaysColumn,
        kBackupsOpenButton, kBackupsRestoreButton, kBackupsCloseButton, kBackupsNone, kBackupsNeverSaved,
        kBackupsFolder, kBackupsUnreadable, kRestoreOverOpenDiary,
        kExportWrittenNotice, kExportOpenFile, kExportOpenFolder, kExportNoticeClose,
        kMenuSetPassword, kMenuChangePassword, kMenuRemovePassword, kPasswordCaption, kPasswordPrompt,
        kPasswordLabel, kWrongPassword, kSetPasswordCaption, kChangePasswordCaption, kRemovePasswordCaption,
        kNewPasswordLabel, kRepeatPasswordLabel, kNewPasswordNote, kPasswordsDiffer, kStrengthWeak, kStrengthFair,
        kStrengthGood, kStrengthStrong, kCurrentPasswordPrompt, kRemovePasswordPrompt, kFileDamaged, kDamagedHeader,
        kDamagedBlock, kDamagedCutShort, kDamagedCutInHeader, kDamagedTrailing, kNewerEncryption,
        kExportUnencryptedWarning,
        kMenuPageColours, kMenuPageColoursLight, kMenuPageColoursDark, kMenuPageColoursDesktop, kMenuRibbonToggle,
        kAccessibleDiary, kAccessibleAnalysis, kAccessibleReadOnly, kAccessibleDiaryHelp, kAccessibleDayWithPage,
        kAccessibleMarkText, kAccessibleZoom, kAccessibleRibbon, kAccessibleTheme, kAccessibleScrollBar,
        kMergeSeparator, kChangedOnDiskQuestion, kMergeButton, kSaveAsButton, kOverwriteButton,
        kConflictCopyQuestion, kNotNowButton, kMenuMergeDiary, kMergeDiaryDialogTitle, kReloadedStatus,
        kMergedStatus, kBothVersionsCaption, kBothVersionsText, kGoToDayButton, kCloseButton,
        kOpenElsewhereNotice, kCopyLabel, kMergeSameDiary, kMergeReadError, kDiskCopyName,
        kMenuImport, kImportDialogCaption, kImportFormatLabel, kImportSourceLabel, kImportBrowse, kImportButton,
        kImportRedNotebookFormat, kImportLifeographFormat, kImportDayOneFormat, kImportDatedFilesFormat,
        kImportVeldrinFormat, kImportRedNotebookName, kImportLifeographName, kImportDayOneName, kImportMarkdownName,
        kImportVeldrinName, kImportSourceLabelText, kImportChooseSource, kImportReading, kImportCancelled,
        kImportPreviewDays, kImportPreviewNoDays, kImportPreviewExisting, kImportPreviewAllNew, kImportNoteUndated,
        kImportNoteTrashed, kImportDone, kImportNothingNew, kImportFailedPreview, kImportErrorAt, kImportErrorIn,
        kImportUnreadable, kImportMissing, kImportNoAccess, kImportTooLarge, kImportNotUtf8, kImportNoDate,
        kImportNotRedNotebook, kImportNoMonthFiles, kImportNotLifeograph, kImportLifeographEncrypted,
        kImportLifeographVersion, kImportLifeographLine, kImportNotDayOne, kImportNotZip, kImportNoJournal,
        kImportBadTime, kImportNoDatedFiles, kImportNoHeadings, kImportTextBeforeDay, kImportHeadingNotDate,
        kImportNotVeldrin, kImportFolderUnreadable, kImportDamagedYaml, kImportDamagedJson, kImportNotFolder,
        kImportIsFolder, kImportEntryWithoutDate, kImportVeldrinEncrypted, kImportChooseFolder, kImportChooseFile,
        kImportLifeographFilter,
        kImportDayOneFilter, kImportMarkdownFilter, kImportAllFilesFilter, kImportChooseFileButton,
        kImportChooseFolderButton,
        kMenuStatistics, kMenuPastYears, kStatisticsCaption, kStatDaysWritten, kStatWords, kStatCharacters,
        kStatAverage, kStatAverageValue, kStatLongestStreak, kStatCurrentStreak, kStatStreakValue, kStatNoStreak,
        kStatPeriod, kStatDays, kStatTheme, kStatMarkedCharacters, kStatMarkedDays, kStatHeatMapTab, kStatYearsTab,
        kStatThemesTab, kStatShadeBy, kStatShadeWords, kHeatMapWords, kHeatMapMarked, kHeatMapNoPage, kStatCopy,
        kStatClose, kStatCounting, kPastYearsTitle, kPastYearsNone, kFindListAll, kFindListAllTip, kMatchListTitle,
        kMatchListName, kHeatMapLess, kHeatMapMore, kPastYearsName, kHeatMapAccessibleName,
        kStatSummaryName, kPaneCloseName,
        kMenuCheckSpelling, kMenuSpellingLanguages, kSpellingAddToDictionary, kSpellingIgnore,
        kSpellingNoSuggestions, kSpellingLanguagesCaption, kSpellingLanguagesHint, kSpellingNoDictionaries,
        kSpellingAddFailed, kSpellingLanguageName,
    };
    // The zoom steps and colour names are held in arrays of ids, which are taken over whole, so an
    // id added to either array needs no change here.
    named.insert(named.end(), std::begin(kZoomEntries), std::end(kZoomEntries));
    named.insert(named.end(), std::begin(kColourNames), std::end(kColourNames));
    // The list above is grouped by use and not by number; sorting brings it into the ascending
    // order that the table has to keep.
    std::sort(named.begin(), named.end());

    std::vector<int> table_ids;
    // These ids stay in table order on purpose of the comparison: a table holding 2 before 1 fails
    // here as well as in IsSortedByIdWithoutDuplicates.
    for (const StringEntry& entry : StringTable()) table_ids.push_back(entry.id);
    // Vectors are equal only with the same length and the same elements in turn, so an id named
    // twice above fails too, because the table may hold it only once.
    EXPECT_EQ(named, table_ids);
}

TEST(StringTable, TranslatedMenuTextsKeepMnemonicAndShortcut) {
    for (const auto& menu : kMenus) {
        for (const int id : menu) {
            const std::u16string_view english = LookUpString(id, Language::English);
            // The English text is the yardstick for the translations, so a missing mnemonic there
            // ends the whole test instead of being reported as a fault of each language.
            ASSERT_NE(MnemonicOf(english), 0) << "id " << id;
            for (const Language language : {Language::German, Language::Russian}) {
                const std::u16string_view text = LookUpString(id, language);
                SCOPED_TRACE(std::string("id ") + std::to_string(id) + " in " + NameOf(language) + ": " +
                             Utf16ToUtf8(text));
                // This counts ampersands, not mnemonics, so the two halves of an escaped "&&"
                // count as well. A menu text with a visible ampersand and a mnemonic would have
                // three and fail.
                EXPECT_EQ(std::count(text.begin(), text.end(), u'&'), 1);
                EXPECT_NE(MnemonicOf(text), 0);
                // The shortcut has to match to the letter: "&New\tCtrl+N" and "&Neu\tCtrl+N" both
                // leave "\tCtrl+N". Two texts without a tab compare as empty and pass. The
                // conversion to UTF-8 makes a failure readable.
                EXPECT_EQ(Utf16ToUtf8(ShortcutOf(text)), Utf16ToUtf8(ShortcutOf(english)));
            }
        }
    }
}

TEST(StringTable, MnemonicsAreUniqueWithinEachMenu) {
    for (const auto& menu : kMenus) {
        for (const Language language : kAllLanguages) {
            // A fresh set for each menu and language: the same letter may serve in another menu,
            // or in the same menu of another language.
            std::set<char16_t> seen;
            for (const int id : menu) {
                // insert() reports false in its second member when the letter is already there.
                // Texts without a mnemonic all yield 0, so a second one in a menu would show up as
                // a repeat, while a single one passes here and is caught by the test above.
                EXPECT_TRUE(seen.insert(MnemonicOf(LookUpString(id, language))).second)
                    << "id " << id << " in " << NameOf(language) << " repeats a mnemonic of its menu";
            }
        }
    }
}

// Looser than the menu test: only the presence of a mnemonic is checked. Neither a shortcut nor
// the number of ampersands is compared, and two texts of the list may share a letter.
TEST(StringTable, OtherTranslatedMnemonicTextsKeepTheirMnemonic) {
    for (const int id : kOtherMnemonicTexts) {
        ASSERT_NE(MnemonicOf(LookUpString(id, Language::English)), 0) << "id " << id;
        for (const Language language : {Language::German, Language::Russian}) {
            EXPECT_NE(MnemonicOf(LookUpString(id, language)), 0) << "id " << id << " in " << NameOf(language);
        }
    }
}

TEST(StringTable, TranslationsKeepTheShapeOfTheirText) {
    for (const int id : {strings::kOlderVersionNotice, strings::kNewerVersionNotice, strings::kReadOnlyNotice}) {
        const std::u16string_view english = LookUpString(id, Language::English);
        for (const Language language : {Language::German, Language::Russian}) {
            const std::u16string_view text = LookUpString(id, language);
            // Only the number of line breaks has to agree; where they fall in the sentence is left
            // to the translation.
            EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), std::count(english.begin(), english.end(), u'\n'))
                << "lines of id " << id << " in " << NameOf(language);
        }
    }
    for (const Language language : kAllLanguages) {
        // Appended to the window title right after the file name.
        EXPECT_TRUE(LookUpString(strings::kReadOnlyTitleSuffix, language).starts_with(u" - ")) << NameOf(language);
        // The file filter and the program name are compared with one fixed text for all languages,
        // so translating either of them fails.
        EXPECT_EQ(LookUpString(strings::kDiaryFileFilter, language), u"Diary file (*.dry)") << NameOf(language);
        EXPECT_EQ(LookUpString(strings::kProgramName, language), u"Veldrin") << NameOf(language);
        // The date and time of the changes go where "%1" stands; the export formats name their suffix.
        const std::u16string_view restore = LookUpString(strings::kRestoreRecoveryQuestion, language);
        // Together with the next check this proves that the only percent sign is the one of "%1".
        // A text such as "100% %1" would contain the placeholder and still fail with a count of
        // two.
        EXPECT_EQ(std::count(restore.begin(), restore.end(), u'%'), 1) << NameOf(language);
        EXPECT_NE(restore.find(u"%1"), std::u16string_view::npos) << NameOf(language);
        EXPECT_TRUE(LookUpString(strings::kExportMarkdownFormat, language).ends_with(u"(*.md)")) << NameOf(language);
        EXPECT_TRUE(LookUpString(strings::kExportHtmlFormat, language).ends_with(u"(*.html)")) << NameOf(language);
        EXPECT_TRUE(LookUpString(strings::kExportTextFormat, language).ends_with(u"(*.txt)")) << NameOf(language);
    }
    // What a screen reader is told fills in the same places in every language.
    for (const int id : {strings::kAccessibleDiary, strings::kAccessibleAnalysis, strings::kAccessibleReadOnly,
                         strings::kAccessibleDayWithPage, strings::kAccessibleMarkText, strings::kAccessibleTheme}) {
        const std::u16string_view english = LookUpString(id, Language::English);
        for (const Language language : kAllLanguages) {
            const std::u16string_view text = LookUpString(id, language);
            // Only the presence of each placeholder is compared, so a translation may put "%2"
            // before "%1" to suit its grammar. The check runs both ways: a placeholder that
            // English lacks may not appear in a translation. English itself passes trivially.
            for (const std::u16string_view place : {u"%1", u"%2"})
                EXPECT_EQ(text.find(place) != text.npos, english.find(place) != english.npos)
                    << "id " << id << " in " << NameOf(language);
        }
    }
}

TEST(ResourceString, LooksUpKnownIdsInEachLanguage) {
    struct Case { int id; Language language; std::u16string_view text; };
    const Case cases[] = {
        {strings::kMainTextTheme, Language::English, u"Main text"},
        {strings::kMainTextTheme, Language::German, u"Haupttext"},
        {strings::kMainTextTheme, Language::Russian, u"Основной текст"},
        {strings::kErrorCaption, Language::English, u"Error"},
        {strings::kErrorCaption, Language::German, u"Fehler"},
        {strings::kErrorCaption, Language::Russian, u"Ошибка"},
        {strings::kSaveQuestion, Language::English, u"Current file was modified. Save it?"},
        {strings::kOlderVersionNotice, Language::English,
         u"This diary was created with previous version of program.\n"
         u"After saving diary will be converted to current version format."},
        {strings::kReadOnlyTitleSuffix, Language::English, u" - Read only"},
        {strings::kMenuNew, Language::English, u"&New\tCtrl+N"},
        {strings::kMenuNew, Language::German, u"&Neu\tCtrl+N"},
        {strings::kMenuSaveAs, Language::Russian, u"Сохранить &как..."},
        {strings::kThemesColors, Language::English, u"&Themes colors"},
        {strings::kZoom200, Language::English, u"200%"},
        {strings::kZoom25, Language::English, u"25%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("id ") + std::to_string(c.id) + " in " + NameOf(c.language));
        EXPECT_EQ(Utf16ToUtf8(LookUpString(c.id, c.language)), Utf16ToUtf8(c.text));
        // The same text is asked for twice, as a view from the table and as a ResourceString, so a
        // failure in just one of the two checks tells which layer is at fault.
        EXPECT_EQ(Utf16ToUtf8(ResourceString(c.id, c.language).Text()), Utf16ToUtf8(c.text));
    }
}

TEST(ResourceString, FollowsTheUiLanguage) {
    // The interface language is shared state that outlives this test, so it is noted here and set
    // back at the end. The checks between are EXPECT and not ASSERT, because a fatal one would
    // return before the last line and leave another language to the tests that follow.
    const Language previous = UiLanguage();
    SetUiLanguage(Language::German);
    EXPECT_EQ(ResourceString(strings::kNewDiary).Text(), u"Neues Tagebuch");
    SetUiLanguage(Language::Russian);
    EXPECT_EQ(ResourceString(strings::kNewDiary).Text(), u"Новый дневник");
    EXPECT_EQ(ResourceString(strings::kNewDiary).Utf8(), "Новый дневник");
    SetUiLanguage(Language::English);
    EXPECT_EQ(ResourceString(strings::kNewDiary).Text(), u"New Diary");
    // The holder has a name so that it outlives the reference bound to it on the next line through
    // the implicit conversion to a string.
    const ResourceString holder(strings::kNewDiary);
    const std::u16string& converted = holder;
    EXPECT_EQ(converted, u"New Diary");
    SetUiLanguage(previous);
}

TEST(ResourceString, UnknownIdGivesAnEmptyText) {
    // Below and above the table, a gap in it, a command id and a dialog control id.
    for (const int id : {-1, 0, 2040, 2056, 2106, 3999, 99999}) {
        for (const Language language : kAllLanguages) {
            SCOPED_TRACE(std::string("id ") + std::to_string(id) + " in " + NameOf(language));
            // An unknown id is no error: both ways of asking answer with an empty text, in each
            // language, and a caller can tell it only by that.
            EXPECT_TRUE(LookUpString(id, language).empty());
            EXPECT_TRUE(ResourceString(id, language).IsEmpty());
        }
    }
}

TEST(ResourceString, ShippedTextsAreNotCut) {
    for (const StringEntry& entry : StringTable()) {
        for (const Language language : kAllLanguages) {
            // ResourceString keeps at most 499 units, so this comparison fails as soon as an entry
            // grows beyond that in any language.
            EXPECT_EQ(ResourceString(entry.id, language).Text(), TextOf(entry, language))
                << "id " << entry.id << " in " << NameOf(language);
        }
    }
}

// LANGUAGE, LC_ALL, LC_MESSAGES and LANG cleared for one test and put back as they were afterwards.
class LocaleEnvironment {
public:
    // The order is relied on: saved_ and the array given to Set() are matched to these names by
    // index, and the size 4 in Set() has to follow a change in their number.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleEnvironment() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, since the pointer from getenv
            // need not stay valid once the environment changes. An empty optional marks a variable
            // that was not set, which differs from one set to an empty text.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Runs on any way out of the test, also after a failed ASSERT, and puts back each variable:
    // one that had been unset is removed again instead of being left as an empty text.
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
    }
    // A copy would restore the environment a second time from its own destructor, possibly over
    // changes made in between.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // Sets each variable to its value, or unsets it for nullptr.
    void Set(const char* const (&values)[4]) {
        // All four variables are written on each call, so nothing of the previous case remains. An
        // empty text is set as such and not treated like nullptr; some cases depend on that
        // difference.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (values[i]) setenv(kVariables[i], values[i], 1);
            else unsetenv(kVariables[i]);
        }
    }

private:
    // Entry i belongs to kVariables[i]. It is filled once in the constructor, and Set() leaves it
    // alone, so the values from before the test survive any number of calls.
    std::vector<std::optional<std::string>> saved_;
};

TEST(LanguageFromEnvironment, TakesTheFirstSetVariable) {
    struct Case { const char* values[4]; Language expected; };  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    // The cases fix the precedence LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty variable is
    // passed over like an unset one, but a set one decides even when its language has no texts:
    // LC_ALL=fr_FR.UTF-8 with LANG=de_DE.UTF-8 gives English, not German.
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, Language::English},
        {{"de:en", nullptr, nullptr, nullptr}, Language::German},
        {{"en_GB:de", nullptr, nullptr, "de_DE.UTF-8"}, Language::English},
        {{nullptr, "ru_RU.UTF-8", nullptr, nullptr}, Language::Russian},
        {{nullptr, nullptr, "de_AT.UTF-8", "ru_RU.UTF-8"}, Language::German},
        {{nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, Language::English},
        {{nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, Language::Russian},
        {{nullptr, nullptr, nullptr, "de"}, Language::German},
        {{nullptr, "de_DE@euro", nullptr, nullptr}, Language::German},
        {{nullptr, nullptr, nullptr, "C"}, Language::English},
        {{nullptr, nullptr, nullptr, "POSIX"}, Language::English},
        {{nullptr, "C.UTF-8", nullptr, "de_DE.UTF-8"}, Language::English},
        {{"", nullptr, nullptr, "de_DE.UTF-8"}, Language::German},
        {{"", "", "", "ru_RU.UTF-8"}, Language::Russian},
        {{"ru", "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, Language::Russian},
        {{nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8"}, Language::English},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        environment.Set(c.values);
        // Unset values need a text of their own here, because appending a null pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.values[0] ? c.values[0] : "(unset)") +
                     " LC_ALL=" + (c.values[1] ? c.values[1] : "(unset)") +
                     " LC_MESSAGES=" + (c.values[2] ? c.values[2] : "(unset)") +
                     " LANG=" + (c.values[3] ? c.values[3] : "(unset)"));
        EXPECT_EQ(LanguageFromEnvironment(), c.expected);
    }
}

// LANGUAGE is a list by preference ("fr:de"): its first language that has texts here wins; a list of
// none of them gives the program's own texts, as gettext does.
TEST(LanguageFromEnvironment, TakesTheFirstLanguageOfTheListThatHasTexts) {
    struct Case { const char* language; const char* lang; Language expected; };
    // English counts as a language with texts, so "fr:en_GB:de" stops there and never reaches
    // German. "fr:it" ends in English although LANG is German, whereas ":" names no language at
    // all and leaves the choice to LANG. "deu:rus" shows that a code must match as a whole and not
    // by its first two letters.
    const Case cases[] = {
        {"fr:de", "fr_FR.UTF-8", Language::German},
        {"pt_BR:ru", nullptr, Language::Russian},
        {"es_ES:fr:de", "es_ES.UTF-8", Language::German},
        {"fr:ru_RU.UTF-8:de", nullptr, Language::Russian},
        {"::fr::de_AT", nullptr, Language::German},
        {"fr:en_GB:de", "de_DE.UTF-8", Language::English},
        {"fr:it", "de_DE.UTF-8", Language::English},
        {":", "ru_RU.UTF-8", Language::Russian},
        {"deu:rus", nullptr, Language::English},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        // LC_ALL and LC_MESSAGES stay unset, so only the list and LANG can have led to the result.
        environment.Set({c.language, nullptr, nullptr, c.lang});
        SCOPED_TRACE(std::string("LANGUAGE=") + c.language + " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(LanguageFromEnvironment(), c.expected);
    }
}

#else  // VELDRIN_LONG_TEXT_TABLE

// A text of the given length whose units all differ from their neighbours, so that a wrong cut shows.
std::u16string NumberedText(std::size_t length, char16_t first) {
    std::u16string text;
    // The units run through 26 consecutive characters and start again: 499 units from 'a' end in
    // 'e', since 498 % 26 is 4. The alphabets used below lie within single UTF-16 units, so no cut
    // can fall inside a surrogate pair.
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(first + i % 26));
    return text;
}

// The lengths below are derived from the limit and sit right around it: kCut - 1 and kCut have to
// stay whole, and kCut + 1 is the shortest text that has to be cut.
constexpr std::size_t kCut = ResourceString::kMaxLength;
// These strings must stay above kLongEntries, whose initialiser reads them: such objects within
// one source file are initialised from top to bottom.
const std::u16string kLatin499 = NumberedText(kCut, u'a');
const std::u16string kLatin500 = NumberedText(kCut + 1, u'A');
const std::u16string kLatin1000 = NumberedText(1000, u'a');
const std::u16string kCyrillic498 = NumberedText(kCut - 1, u'а');
const std::u16string kCyrillic600 = NumberedText(600, u'А');

// The columns are id, English, German, Russian. Entry 1 holds the lengths at the limit, 499, 500
// and 498; entry 2 holds texts far beyond it, 1000, 1000 and 600. The ids rise as in the program's
// own table.
const StringEntry kLongEntries[] = {
    {1, kLatin499, kLatin500, kCyrillic498},
    {2, kLatin1000, kLatin1000, kCyrillic600},
};

}  // namespace

// Stands in for the program's table in this binary only.
std::span<const StringEntry> StringTable() { return kLongEntries; }

namespace {

TEST(ResourceStringCut, KeepsTextsOfUpTo499Units) {
    // Exactly 499 units is the longest text that comes through unchanged, so a limit that is one
    // too low shows here.
    EXPECT_EQ(ResourceString(1, Language::English).Text(), kLatin499);
    EXPECT_EQ(ResourceString(1, Language::Russian).Text(), kCyrillic498);
}

TEST(ResourceStringCut, CutsLongerTextsTo499Units) {
    struct Case { int id; Language language; };
    const Case cases[] = {
        {1, Language::German},
        {2, Language::English},
        {2, Language::German},
        {2, Language::Russian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("id ") + std::to_string(c.id) + " in " + NameOf(c.language));
        const std::u16string_view full = LookUpString(c.id, c.language);
        // Shows that LookUpString still hands out the full text, so that the shortening seen below
        // is the work of ResourceString. Without it, a table text that is too short would make the
        // comparison say nothing about cutting.
        ASSERT_GT(full.size(), kCut);
        const ResourceString text(c.id, c.language);
        EXPECT_EQ(text.Text().size(), kCut);
        // The length alone would also fit a text cut at the wrong end. Comparing with the first
        // kCut units proves that the beginning is kept; of the 500-unit German text only the last
        // unit goes.
        EXPECT_EQ(text.Text(), full.substr(0, kCut));
    }
}

#endif  // VELDRIN_LONG_TEXT_TABLE

}  // namespace
}  // namespace veldrin
