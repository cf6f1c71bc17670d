// The diary view as Qt's accessibility sees it, in the real widget: its role, name and states, the text
// with its headers, text by character, word, sentence, line and paragraph, character rectangles, the
// caret and the selection both ways, editing through the interface, and the events of real typing: a
// copy of the text kept only from the events always equals the text.
#include "ViewTestHost.h"
#include "editing/DiaryEditor.h"
#include "view/CDiaryDatePicker.h"
#include "view/ViewAccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QTableView>

#include <map>

namespace veldrin::test {
namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int position = -1;
    QString text;
};

std::vector<Heard>& Events() {
    static std::vector<Heard> events;
    return events;
}

void Record(QAccessibleEvent* event) {
    Heard heard{event->type(), event->object(), -1, QString()};
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        heard.position = inserted->changePosition();
        heard.text = inserted->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        heard.position = removed->changePosition();
        heard.text = removed->textRemoved();
        break;
    }
    case QAccessible::TextCaretMoved: heard.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(); break;
    case QAccessible::Focus: heard.position = event->child(); break;
    default: break;
    }
    Events().push_back(heard);
}

class ViewAccessibility : public DiaryViewFixture {
protected:
    void SetUp() override {
        QAccessible::installUpdateHandler(Record);
        Events().clear();
    }
    void TearDown() override {
        host.reset();
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    void OpenDiary(bool readOnly = false) {
        Open({DayOf(2026, 3, 1, {"Hello brave world. Second sentence here.", "Next paragraph"}),
              DayOf(2026, 3, 2, {"e\xCC\x81t\xC3\xA9 \xF0\x9F\x98\x80 fin"})},
             readOnly);
        QAccessible::setActive(true);  // as a bridge does when a screen reader starts
        Interface();  // Qt makes the interface when first asked, as a screen reader would
        View().Refresh();
        host->Settle();
        shadow = Text()->text(0, Text()->characterCount());
        Events().clear();
    }

    QAccessibleInterface* Interface() { return QAccessible::queryAccessibleInterface(&View()); }
    QAccessibleTextInterface* Text() { return Interface()->textInterface(); }
    QString All() { return Text()->text(0, Text()->characterCount()); }
    int OffsetOf(const QString& piece, int from = 0) { return static_cast<int>(All().indexOf(piece, from)); }
    QString Header(int day) { return QString::fromStdU16String(View().Accessibility().Text().HeaderOf(day)); }

    // Applies the text events heard so far to the copy a screen reader keeps, which must equal the text.
    void ExpectTheCopyFollowsTheEvents() {
        for (const Heard& heard : Events()) {
            if (heard.type == QAccessible::TextRemoved) {
                ASSERT_EQ(shadow.mid(heard.position, heard.text.size()), heard.text);
                shadow.remove(heard.position, heard.text.size());
            } else if (heard.type == QAccessible::TextInserted) {
                shadow.insert(heard.position, heard.text);
            }
        }
        Events().clear();
        EXPECT_EQ(shadow, All());
    }

    std::vector<Heard> HeardOf(QAccessible::Event type) {
        std::vector<Heard> found;
        for (const Heard& heard : Events())
            if (heard.type == type) found.push_back(heard);
        return found;
    }

    QString shadow;
};

TEST_F(ViewAccessibility, IsAnEditableMultiLineTextNamedAfterTheDiaryAndTheCaretsDay) {
    OpenDiary();
    QAccessibleInterface* view = Interface();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::EditableText);
    EXPECT_NE(view->editableTextInterface(), nullptr);
    EXPECT_TRUE(view->state().editable);
    EXPECT_TRUE(view->state().multiLine);
    EXPECT_FALSE(view->state().readOnly);
    EXPECT_TRUE(view->state().focused);
    PutCaret({1, 0, 0});
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Diary New Diary, ") + Header(1).trimmed());
    EXPECT_FALSE(view->text(QAccessible::Description).isEmpty());
    host->Model().SetFileName(u"/home/anna/diaries/2026.dry");
    PutCaret({0, 0, 0});
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Diary 2026.dry, ") + Header(0).trimmed());
    EXPECT_EQ(HeardOf(QAccessible::NameChanged).size(), 2u);
}

