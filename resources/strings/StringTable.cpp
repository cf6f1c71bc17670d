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
    // Spelling: the View menu's items, the context menu's corrections (mnemonics clear of Cut, Copy and
    // Paste), the languages dialog
    {5600, u"Check &Spelling", u"&Rechtschreibung prüfen", u"Проверять о&рфографию"},
    {5601, u"Spelling &Languages…", u"Rechtschreib&sprachen…", u"&Языки проверки…"},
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
};

}  // namespace

std::span<const StringEntry> StringTable() { return kEntries; }

}  // namespace veldrin
