/*
 * Holds the program's user-visible texts in one constant table and hands it out as a read-only
 * view. Each entry is an id followed by the English, German and Russian text, in that order. The
 * compiler checks the order of the ids, so a misplaced entry stops the build instead of failing at
 * run time. Gaps between ids are allowed. Placeholders such as "%1" go by number and not by
 * position: in entry 5823 the Russian text has "%3" before "%2". A translation may therefore
 * reorder them, but must keep their numbers.
 */
#include "StringTable.h"

namespace veldrin {
namespace {

// Sorted by id: the look-up is a binary search. Menu texts keep their "&" mnemonic and their "\t" shortcut,
// whose key names stay English so that the shortcut parses in every language.
constexpr StringEntry kEntries[] = {
    // Message boxes: texts and captions
    {2041, u"Current file was modified. Save it?",
     u"Die aktuelle Datei wurde geändert. Möchten Sie sie speichern?",
     u"Текущий файл был изменён. Сохранить его?"},
    {2042, u"Question", u"Frage", u"Вопрос"},
    {2043, u"Error", u"Fehler", u"Ошибка"},
    {2044, u"Error while saving file", u"Fehler beim Speichern der Datei", u"Ошибка при сохранении файла"},
    {2045, u"Error while opening file", u"Fehler beim Öffnen der Datei", u"Ошибка при открытии файла"},

    // Default document and theme names
    {2046, u"New Diary", u"Neues Tagebuch", u"Новый дневник"},
    {2047, u"Main text", u"Haupttext", u"Основной текст"},
    {2048, u"Urgent", u"Dringend", u"Срочно"},
    {2049, u"Special", u"Besonders", u"Особое"},

    // Day scroller tooltips
    {2050, u"One Day Up", u"Einen Tag zurück", u"На день назад"},
    {2051, u"One Day Down", u"Einen Tag weiter", u"На день вперёд"},
    {2052, u"Go to Date", u"Gehe zu Datum", u"Перейти к дате"},

    // Themes palette: tooltips, new theme name, pane title
    {2053, u"Add category", u"Kategorie hinzufügen", u"Добавить категорию"},
    {2054, u"Please specify", u"Bitte angeben", u"Укажите название"},
    {2055, u"Delete category", u"Kategorie löschen", u"Удалить категорию"},
    {2057, u"Themes palette", u"Themenpalette", u"Палитра тем"},

    {2077, u"Information", u"Information", u"Информация"},

    // Themes palette: field labels
    {2102, u"Name theme", u"Name des Themas", u"Название темы"},
    {2103, u"Mark with Color", u"Mit Farbe markieren", u"Отмечать цветом"},

    // Version notices
    {2104,
     u"This diary was created with previous version of program.\n"
     u"After saving diary will be converted to current version format.",
     u"Dieses Tagebuch wurde mit einer früheren Version des Programms erstellt.\n"
     u"Beim Speichern wird das Tagebuch in das Format der aktuellen Version umgewandelt.",
     u"Этот дневник создан предыдущей версией программы.\n"
     u"При сохранении дневник будет преобразован в формат текущей версии."},
    {2105,
     u"This diary was created with a newer version of program.\n"
     u"Some features will be unavailable\n"
     u"After saving diary will be converted to current version format.",
     u"Dieses Tagebuch wurde mit einer neueren Version des Programms erstellt.\n"
     u"Einige Funktionen sind nicht verfügbar.\n"
     u"Beim Speichern wird das Tagebuch in das Format der aktuellen Version umgewandelt.",
     u"Этот дневник создан более новой версией программы.\n"
     u"Некоторые функции будут недоступны.\n"
     u"При сохранении дневник будет преобразован в формат текущей версии."},

    // Read-only diary: notice and window title suffix
    {2111,
     u"The diary is opened in read only mode.\n"
     u"To edit the diary please check write rights\n"
     u"or switch to another program instance\n"
     u"which has the same diary opened.",
     u"Das Tagebuch ist schreibgeschützt geöffnet.\n"
     u"Um das Tagebuch zu bearbeiten, prüfen Sie bitte die Schreibrechte\n"
     u"oder wechseln Sie zu der anderen Programminstanz,\n"
     u"in der dasselbe Tagebuch geöffnet ist.",
     u"Дневник открыт только для чтения.\n"
     u"Чтобы редактировать дневник, проверьте права на запись\n"
     u"или переключитесь на другой экземпляр программы,\n"
     u"в котором открыт этот же дневник."},
    {2112, u" - Read only", u" - Schreibgeschützt", u" - Только для чтения"},

    // Menu bar
    {3000, u"&File", u"&Datei", u"&Файл"},
    {3001, u"&Edit", u"&Bearbeiten", u"&Правка"},
    {3002, u"&View", u"&Ansicht", u"&Вид"},
    {3003, u"&Analysis", u"A&nalyse", u"&Анализ"},
    {3004, u"&Help", u"&Hilfe", u"&Справка"},

    // File menu
    {3010, u"&New\tCtrl+N", u"&Neu\tCtrl+N", u"Со&здать\tCtrl+N"},
    {3011, u"&Open...\tCtrl+O", u"Ö&ffnen...\tCtrl+O", u"&Открыть...\tCtrl+O"},
    {3012, u"&Save\tCtrl+S", u"&Speichern\tCtrl+S", u"&Сохранить\tCtrl+S"},
    {3013, u"Save &As...", u"Speichern &unter...", u"Сохранить &как..."},
    {3014, u"&Print...\tCtrl+P", u"&Drucken...\tCtrl+P", u"&Печать...\tCtrl+P"},
    {3015, u"P&rint Setup...", u"Druck&einrichtung...", u"&Настройка печати..."},
    {3016, u"E&xit", u"&Beenden", u"&Выход"},

    // Edit menu, also the view's context menu
    {3020, u"Cu&t\tCtrl+X", u"&Ausschneiden\tCtrl+X", u"Вы&резать\tCtrl+X"},
    {3021, u"&Copy\tCtrl+C", u"&Kopieren\tCtrl+C", u"&Копировать\tCtrl+C"},
    {3022, u"&Paste\tCtrl+V", u"E&infügen\tCtrl+V", u"Вст&авить\tCtrl+V"},
    {3023, u"&Select All\tCtrl+A", u"Alles &markieren\tCtrl+A", u"Выделить &все\tCtrl+A"},

    // View menu
    {3030, u"&Palette open / close", u"&Palette ein-/ausblenden", u"&Палитра: показать / скрыть"},

    // Analysis menu
    {3040, u"&Analyze text", u"Text &analysieren", u"&Анализ текста"},
    {3041, u"&Close analysis window", u"Analysefenster &schließen", u"&Закрыть окно анализа"},

    // Help menu
    {3050, u"&About diary...", u"Ü&ber das Tagebuch...", u"&О дневнике..."},

    // Ribbon group captions
    {3100, u"File", u"Datei", u"Файл"},
    {3101, u"Clipboard", u"Zwischenablage", u"Буфер обмена"},
    {3102, u"Calendar", u"Kalender", u"Календарь"},
    {3103, u"Printing", u"Drucken", u"Печать"},
    {3104, u"Diary analysis", u"Tagebuchanalyse", u"Анализ дневника"},
    {3105, u"Themes palette", u"Themenpalette", u"Палитра тем"},

    // Ribbon buttons
    {3110, u"Save", u"Speichern", u"Сохранить"},
    {3111, u"New", u"Neu", u"Создать"},
    {3112, u"Open", u"Öffnen", u"Открыть"},
    {3113, u"Save as", u"Speichern unter", u"Сохранить как"},
    {3114, u"Paste", u"Einfügen", u"Вставить"},
    {3115, u"Cut", u"Ausschneiden", u"Вырезать"},
    {3116, u"Copy", u"Kopieren", u"Копировать"},
    {3117, u"Open", u"Öffnen", u"Открыть"},
    {3118, u"Margins", u"Ränder", u"Поля"},
    {3119, u"Print", u"Drucken", u"Печать"},
    {3120, u"Analyze", u"Analysieren", u"Анализ"},
    {3121, u"Close", u"Schließen", u"Закрыть"},
    {3122, u"Themes palette", u"Themenpalette", u"Палитра тем"},
    {3123, u"Mark text", u"Text markieren", u"Отметить текст"},

    // Themes palette buttons
    {3200, u"Create theme", u"Thema anlegen", u"Создать тему"},
    {3201, u"Delete theme", u"Thema löschen", u"Удалить тему"},

    // "Analyze text" dialog
    {3300, u"Analyze text", u"Text analysieren", u"Анализ текста"},
    {3301, u"Analyze Text", u"Text analysieren", u"Анализ текста"},
    {3302, u"Select theme", u"Thema auswählen", u"Выберите тему"},
    {3303, u"Start Date", u"Startdatum", u"Начальная дата"},
    {3304, u"End Date", u"Enddatum", u"Конечная дата"},

    // Print dialog page
    {3400, u"Page Range", u"Druckbereich", u"Диапазон печати"},
    {3401, u"A&ll", u"&Alles", u"&Все"},
    {3402, u"Selec&tion", u"Mar&kierung", u"В&ыделенный фрагмент"},
    {3403, u"C&urrent Page", u"Akt&uelle Seite", u"&Текущая страница"},
    {3404, u"Pa&ges:", u"&Seiten:", u"Ст&раницы:"},
    {3405, u"From", u"Von", u"С"},
    {3406, u"To", u"Bis", u"По"},
    {3407, u"Number of &copies:", u"Anzahl &Exemplare:", u"&Число копий:"},
    {3408, u"C&ollate", u"S&ortieren", u"Р&азобрать по копиям"},
    {3409, u"&Themes colors", u"&Themenfarben", u"&Цвета тем"},

    // About box
    {3500, u"About", u"Info", u"О программе"},
    {3501, u"Veldrin", u"Veldrin", u"Veldrin"},
    {3502, u"version 1.0", u"Version 1.0", u"версия 1.0"},

    // Dialog and message box buttons
    {3510, u"OK", u"OK", u"ОК"},
    {3511, u"Cancel", u"Abbrechen", u"Отмена"},
    {3512, u"&Yes", u"&Ja", u"&Да"},
    {3513, u"&No", u"&Nein", u"&Нет"},

    // File dialogs: the filter is the same in every language
    {3600, u"Diary file (*.dry)", u"Diary file (*.dry)", u"Diary file (*.dry)"},

    // Zoom list, in the order of the zoom table
    {3610, u"200%", u"200 %", u"200 %"},
    {3611, u"150%", u"150 %", u"150 %"},
    {3612, u"125%", u"125 %", u"125 %"},
    {3613, u"100%", u"100 %", u"100 %"},
    {3614, u"75%", u"75 %", u"75 %"},
    {3615, u"50%", u"50 %", u"50 %"},
    {3616, u"25%", u"25 %", u"25 %"},

    // Finding text: Edit menu items
    {4000, u"&Find...\tCtrl+F", u"&Suchen...\tCtrl+F", u"&Найти...\tCtrl+F"},
    {4001, u"Find &next\tF3", u"&Weitersuchen\tF3", u"Найти &далее\tF3"},
    {4002, u"Find pre&vious\tShift+F3", u"&Rückwärts suchen\tShift+F3", u"Найти ран&ее\tShift+F3"},

    // Finding text: the find bar ("%1" and "%2" are numbers)
    {4010, u"Match &case", u"&Groß-/Kleinschreibung", u"Учитывать &регистр"},
    {4011, u"Previous", u"Vorheriger", u"Предыдущее"},
    {4012, u"Next", u"Nächster", u"Следующее"},
    {4013, u"Previous match (Shift+F3, Shift+Enter)", u"Vorheriger Treffer (Umschalt+F3, Umschalt+Eingabe)",
     u"Предыдущее совпадение (Shift+F3, Shift+Enter)"},
    {4014, u"Next match (F3, Enter)", u"Nächster Treffer (F3, Eingabe)", u"Следующее совпадение (F3, Enter)"},
    {4015, u"Close the find bar (Esc)", u"Suchleiste schließen (Esc)", u"Закрыть панель поиска (Esc)"},
    {4016, u"Find in diary", u"Im Tagebuch suchen", u"Поиск в дневнике"},
    {4017, u"%1 of %2", u"%1 von %2", u"%1 из %2"},
    {4018, u"No matches", u"Keine Treffer", u"Совпадений нет"},
    {4019, u"Matches: %1", u"Treffer: %1", u"Совпадений: %1"},

    // Crash recovery: %1 is the date and time of the unsaved changes
    {4100, u"Veldrin was not closed properly. Restore the unsaved changes from %1?",
     u"Veldrin wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen vom %1 wiederherstellen?",
     u"Veldrin не был закрыт должным образом. Восстановить несохранённые изменения от %1?"},

    // File menu: export; View menu: zoom steps
    {4101, u"&Export...", u"E&xportieren...", u"&Экспорт..."},
    {4102, u"Zoom &In\tCtrl++", u"Ver&größern\tCtrl++", u"&Увеличить\tCtrl++"},
    {4103, u"Zoom &Out\tCtrl+-", u"Ver&kleinern\tCtrl+-", u"У&меньшить\tCtrl+-"},
    {4104, u"&Normal Size (100%)\tCtrl+0", u"&Normalgröße (100 %)\tCtrl+0", u"&Обычный размер (100 %)\tCtrl+0"},

    // "Export" dialog, its formats and the exported files
    {4110, u"Export", u"Exportieren", u"Экспорт"},
    {4111, u"What to export", u"Was exportiert wird", u"Что экспортировать"},
    {4112, u"The &whole diary", u"Das &ganze Tagebuch", u"&Весь дневник"},
    {4113, u"&Days from", u"&Tage vom", u"&Дни с"},
    {4114, u"to", u"bis", u"по"},
    {4115, u"What the &analysis view shows", u"Was die &Analyseansicht zeigt", u"То, что показывает окно &анализа"},
    {4116, u"&Format:", u"&Format:", u"&Формат:"},
    {4117, u"Markdown (*.md)", u"Markdown (*.md)", u"Markdown (*.md)"},
    {4118, u"HTML page (*.html)", u"HTML-Seite (*.html)", u"Страница HTML (*.html)"},
    {4119, u"Plain text (*.txt)", u"Reiner Text (*.txt)", u"Простой текст (*.txt)"},
    {4120, u"Error while exporting file", u"Fehler beim Exportieren der Datei", u"Ошибка при экспорте файла"},
    {4121, u"Themes", u"Themen", u"Темы"},

    // Start-up failures printed to standard error
    {4200, u"cannot connect to a display", u"keine Verbindung zu einem Display möglich",
     u"не удаётся подключиться к дисплею"},

    // Find bar: the diacritics option
    {5000, u"Match &diacritics", u"Diakritische &Zeichen", u"Учитывать &диакритику"},
    {5001, u"When unticked, accents and dots count for nothing: \"e\" finds \"é\", \"istanbul\" finds \"İstanbul\"",
     u"Wenn nicht angekreuzt, zählen Akzente und Punkte nicht: „e“ findet „é“, „istanbul“ findet „İstanbul“",
     u"Если флажок снят, диакритические знаки не учитываются: «е» находит «ё», «istanbul» находит «İstanbul»"},
    // File > Backups: the open diary's backups, opened read-only or restored as a new file
    {5070, u"&Backups…", u"Sicherungs&kopien…", u"&Резервные копии…"},
    {5071, u"Backups", u"Sicherungskopien", u"Резервные копии"},
    {5072, u"Backups of %1, newest first:", u"Sicherungskopien von %1, die neueste zuerst:",
     u"Резервные копии файла %1, сначала новые:"},
    {5073, u"Date", u"Datum", u"Дата"},
    {5074, u"Size", u"Größe", u"Размер"},
    {5075, u"Days", u"Tage", u"Дни"},
    {5076, u"&Open read-only", u"&Schreibgeschützt öffnen", u"&Открыть только для чтения"},
    {5077, u"&Restore as…", u"&Wiederherstellen als…", u"&Восстановить как…"},
    {5078, u"Close", u"Schließen", u"Закрыть"},
    {5079, u"This diary has no backups yet. One is made when a save first overwrites the diary after it was opened.",
     u"Von diesem Tagebuch gibt es noch keine Sicherungskopie. Sie entsteht, wenn das geöffnete Tagebuch zum ersten Mal "
     u"überschrieben wird.",
     u"Резервных копий этого дневника пока нет. Копия создаётся, когда открытый дневник впервые перезаписывается при "
     u"сохранении."},
    {5080, u"A diary that was never saved has no backups.", u"Ein nie gespeichertes Tagebuch hat keine Sicherungskopien.",
     u"У дневника, который ни разу не сохранялся, нет резервных копий."},
    {5081, u"Kept in %1", u"Aufbewahrt in %1", u"Хранятся в папке %1"},
    {5082, u"unreadable", u"nicht lesbar", u"не читается"},
    {5083, u"A backup cannot be restored over the open diary. Choose another name.",
     u"Eine Sicherungskopie kann nicht über das geöffnete Tagebuch wiederhergestellt werden. Wählen Sie einen anderen "
     u"Namen.",
     u"Резервную копию нельзя восстановить поверх открытого дневника. Выберите другое имя."},
    // The status bar's notice of a written export: %1 is the file (mnemonics clear of the menus')
    {5100, u"Exported to %1", u"Exportiert nach %1", u"Экспортировано в %1"},
    {5101, u"&Open", u"Ö&ffnen", u"&Открыть"},
    {5102, u"Open Fo&lder", u"&Ordner öffnen", u"Открыть пап&ку"},
    {5103, u"Close", u"Schließen", u"Закрыть"},
    // One diary on two machines: merging, a diary changed on disk, the sync tools' conflict copies
    {5200, u"\u2014\u2014 The other version, from %1 \u2014\u2014",
     u"\u2014\u2014 Die andere Fassung, aus %1 \u2014\u2014",
     u"\u2014\u2014 Другая версия, из %1 \u2014\u2014"},
    {5201,
     u"The diary file was changed on disk by another program (a sync service, perhaps from another computer) "
     u"since it was opened or last saved.\n"
     u"Merge both versions day by day, save this version under another name, or overwrite the file on disk?",
     u"Die Tagebuchdatei wurde seit dem Öffnen oder letzten Speichern von einem anderen Programm auf dem "
     u"Datenträger geändert (einem Synchronisationsdienst, vielleicht von einem anderen Computer).\n"
     u"Beide Fassungen Tag für Tag zusammenführen, diese Fassung unter einem anderen Namen speichern oder die "
     u"Datei auf dem Datenträger überschreiben?",
     u"С момента открытия или последнего сохранения файл дневника был изменён на диске другой программой "
     u"(службой синхронизации, возможно, с другого компьютера).\n"
     u"Объединить обе версии по дням, сохранить эту версию под другим именем или перезаписать файл на диске?"},
    {5202, u"&Merge", u"&Zusammenführen", u"&Объединить"},
    {5203, u"Save &As...", u"Speichern &unter...", u"Сохранить &как..."},
    {5204, u"&Overwrite", u"Ü&berschreiben", u"&Перезаписать"},
    {5205,
     u"A sync service left a conflicting copy of this diary beside it:\n%1 (saved %2)\n"
     u"Merge it into the diary? Days that differ keep both versions; the copy then moves to the backups.",
     u"Ein Synchronisationsdienst hat neben diesem Tagebuch eine Konfliktkopie hinterlassen:\n"
     u"%1 (gespeichert %2)\n"
     u"In das Tagebuch übernehmen? Tage, die sich unterscheiden, behalten beide Fassungen; die Kopie wird "
     u"danach zu den Sicherungen verschoben.",
     u"Служба синхронизации оставила рядом с этим дневником конфликтную копию:\n%1 (сохранена %2)\n"
     u"Объединить её с дневником? Дни, которые различаются, сохранят обе версии; затем копия будет "
     u"перемещена к резервным копиям."},
    {5206, u"&Not now", u"&Nicht jetzt", u"&Не сейчас"},
    {5207, u"&Merge diary...", u"Tagebuch &zusammenführen...", u"Объ&единить с дневником..."},
    {5208, u"Merge diary", u"Tagebuch zusammenführen", u"Объединить с дневником"},
    {5209, u"The diary was changed on disk and has been loaded again.",
     u"Das Tagebuch wurde auf dem Datenträger geändert und neu geladen.",
     u"Дневник был изменён на диске и загружен заново."},
    {5210, u"Merged with %1.", u"Zusammengeführt mit %1.", u"Объединено с %1."},
    {5211, u"Days with both versions", u"Tage mit beiden Fassungen", u"Дни с обеими версиями"},
    {5212,
     u"These days were changed in both copies and now hold both versions, one after the other. "
     u"Choose a day to go to it.",
     u"Diese Tage wurden in beiden Kopien geändert und enthalten jetzt beide Fassungen nacheinander. "
     u"Wählen Sie einen Tag, um zu ihm zu gehen.",
     u"Эти дни были изменены в обеих копиях и теперь содержат обе версии, одну за другой. "
     u"Выберите день, чтобы перейти к нему."},
    {5213, u"&Go to day", u"&Gehe zu Tag", u"&Перейти к дню"},
    {5214, u"Close", u"Schließen", u"Закрыть"},
    {5215,
     u"This diary may be open on the computer \"%1\" (since %2).\n"
     u"What is saved there and here is merged day by day when the files meet, but it is simpler to close it "
     u"there first.",
     u"Dieses Tagebuch ist möglicherweise auf dem Computer \"%1\" geöffnet (seit %2).\n"
     u"Was dort und hier gespeichert wird, wird Tag für Tag zusammengeführt, wenn die Dateien sich treffen; "
     u"einfacher ist es, das Tagebuch dort zuerst zu schließen.",
     u"Этот дневник, возможно, открыт на компьютере \"%1\" (с %2).\n"
     u"То, что сохранено там и здесь, объединяется по дням, когда файлы встречаются, но проще сначала "
     u"закрыть его там."},
    {5216, u"%1, saved %2", u"%1, gespeichert %2", u"%1, сохранено %2"},
    {5217, u"This is the open diary itself.", u"Das ist das geöffnete Tagebuch selbst.",
     u"Это и есть открытый дневник."},
    {5218, u"The other diary could not be read. Nothing was merged.",
     u"Das andere Tagebuch konnte nicht gelesen werden. Es wurde nichts zusammengeführt.",
     u"Не удалось прочитать другой дневник. Ничего не объединено."},
    {5219, u"the copy on disk", u"der Kopie auf dem Datenträger", u"копии на диске"},
    // Encrypted diaries
    {5300, u"Set pass&word…", u"Pass&wort festlegen…", u"Зад&ать пароль…"},
    {5301, u"C&hange password…", u"Passwort &ändern…", u"&Изменить пароль…"},
    {5302, u"Remo&ve password…", u"Passwort en&tfernen…", u"&Удалить пароль…"},
    {5310, u"Password", u"Passwort", u"Пароль"},
    {5311, u"Enter the password of %1:", u"Geben Sie das Passwort für %1 ein:", u"Введите пароль дневника %1:"},
    {5312, u"&Password:", u"&Passwort:", u"&Пароль:"},
    {5313, u"Wrong password", u"Falsches Passwort", u"Неверный пароль"},
    {5314, u"Set password", u"Passwort festlegen", u"Задать пароль"},
    {5315, u"Change password", u"Passwort ändern", u"Изменить пароль"},
    {5316, u"Remove password", u"Passwort entfernen", u"Удалить пароль"},
    {5317, u"&New password:", u"&Neues Passwort:", u"&Новый пароль:"},
    {5318, u"&Repeat the password:", u"Passwort &wiederholen:", u"&Повторите пароль:"},
    {5319, u"The diary is saved encrypted with this password. Keep it safe: if you lose it, nobody can open "
            u"the diary again, and the password cannot be recovered.",
     u"Das Tagebuch wird mit diesem Passwort verschlüsselt gespeichert. Bewahren Sie es gut auf: Wenn Sie es "
     u"verlieren, kann niemand das Tagebuch mehr öffnen, und das Passwort lässt sich nicht wiederherstellen.",
     u"Дневник сохраняется зашифрованным этим паролем. Храните его надёжно: если вы его потеряете, никто больше "
     u"не сможет открыть дневник, а восстановить пароль невозможно."},
    {5320, u"The two passwords differ.", u"Die beiden Passwörter stimmen nicht überein.", u"Пароли не совпадают."},
    {5321, u"Strength: weak (easy to guess)", u"Stärke: schwach (leicht zu erraten)", u"Надёжность: низкая (легко угадать)"},
    {5322, u"Strength: fair", u"Stärke: mittel", u"Надёжность: средняя"},
    {5323, u"Strength: good", u"Stärke: gut", u"Надёжность: хорошая"},
    {5324, u"Strength: strong", u"Stärke: stark", u"Надёжность: высокая"},
    {5325, u"Enter the current password of %1:", u"Geben Sie das aktuelle Passwort für %1 ein:",
     u"Введите текущий пароль дневника %1:"},
    {5326, u"Enter the password of %1 to remove it. The diary is then saved without encryption: anyone who can "
            u"read the file can read the diary.",
     u"Geben Sie das Passwort für %1 ein, um es zu entfernen. Das Tagebuch wird dann unverschlüsselt gespeichert: "
     u"Wer die Datei lesen kann, kann das Tagebuch lesen.",
     u"Введите пароль дневника %1, чтобы удалить его. После этого дневник сохраняется без шифрования: любой, кто "
     u"может прочитать файл, сможет прочитать дневник."},
    {5330, u"The file is damaged: %1", u"Die Datei ist beschädigt: %1", u"Файл повреждён: %1"},
    {5331, u"its header (the first %1 bytes) is not intact.", u"ihr Dateikopf (die ersten %1 Bytes) ist nicht intakt.",
     u"его заголовок (первые %1 байт) нарушен."},
    {5332, u"block %1 of %2 (bytes %3 to %4) fails its check.",
     u"Block %1 von %2 (Bytes %3 bis %4) besteht die Prüfung nicht.",
     u"блок %1 из %2 (байты с %3 по %4) не прошёл проверку."},
    {5333, u"it ends after %1 of its %2 bytes.", u"sie endet nach %1 ihrer %2 Bytes.",
     u"он обрывается после %1 из %2 байт."},
    {5334, u"it ends after %1 bytes, within its header.", u"sie endet nach %1 Bytes, noch im Dateikopf.",
     u"он обрывается после %1 байт, ещё в заголовке."},
    {5335, u"it has %1 bytes where %2 were written.", u"sie hat %1 Bytes, geschrieben wurden %2.",
     u"в нём %1 байт, а записано было %2."},
    {5336, u"This diary was encrypted by a newer version of the program and cannot be opened.",
     u"Dieses Tagebuch wurde von einer neueren Version des Programms verschlüsselt und kann nicht geöffnet werden.",
     u"Этот дневник зашифрован более новой версией программы и не может быть открыт."},
    {5340, u"The diary is encrypted, but the exported file will not be: anyone who can read it can read what you "
            u"export. Export anyway?",
     u"Das Tagebuch ist verschlüsselt, die exportierte Datei wird es nicht sein: Wer sie lesen kann, kann lesen, was "
     u"Sie exportieren. Trotzdem exportieren?",
     u"Дневник зашифрован, а экспортированный файл не будет: любой, кто сможет его прочитать, прочитает то, что вы "
     u"экспортируете. Всё равно экспортировать?"},
    // View menu: page colours and the ribbon
    {5500, u"Page &colours", u"Seiten&farben", u"&Цвета страницы"},
    {5501, u"&Light", u"&Hell", u"&Светлые"},
    {5502, u"&Dark", u"&Dunkel", u"&Тёмные"},
    {5503, u"&Follow the desktop", u"Wie der De&sktop", u"Как на &рабочем столе"},
    {5504, u"&Ribbon open / close", u"&Menüband ein-/ausblenden", u"&Лента: показать / скрыть"},

    // What a screen reader says of the diary view: "%1" the diary's name, "%2" the day at the caret
    {5510, u"Diary %1, %2", u"Tagebuch %1, %2", u"Дневник %1, %2"},
    {5511, u"Analysis of diary %1, %2", u"Analyse des Tagebuchs %1, %2", u"Анализ дневника %1, %2"},
    {5512, u"%1, read only", u"%1, schreibgeschützt", u"%1, только для чтения"},
    {5513, u"The days of the diary one after the other. Ctrl+Tab moves on to the ribbon, the palette and the find bar.",
     u"Die Tage des Tagebuchs nacheinander. Strg+Tab wechselt zum Menüband, zur Palette und zur Suchleiste.",
     u"Дни дневника один за другим. Ctrl+Tab переходит к ленте, палитре и панели поиска."},

    // What a screen reader says of the other controls
    {5514, u"%1, has a page", u"%1, Seite vorhanden", u"%1, есть страница"},
    {5515, u"Mark text: %1", u"Text markieren: %1", u"Отметить текст: %1"},
    {5516, u"Zoom", u"Zoom", u"Масштаб"},
    {5517, u"Ribbon", u"Menüband", u"Лента"},
    {5518, u"%1, colour %2", u"%1, Farbe %2", u"%1, цвет %2"},
    {5519, u"Position in the diary", u"Position im Tagebuch", u"Позиция в дневнике"},

    // The names of the eight theme colours, in the order of the colour table
    {5520, u"white", u"Weiß", u"белый"},
    {5521, u"grey", u"Grau", u"серый"},
    {5522, u"light blue", u"Hellblau", u"голубой"},
    {5523, u"light turquoise", u"Helltürkis", u"светло-бирюзовый"},
    {5524, u"light red", u"Hellrot", u"светло-красный"},
    {5525, u"light orange", u"Hellorange", u"светло-оранжевый"},
    {5526, u"pink", u"Rosa", u"розовый"},
    {5527, u"ice blue", u"Eisblau", u"бледно-голубой"},

    // Spelling: the View menu's items, the context menu's corrections (mnemonics clear of Cut, Copy and
    // Paste), the languages dialog
    {5600, u"Chec&k Spelling", u"&Rechtschreibung prüfen", u"Проверять о&рфографию"},
    {5601, u"Spelling &Languages…", u"Rechtschreibspr&achen…", u"&Языки проверки…"},
    {5602, u"&Add to Dictionary", u"Zum Wörterbuch &hinzufügen", u"&Добавить в словарь"},
    {5603, u"&Ignore", u"Ig&norieren", u"&Пропустить"},
    {5604, u"(no suggestions)", u"(keine Vorschläge)", u"(нет вариантов)"},
    {5605, u"Spelling Languages", u"Rechtschreibsprachen", u"Языки проверки орфографии"},
    {5606, u"A word counts as right when one of the languages ticked here knows it.",
     u"Ein Wort gilt als richtig, wenn eine der hier angekreuzten Sprachen es kennt.",
     u"Слово считается правильным, если его знает хотя бы один из отмеченных здесь языков."},
    {5607, u"No spelling dictionaries are installed. Install the Hunspell dictionaries of your languages "
           u"(hunspell-en-us, hunspell-de-de, hunspell-ru, …) and start Veldrin again.",
     u"Es sind keine Wörterbücher für die Rechtschreibprüfung installiert. Installieren Sie die Hunspell-Wörterbücher "
     u"Ihrer Sprachen (hunspell-de-de, hunspell-en-us, hunspell-ru, …) und starten Sie Veldrin neu.",
     u"Словари для проверки орфографии не установлены. Установите словари Hunspell для ваших языков "
     u"(hunspell-ru, hunspell-en-us, hunspell-de-de, …) и перезапустите Veldrin."},
    {5608, u"The word could not be added to the personal dictionary: its file cannot be written.",
     u"Das Wort konnte nicht in das persönliche Wörterbuch aufgenommen werden: Seine Datei lässt sich nicht schreiben.",
     u"Не удалось добавить слово в личный словарь: его файл недоступен для записи."},
    {5609, u"%1 (%2)", u"%1 (%2)", u"%1 (%2)"},
    // File > Import: other diaries read and merged into the open one
    {5700, u"&Import...", u"&Importieren...", u"Импор&т..."},
    {5701, u"Import", u"Importieren", u"Импорт"},
    {5702, u"&Format:", u"&Format:", u"&Формат:"},
    {5703, u"F&rom:", u"&Aus:", u"&Откуда:"},
    {5704, u"&Browse...", u"&Durchsuchen...", u"&Обзор..."},
    {5705, u"&Import", u"&Importieren", u"&Импортировать"},
    {5710, u"RedNotebook data folder", u"RedNotebook-Datenordner", u"Папка данных RedNotebook"},
    {5711, u"Lifeograph diary", u"Lifeograph-Tagebuch", u"Дневник Lifeograph"},
    {5712, u"Day One JSON export (Journal.json or its .zip)", u"Day-One-JSON-Export (Journal.json oder seine .zip)",
     u"Экспорт Day One в JSON (Journal.json или его .zip)"},
    {5713, u"Markdown or text files named by date, or a Markdown export",
     u"Nach Datum benannte Markdown- oder Textdateien oder ein Markdown-Export",
     u"Файлы Markdown или текстовые файлы, названные по дате, или экспорт в Markdown"},
    {5714, u"Veldrin diary (*.dry)", u"Veldrin-Tagebuch (*.dry)", u"Дневник Veldrin (*.dry)"},
    {5715, u"RedNotebook", u"RedNotebook", u"RedNotebook"},
    {5716, u"Lifeograph", u"Lifeograph", u"Lifeograph"},
    {5717, u"Day One", u"Day One", u"Day One"},
    {5718, u"Markdown", u"Markdown", u"Markdown"},
    {5719, u"Veldrin", u"Veldrin", u"Veldrin"},
    {5720, u"%1 (%2)", u"%1 (%2)", u"%1 (%2)"},
    {5721, u"Choose the folder or file to import from.", u"Wählen Sie den Ordner oder die Datei, aus der importiert wird.",
     u"Выберите папку или файл, из которых нужно импортировать."},
    {5722, u"Reading %1...", u"%1 wird gelesen...", u"Чтение: %1..."},
    {5723, u"Reading was cancelled. Nothing was imported.", u"Das Lesen wurde abgebrochen. Es wurde nichts importiert.",
     u"Чтение отменено. Ничего не импортировано."},
    {5724, u"Days with text: %1, from %2 to %3.", u"Tage mit Text: %1, vom %2 bis zum %3.", u"Дней с текстом: %1, с %2 по %3."},
    {5725, u"No day with text was found: there is nothing to import.",
     u"Es wurde kein Tag mit Text gefunden: Es gibt nichts zu importieren.",
     u"Не найдено ни одного дня с текстом: импортировать нечего."},
    {5726,
     u"Days that already have text in this diary: %1. Where such a day differs, it keeps both texts: the imported one "
     u"follows a line that names its source. Nothing in this diary is replaced.",
     u"Tage, die in diesem Tagebuch schon Text haben: %1. Wo sich ein solcher Tag unterscheidet, behält er beide Texte: "
     u"Der importierte folgt nach einer Zeile, die seine Herkunft nennt. Nichts in diesem Tagebuch wird ersetzt.",
     u"Дней, у которых в этом дневнике уже есть текст: %1. Если такой день отличается, в нём сохраняются оба текста: "
     u"импортированный идёт после строки с указанием источника. Ничего в этом дневнике не заменяется."},
    {5727, u"None of these days has text in this diary yet.", u"Keiner dieser Tage hat in diesem Tagebuch schon Text.",
     u"Ни у одного из этих дней в этом дневнике ещё нет текста."},
    {5728, u"Entries without a date, put on the day they were written: %1.",
     u"Einträge ohne Datum, auf den Tag gelegt, an dem sie geschrieben wurden: %1.",
     u"Записи без даты, помещённые в день, когда они были написаны: %1."},
    {5729, u"Entries in Lifeograph's trash, left out: %1.", u"Einträge im Papierkorb von Lifeograph, ausgelassen: %1.",
     u"Записи из корзины Lifeograph, пропущенные: %1."},
    {5730, u"Imported from %1. Days brought in: %2; days that now hold both texts: %3. Save the diary to keep them.",
     u"Aus %1 importiert. Übernommene Tage: %2; Tage, die jetzt beide Texte enthalten: %3. Speichern Sie das Tagebuch, "
     u"um sie zu behalten.",
     u"Импорт из %1. Перенесено дней: %2; дней, в которых теперь оба текста: %3. Сохраните дневник, чтобы сохранить их."},
    {5731, u"Everything in %1 is already in this diary: nothing was changed.",
     u"Alles aus %1 steht schon in diesem Tagebuch: Es wurde nichts geändert.",
     u"Всё из %1 уже есть в этом дневнике: ничего не изменено."},
    {5732, u"Nothing can be imported from here:\n%1", u"Von hier kann nichts importiert werden:\n%1",
     u"Отсюда ничего нельзя импортировать:\n%1"},

    // Why a source cannot be imported
    {5740, u"%1, line %2: %3", u"%1, Zeile %2: %3", u"%1, строка %2: %3"},
    {5741, u"%1: %2", u"%1: %2", u"%1: %2"},
    {5742, u"it cannot be read", u"es kann nicht gelesen werden", u"не удаётся прочитать"},
    {5743, u"it does not exist", u"es existiert nicht", u"не существует"},
    {5744, u"permission to read it is denied", u"das Lesen ist nicht erlaubt", u"нет прав на чтение"},
    {5745, u"the file is larger than 1 GB, more than any diary holds",
     u"die Datei ist größer als 1 GB, mehr als ein Tagebuch enthält",
     u"файл больше 1 ГБ — больше, чем вмещает любой дневник"},
    {5746, u"the text is not valid UTF-8", u"der Text ist kein gültiges UTF-8", u"текст не является корректным UTF-8"},
    {5747, u"the date %1 does not exist", u"das Datum %1 gibt es nicht", u"даты %1 не существует"},
    {5748, u"this is not a RedNotebook month file", u"das ist keine Monatsdatei von RedNotebook",
     u"это не файл месяца RedNotebook"},
    {5749, u"this folder holds no RedNotebook month files (YYYY-MM.txt)",
     u"dieser Ordner enthält keine Monatsdateien von RedNotebook (JJJJ-MM.txt)",
     u"в этой папке нет файлов месяцев RedNotebook (ГГГГ-ММ.txt)"},
    {5750, u"this is not a Lifeograph diary", u"das ist kein Lifeograph-Tagebuch", u"это не дневник Lifeograph"},
    {5751,
     u"this Lifeograph diary is encrypted: remove its password in Lifeograph (or save an unencrypted copy there) and "
     u"import that",
     u"dieses Lifeograph-Tagebuch ist verschlüsselt: Entfernen Sie in Lifeograph sein Passwort (oder speichern Sie dort "
     u"eine unverschlüsselte Kopie) und importieren Sie diese",
     u"этот дневник Lifeograph зашифрован: удалите в Lifeograph его пароль (или сохраните там незашифрованную копию) и "
     u"импортируйте её"},
    {5752, u"Lifeograph's file version %1 cannot be read; version 2000, which Lifeograph 2 writes, can",
     u"die Dateiversion %1 von Lifeograph kann nicht gelesen werden, wohl aber Version 2000, die Lifeograph 2 schreibt",
     u"версию файла Lifeograph %1 прочитать нельзя; читается версия 2000, которую записывает Lifeograph 2"},
    {5753, u"Lifeograph writes no such line", u"eine solche Zeile schreibt Lifeograph nicht",
     u"Lifeograph не записывает такую строку"},
    {5754, u"this is not a Day One JSON export", u"das ist kein JSON-Export von Day One", u"это не экспорт Day One в JSON"},
    {5755, u"this is not a zip file, or it is damaged", u"das ist keine Zip-Datei, oder sie ist beschädigt",
     u"это не zip-файл, или он повреждён"},
    {5756, u"this zip file holds no Day One journal (.json)", u"diese Zip-Datei enthält kein Day-One-Journal (.json)",
     u"в этом zip-файле нет журнала Day One (.json)"},
    {5757, u"the entry's time \"%1\" cannot be read", u"die Zeit \"%1\" des Eintrags kann nicht gelesen werden",
     u"время записи «%1» не удаётся прочитать"},
    {5758, u"this folder holds no files named by date (YYYY-MM-DD.md, YYYY/MM/DD.txt)",
     u"dieser Ordner enthält keine nach Datum benannten Dateien (JJJJ-MM-TT.md, JJJJ/MM/TT.txt)",
     u"в этой папке нет файлов, названных по дате (ГГГГ-ММ-ДД.md, ГГГГ/ММ/ДД.txt)"},
    {5759, u"no heading names a day: this is no diary exported as Markdown",
     u"keine Überschrift nennt einen Tag: Das ist kein als Markdown exportiertes Tagebuch",
     u"ни один заголовок не называет день: это не дневник, экспортированный в Markdown"},
    {5760, u"text before the first day's heading", u"Text vor der Überschrift des ersten Tages",
     u"текст перед заголовком первого дня"},
    {5761, u"this heading is not a date after the day before it",
     u"diese Überschrift ist kein Datum nach dem Tag davor",
     u"этот заголовок — не дата, следующая за предыдущим днём"},
    {5762, u"this is not a Veldrin diary, or it cannot be read without its password",
     u"das ist kein Veldrin-Tagebuch, oder es kann ohne sein Passwort nicht gelesen werden",
     u"это не дневник Veldrin, или его нельзя прочитать без пароля"},
    {5763, u"the folder cannot be read", u"der Ordner kann nicht gelesen werden", u"папку не удаётся прочитать"},
    {5764, u"the YAML is damaged (%1)", u"das YAML ist beschädigt (%1)", u"YAML повреждён (%1)"},
    {5765, u"the JSON is damaged (%1)", u"das JSON ist beschädigt (%1)", u"JSON повреждён (%1)"},
    {5766, u"this is not a folder", u"das ist kein Ordner", u"это не папка"},
    {5767, u"this is a folder, not a file", u"das ist ein Ordner, keine Datei", u"это папка, а не файл"},
    {5768, u"entry %1 has no date", u"Eintrag %1 hat kein Datum", u"у записи %1 нет даты"},
    {5769, u"this diary is protected by a password: open it, remove its password (File > Remove password) and import it then",
     u"dieses Tagebuch ist mit einem Passwort geschützt: Öffnen Sie es, entfernen Sie sein Passwort (Datei > Passwort "
     u"entfernen) und importieren Sie es dann",
     u"этот дневник защищён паролем: откройте его, удалите пароль (Файл > Удалить пароль) и затем импортируйте его"},

    // The import dialog's file dialogs
    {5770, u"Choose the folder to import", u"Ordner zum Importieren wählen", u"Выберите папку для импорта"},
    {5771, u"Choose the file to import", u"Datei zum Importieren wählen", u"Выберите файл для импорта"},
    {5772, u"Lifeograph diaries (*.diary)", u"Lifeograph-Tagebücher (*.diary)", u"Дневники Lifeograph (*.diary)"},
    {5773, u"Day One exports (*.json *.zip)", u"Day-One-Exporte (*.json *.zip)", u"Экспорт Day One (*.json *.zip)"},
    {5774, u"Markdown and text files (*.md *.markdown *.txt)", u"Markdown- und Textdateien (*.md *.markdown *.txt)",
     u"Файлы Markdown и текстовые файлы (*.md *.markdown *.txt)"},
    {5775, u"All files (*)", u"Alle Dateien (*)", u"Все файлы (*)"},
    {5776, u"A &file...", u"Eine &Datei...", u"&Файл..."},
    {5777, u"A f&older...", u"Einen &Ordner...", u"&Папку..."},
    // Statistics, the year heat map, this day in past years, the list of every match
    {5800, u"&Statistics...", u"&Statistik...",
     u"&Статистика..."},
    {5801, u"This &Day in Past Years", u"Dieser &Tag in früheren Jahren",
     u"Этот &день в прошлые годы"},
    {5802, u"Statistics", u"Statistik",
     u"Статистика"},
    {5803, u"Days written", u"Geschriebene Tage",
     u"Дней с записями"},
    {5804, u"Words", u"Wörter",
     u"Слова"},
    {5805, u"Characters", u"Zeichen",
     u"Символы"},
    {5806, u"Average per day written", u"Durchschnitt je geschriebenem Tag",
     u"В среднем за день с записью"},
    {5807, u"%1 words, %2 characters", u"%1 Wörter, %2 Zeichen",
     u"слов: %1, символов: %2"},
    {5808, u"Longest writing streak", u"Längste Schreibserie",
     u"Самая длинная серия"},
    {5809, u"Current writing streak", u"Aktuelle Schreibserie",
     u"Текущая серия"},
    {5810, u"%1 days (%2 to %3)", u"%1 Tage (%2 bis %3)",
     u"дней: %1 (с %2 по %3)"},
    {5811, u"none", u"keine",
     u"нет"},
    {5812, u"Year and month", u"Jahr und Monat",
     u"Год и месяц"},
    {5813, u"Days", u"Tage",
     u"Дни"},
    {5814, u"Theme", u"Thema",
     u"Тема"},
    {5815, u"Marked characters", u"Markierte Zeichen",
     u"Отмечено символов"},
    {5816, u"Days marked", u"Tage mit Markierung",
     u"Дней с отметками"},
    {5817, u"&Heat map", u"&Heatmap",
     u"&Тепловая карта"},
    {5818, u"&Years and months", u"&Jahre und Monate",
     u"&Годы и месяцы"},
    {5819, u"&Themes", u"&Themen",
     u"Т&емы"},
    {5820, u"&Shade by:", u"&Färben nach:",
     u"&Окраска по:"},
    {5821, u"Words written", u"Geschriebene Wörter",
     u"Написанные слова"},
    {5822, u"%1: %2 words", u"%1: %2 Wörter",
     u"%1: слов — %2"},
    {5823, u"%1: %2 characters marked “%3”", u"%1: %2 Zeichen als „%3“ markiert",
     u"%1: символов с темой «%3» — %2"},
    {5824, u"%1: no page", u"%1: keine Seite",
     u"%1: нет страницы"},
    {5825, u"&Copy", u"&Kopieren",
     u"&Копировать"},
    {5826, u"Close", u"Schließen",
     u"Закрыть"},
    {5827, u"Counting...", u"Wird gezählt...",
     u"Подсчёт..."},
    {5828, u"This Day in Past Years", u"Dieser Tag in früheren Jahren",
     u"Этот день в прошлые годы"},
    {5829, u"No earlier year has a page for this day.", u"Kein früheres Jahr hat eine Seite für diesen Tag.",
     u"Ни в одном из прошлых лет нет страницы за этот день."},
    {5830, u"&List all", u"Alle auf&listen",
     u"Показать вс&е"},
    {5831, u"List every match with its date", u"Alle Treffer mit Datum auflisten",
     u"Показать все совпадения с датами"},
    {5832, u"Matches: %1", u"Treffer: %1",
     u"Совпадений: %1"},
    {5833, u"Matches", u"Treffer",
     u"Совпадения"},
    {5834, u"Less", u"Weniger",
     u"Меньше"},
    {5835, u"More", u"Mehr",
     u"Больше"},
    {5836, u"Days in past years", u"Tage in früheren Jahren",
     u"Дни прошлых лет"},
    {5838, u"Heat map of the days", u"Heatmap der Tage",
     u"Тепловая карта дней"},
    {5839, u"Totals", u"Summen",
     u"Итоги"},
    {5840, u"Close pane", u"Bereich schließen",
     u"Закрыть панель"},
};

// Merged additions land where the merge puts them: an id out of order would silently vanish from look-ups.
constexpr bool IdsAscend() {
    // Starts at 1 because each entry is compared with the one before it. Comparing neighbours is
    // enough: if every id is greater than its predecessor, it is greater than all earlier ones
    // too, so no pair further apart needs a look.
    for (std::size_t i = 1; i < std::size(kEntries); ++i) {
        // Equal ids are refused as well as falling ones, because a binary search for a duplicated
        // id would settle on one of the two entries and leave the other's text unreachable. For
        // example, 5836 followed by 5838 passes, since gaps do no harm; 5836 followed by 5836, or
        // 5838 followed by 5836, ends the check with false.
        if (kEntries[i - 1].id >= kEntries[i].id) return false;
    }
    // Reached only when no neighbouring pair was refused, which means that the whole table is
    // strictly ascending.
    return true;
}
// Evaluated while compiling, which is possible because both the table and the check are constexpr;
// it costs nothing at run time. A new entry must go where its id belongs, even if its topic fits
// better elsewhere: an id 5837 would have to stand between 5836 and 5838. Only the ids are
// compared. Whether the three texts of an entry use the same placeholders, keep the same shortcut
// after the tab, or have mnemonics that do not clash within a menu is not covered, and has to be
// checked by hand when a text is changed.
static_assert(IdsAscend(), "string ids must be unique and ascending");

}  // namespace

// The way to the table from other source files, since kEntries itself sits in an unnamed
// namespace. The span copies nothing: it points at the array, which has static storage, so the
// view and the entries in it stay valid for as long as the program runs. Its length is taken from
// the array, so an added entry needs no count to be updated. The entries come in ascending order
// of id, as checked above, and a caller can run a binary search on them without sorting first. The
// table is a compile-time constant, so it can be read even while other static objects are still
// being initialised.
std::span<const StringEntry> StringTable() { return kEntries; }

}  // namespace veldrin