TEST_F(ViewAccessibility, AReadOnlyDiaryAndTheAnalysisSayTheyAreReadOnly) {
    OpenDiary(true);
    QAccessibleInterface* view = Interface();
    EXPECT_TRUE(view->state().readOnly);
    EXPECT_FALSE(view->state().editable);
    EXPECT_EQ(view->editableTextInterface(), nullptr);
    EXPECT_TRUE(view->text(QAccessible::Name).endsWith(QStringLiteral(", read only")));
    View().SetAnalysisShown(true);
    EXPECT_TRUE(view->text(QAccessible::Name).startsWith(QStringLiteral("Analysis of diary New Diary, ")));
    EXPECT_TRUE(view->text(QAccessible::Name).endsWith(QStringLiteral(", read only")));
    // Through the interface nothing changes a read-only diary.
    const QString before = All();
    View().ReplaceRange(OffsetOf("Hello"), OffsetOf("Hello") + 5, u"Bye");
    EXPECT_EQ(All(), before);
}

TEST_F(ViewAccessibility, ReadsTheWholeDiaryWithItsHeaders) {
    OpenDiary();
    const QString expected = Header(0) + "\nHello brave world. Second sentence here.\nNext paragraph\n" + Header(1) +
                             QString::fromUtf8("\ne\xCC\x81t\xC3\xA9 \xF0\x9F\x98\x80 fin\n");
    EXPECT_EQ(All(), expected);
    EXPECT_EQ(Text()->characterCount(), expected.size());
    EXPECT_EQ(Text()->text(OffsetOf("brave"), OffsetOf("brave") + 5), QStringLiteral("brave"));
}

TEST_F(ViewAccessibility, GivesTextByCharacterWordSentenceLineAndParagraph) {
    OpenDiary();
    struct Case {
        const char* at;
        int delta;
        QAccessible::TextBoundaryType type;
        const char* expected;
    };
    const Case cases[] = {
        {"brave", 2, QAccessible::WordBoundary, "brave"},
        {"brave", 0, QAccessible::CharBoundary, "b"},
        {"Second", 3, QAccessible::SentenceBoundary, "Second sentence here.\n"},
        {"Hello", 1, QAccessible::SentenceBoundary, "Hello brave world. "},
        {"Next", 2, QAccessible::ParagraphBoundary, "Next paragraph\n"},
        {"Next", 2, QAccessible::LineBoundary, "Next paragraph\n"},
        {"e\xCC\x81", 0, QAccessible::CharBoundary, "e\xCC\x81"},         // a letter with its accent
        {"\xF0\x9F\x98\x80", 0, QAccessible::CharBoundary, "\xF0\x9F\x98\x80"},  // one emoji, two units
        {"\xC3\xA9 ", 0, QAccessible::WordBoundary, "e\xCC\x81t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        int start = -1;
        int end = -1;
        const int offset = OffsetOf(QString::fromUtf8(c.at)) + c.delta;
        const QString found = Text()->textAtOffset(offset, c.type, &start, &end);
        EXPECT_EQ(found, QString::fromUtf8(c.expected));
        EXPECT_EQ(Text()->text(start, end), found);
        EXPECT_LE(start, offset);
        EXPECT_GT(end, offset);
    }
    int start = -1;
    int end = -1;
    const int brave = OffsetOf("brave");
    EXPECT_EQ(Text()->textBeforeOffset(brave, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
    EXPECT_EQ(Text()->textAfterOffset(brave, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
    EXPECT_EQ(Text()->textAfterOffset(end, QAccessible::WordBoundary, &start, &end), QStringLiteral("."));
    EXPECT_EQ(Text()->textBeforeOffset(start, QAccessible::WordBoundary, &start, &end), QStringLiteral("world"));
    // The header is a line and a paragraph of its own, before the day's first line.
    EXPECT_EQ(Text()->textBeforeOffset(OffsetOf("Hello"), QAccessible::LineBoundary, &start, &end), Header(0) + "\n");
    EXPECT_EQ(start, 0);
    // At the end: no character, the last line.
    const int count = Text()->characterCount();
    EXPECT_EQ(Text()->textAtOffset(count, QAccessible::CharBoundary, &start, &end), QString());
    EXPECT_EQ(Text()->textAtOffset(count, QAccessible::LineBoundary, &start, &end),
              QString::fromUtf8("e\xCC\x81t\xC3\xA9 \xF0\x9F\x98\x80 fin\n"));
    EXPECT_EQ(Text()->textAfterOffset(count - 1, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(Text()->textAtOffset(3, QAccessible::NoBoundary, &start, &end), All());
}

// A character's rectangle holds the point that finds that character again, headers included.
TEST_F(ViewAccessibility, CharacterRectanglesAndThePointOfACharacterRoundTrip) {
    OpenDiary();
    for (const int offset : {0, 3, OffsetOf("Hello"), OffsetOf("brave") + 2, OffsetOf("Next"), OffsetOf("fin") + 2}) {
        const QRect rect = Text()->characterRect(offset);
        ASSERT_FALSE(rect.isEmpty()) << offset;
        EXPECT_TRUE(View().rect().contains(View().mapFromGlobal(rect.center()))) << offset;
        EXPECT_EQ(Text()->offsetAtPoint(rect.center()), offset) << offset;
    }
    EXPECT_EQ(Text()->offsetAtPoint(View().mapToGlobal(QPoint(View().width() / 2, View().height() - 3))), -1);
    EXPECT_TRUE(Text()->characterRect(Text()->characterCount()).isEmpty());
    // Characters left or right of each other have rectangles side by side.
    const QRect h = Text()->characterRect(OffsetOf("Hello"));
    const QRect e = Text()->characterRect(OffsetOf("Hello") + 1);
    EXPECT_EQ(h.right() + 1, e.left());
    EXPECT_EQ(h.top(), e.top());
}

TEST_F(ViewAccessibility, SetsAndReadsTheViewsOwnCaretAndSelection) {
    OpenDiary();
    const int brave = OffsetOf("brave");
    Text()->setCursorPosition(brave);
    host->Settle();
    EXPECT_EQ(Caret(), (EditorPosition{0, 0, 6}));
    EXPECT_EQ(Text()->cursorPosition(), brave);
    ASSERT_EQ(HeardOf(QAccessible::TextCaretMoved).size(), 1u);
    EXPECT_EQ(HeardOf(QAccessible::TextCaretMoved).front().position, brave);
    // A caret put into a header stands at its day's first character.
    Text()->setCursorPosition(2);
    EXPECT_EQ(Caret(), (EditorPosition{0, 0, 0}));

    Text()->setSelection(0, brave, brave + 5);
    EXPECT_EQ(Text()->selectionCount(), 1);
    int start = -1;
    int end = -1;
    Text()->selection(0, &start, &end);
    EXPECT_EQ(start, brave);
    EXPECT_EQ(end, brave + 5);
    EXPECT_EQ(View().Editor().GetSelectedText(), u"brave");
    EXPECT_FALSE(HeardOf(QAccessible::TextSelectionChanged).empty());
    Text()->removeSelection(0);
    EXPECT_EQ(Text()->selectionCount(), 0);

    // The view's own Shift+Right is heard as a selection.
    Events().clear();
    QTest::keyClick(&View(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(HeardOf(QAccessible::TextSelectionChanged).empty());
    Text()->selection(0, &start, &end);
    EXPECT_EQ(end - start, 1);
}

// Every change a user makes is heard, and nothing else: a copy of the text kept only from the events
// stays equal to the text.
TEST_F(ViewAccessibility, EveryEditIsHeardAsWhatItRemovedAndInserted) {
    OpenDiary();
    PutCaret({0, 0, 5});
    QTest::keyClicks(&View(), "ab");
    ASSERT_EQ(HeardOf(QAccessible::TextInserted).size(), 2u);
    EXPECT_EQ(HeardOf(QAccessible::TextInserted)[0].text, QStringLiteral("a"));
    EXPECT_EQ(HeardOf(QAccessible::TextInserted)[0].position, OffsetOf("Hello") + 5);
    ExpectTheCopyFollowsTheEvents();
    QTest::keyClick(&View(), Qt::Key_Return);
    QTest::keyClick(&View(), Qt::Key_Backspace);
    QTest::keyClick(&View(), Qt::Key_Backspace);
    QTest::keyClick(&View(), Qt::Key_Delete);
    ExpectTheCopyFollowsTheEvents();
    // Across days: a selection from the first day into the second, typed over.
    View().SelectRange({0, 0, 2}, {1, 0, 3});
    QTest::keyClicks(&View(), "Z");
    ExpectTheCopyFollowsTheEvents();
    // Cut and paste.
    View().SelectRange({0, 0, 0}, {0, 0, 3});
    View().Cut();
    ExpectTheCopyFollowsTheEvents();
    View().Paste();
    ExpectTheCopyFollowsTheEvents();
    // A day opened by going to its date comes with its header.
    View().GoToDate(MakeDayDate(2026, 2, 14));
    host->Settle();
    ExpectTheCopyFollowsTheEvents();
    View().GoToDate(MakeDayDate(2026, 4, 1));
    ExpectTheCopyFollowsTheEvents();
    // Moving the caret changes no text.
    QTest::keyClick(&View(), Qt::Key_Up);
    EXPECT_TRUE(HeardOf(QAccessible::TextInserted).empty());
    EXPECT_TRUE(HeardOf(QAccessible::TextRemoved).empty());
    EXPECT_FALSE(HeardOf(QAccessible::TextCaretMoved).empty());
}

TEST_F(ViewAccessibility, EditsThroughTheInterfaceChangeTheDiary) {
    OpenDiary();
    QAccessibleEditableTextInterface* editable = Interface()->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const int brave = OffsetOf("brave");
    editable->replaceText(brave, brave + 5, QStringLiteral("bold"));
    EXPECT_EQ(host->TextOf(0, 0).substr(0, 16), "Hello bold world");
    ExpectTheCopyFollowsTheEvents();
    editable->deleteText(OffsetOf(" world"), OffsetOf(" world") + 6);
    editable->insertText(OffsetOf("Next"), QStringLiteral("The "));
    ExpectTheCopyFollowsTheEvents();
    EXPECT_TRUE(All().contains(QStringLiteral("Hello bold. Second")));
    EXPECT_TRUE(All().contains(QStringLiteral("\nThe Next paragraph\n")));
    // Into a header: at its day's first character; a line break makes a paragraph.
    editable->insertText(1, QStringLiteral("Start\n"));
    EXPECT_EQ(host->TextOf(0, 0), "Start\r");
    ExpectTheCopyFollowsTheEvents();
    EXPECT_TRUE(host->Model().modified);
    EXPECT_EQ(host->Model().InvariantViolation(), "");
}

}  // namespace
}  // namespace veldrin::test

namespace veldrin::test {
namespace {

// The calendars: every day cell is its date, and says when the diary has a page for it.
TEST_F(ViewAccessibility, CalendarDaysSayTheirDateAndWhetherTheyHaveAPage) {
    Open({DayOf(2026, 3, 3, {"a"}), DayOf(2026, 3, 31, {"b"}), DayOf(2026, 4, 1, {"c"})});
    QAccessible::setActive(true);
    CDiaryDatePicker& calendar = View().Calendar();
    calendar.setSelectedDate(QDate(2026, 3, 10));
    calendar.setCurrentPage(2026, 3);
    calendar.PlaceAt(10, 10);
    calendar.Toggle(host->context);
    host->Settle();
    auto* grid = calendar.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Calendar"));
    ASSERT_NE(table->tableInterface(), nullptr);
    const QLocale locale = calendar.locale();
    std::map<QString, QAccessibleInterface*> cells;
    for (int i = 0; i < table->childCount(); ++i) cells[table->child(i)->text(QAccessible::Name)] = table->child(i);
    const QString third = locale.toString(QDate(2026, 3, 3), QLocale::LongFormat);
    const QString fourth = locale.toString(QDate(2026, 3, 4), QLocale::LongFormat);
    const QString april = locale.toString(QDate(2026, 4, 1), QLocale::LongFormat);
    const QString february = locale.toString(QDate(2026, 2, 28), QLocale::LongFormat);
    EXPECT_TRUE(cells.count(third + QStringLiteral(", has a page"))) << third.toStdString();
    EXPECT_TRUE(cells.count(fourth));
    EXPECT_TRUE(cells.count(april + QStringLiteral(", has a page")));  // the next month's days in the last rows
    EXPECT_TRUE(cells.count(february));                                // the month before in the first row
    QAccessibleInterface* tenth = cells[locale.toString(QDate(2026, 3, 10), QLocale::LongFormat)];
    ASSERT_NE(tenth, nullptr);
    EXPECT_TRUE(tenth->state().selected);
    EXPECT_EQ(tenth->role(), QAccessible::Cell);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->viewport()->mapFromGlobal(tenth->rect().center())));
    EXPECT_EQ(table->childAt(tenth->rect().center().x(), tenth->rect().center().y()), tenth);

    // Moving through the days with the keys is heard as each day taking the focus, by its name.
    grid->setFocus();
    Events().clear();
    QTest::keyClick(grid, Qt::Key_Right);
    QString focusedName;
    for (const Heard& heard : Events()) {
        if (heard.type != QAccessible::Focus || heard.object != grid) continue;
        focusedName = QAccessible::queryAccessibleInterface(grid)->child(heard.position)->text(QAccessible::Name);
    }
    EXPECT_EQ(focusedName, locale.toString(QDate(2026, 3, 11), QLocale::LongFormat));
}

}  // namespace
}  // namespace veldrin::test
