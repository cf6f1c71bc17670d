// Rows as a load makes them: UTF-8 and theme runs in a shared block until the row is shown or edited.
// A packed row answers like the same row in UTF-16, every edit gives the same result, passes over the
// whole diary read it without unpacking, and a row outlives the packer and its neighbours.
#include "ModelTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace veldrin::test {
namespace {

// A text with its themes. Each run is a pair of start and theme id, the start counted in UTF-16
// units, not bytes; a run reaches to the start of the next one or to the end of the text.
struct RowText {
    std::string utf8;
    std::vector<ThemeRuns::Run> runs;
};

// Packs the row; length counts UTF-16 units.
DiaryRow Packed(RowPacker& packer, const RowText& row) {
    // The packer needs the length in UTF-16 units beside the bytes. The two differ beyond ASCII:
    // the row with the character of two units has 7 bytes but 5 units.
    const auto length = static_cast<int>(Utf8ToUtf16(row.utf8).size());
    return packer.Pack(row.utf8, length, row.runs);
}

// The same row built in UTF-16.
DiaryRow Wide(const RowText& row) {
    const std::u16string text = Utf8ToUtf16(row.utf8);
    return DiaryRow(text, ThemeRuns::FromRuns(row.runs, static_cast<int>(text.size())));
}

// Writes the runs as "start-end:theme ", with the end exclusive, so that two rows can be compared
// as strings whether they are packed or not.
std::string Runs(const DiaryRow& row) {
    std::string runs;
    row.ForEachRun([&](int start, int end, int theme) {
        runs += std::to_string(start) + "-" + std::to_string(end) + ":" + std::to_string(theme) + " ";
    });
    return runs;
}

// Later tests pick the first two rows by index and expect their exact text and runs, so new rows
// belong at the end. In the row with runs to mend, the last run starts at 13, where its 13 units
// end, and so covers nothing.
const RowText kRows[] = {
    {"plain text\r", {{0, 0}}},
    {"Grüße, Привет\r", {{0, 1}, {2, 3}, {7, 0}, {9, 4}}},
    {"x\xF0\x9F\x98\x80y\r", {{0, 0}, {1, 2}, {3, 0}}},  // a character beyond the first plane: two units
    {"no paragraph end", {{0, 2}}},
    {"runs to mend\r", {{0, 1}, {0, 2}, {4, 2}, {4, 3}, {8, 3}, {13, 5}}},  // empty runs, repeated themes
    {"ids out of the ordinary\r", {{0, -7}, {3, 1000000}, {6, 0}}},
    {"", {}},
};

// The order of the checks matters: Text unpacks the row, so everything that is to be answered from
// the packed form has to be asked before it.
TEST(PackedRow, AnswersLikeTheRowInUtf16) {
    RowPacker packer;
    for (const RowText& c : kRows) {
        const DiaryRow packed = Packed(packer, c);
        const DiaryRow wide = Wide(c);
        EXPECT_TRUE(packed.IsPacked()) << c.utf8;
        EXPECT_EQ(packed.TextLength(), wide.TextLength()) << c.utf8;
        EXPECT_EQ(packed.EndsParagraph(), wide.EndsParagraph()) << c.utf8;
        EXPECT_EQ(packed.GetLength(), wide.GetLength()) << c.utf8;
        EXPECT_EQ(packed.GetDisplayText(), wide.GetDisplayText()) << c.utf8;
        EXPECT_EQ(Runs(packed), Runs(wide)) << c.utf8;
        EXPECT_EQ(std::string(packed.PackedUtf8()), c.utf8);
        for (int i = 0; i < wide.TextLength(); ++i) {
            EXPECT_EQ(packed.KeyIdAt(i), wide.KeyIdAt(i)) << c.utf8 << " at " << i;
            EXPECT_EQ(packed.GetRunLength(i), wide.GetRunLength(i)) << c.utf8 << " at " << i;
        }
        EXPECT_EQ(packed.Extents(), wide.Extents()) << c.utf8;
        std::u16string scratch;
        EXPECT_EQ(packed.PeekText(scratch), wide.Text()) << c.utf8;
        // This covers more than the peek: the lengths, the display text, the runs, the theme
        // lookups and the extents above have all been read by now, and none of them may unpack the
        // row.
        EXPECT_TRUE(packed.IsPacked()) << "peeking leaves the row packed";
        EXPECT_EQ(packed.Text(), wide.Text()) << c.utf8;
        EXPECT_FALSE(packed.IsPacked()) << "the text unpacks the row";
        EXPECT_EQ(packed.KeyIds(), wide.KeyIds()) << c.utf8;
        // Unpacking must leave runs that fit the length of the text, also for the rows whose runs
        // came in empty or repeated.
        EXPECT_TRUE(packed.KeyIdRuns().IsValid(packed.TextLength())) << c.utf8;
    }
}

TEST(PackedRow, EditsGiveWhatTheyGiveInUtf16) {
    using Edit = std::function<void(DiaryRow&)>;
    // The appended row is in UTF-16, so appending it to a packed row joins the two forms.
    const DiaryRow other = Wide({"Äpfel\r", {{0, 4}}});
    const std::pair<const char*, Edit> edits[] = {
        {"insert", [](DiaryRow& row) { row.InsertCharAt(3, u'ß'); }},
        {"insert at the start", [](DiaryRow& row) { row.InsertCharAt(0, u'x'); }},
        {"erase", [](DiaryRow& row) { row.EraseText(1, 4); }},
        {"append text", [](DiaryRow& row) { row.AppendText(u"+"); }},
        {"append a row", [&](DiaryRow& row) { row.AppendRow(other); }},
        {"set themes", [](DiaryRow& row) { row.SetKeyIds(2, 3, 9); }},
        {"slice", [](DiaryRow& row) { row = row.Slice(1, 5); }},
        {"take a slice's place", [](DiaryRow& row) {
             // AssignSlice reads from another row, so the slice is taken from a copy rather than
             // from the row being overwritten.
             const DiaryRow source = row;
             row.AssignSlice(source, 2, 4);
         }},
        {"remap themes", [](DiaryRow& row) { row.RemapKeyIds([](int theme) { return theme == 3 ? 1 : theme; }); }},
        {"set text", [](DiaryRow& row) { row.SetText(u"new\r"); }},
        {"clear", [](DiaryRow& row) { row.Clear(); }},
        {"measure", [](DiaryRow& row) {
             // One width per character, paragraph end included, as SetExtents reads as many values
             // as the length it is given.
             const std::vector<int> widths(static_cast<std::size_t>(row.TextLength()), 7);
             row.SetExtents(widths.data(), row.TextLength());
         }},
    };
    RowPacker packer;
    for (const RowText& c : kRows) {
        // Leaves out the empty row, since the edits use fixed positions such as InsertCharAt(3).
        // The shortest row that remains has 7 bytes and 5 units.
        if (c.utf8.size() < 6) continue;
        for (const auto& [name, edit] : edits) {
            // Both rows are built anew for every edit, so each edit meets a row that is still
            // packed.
            DiaryRow packed = Packed(packer, c);
            DiaryRow wide = Wide(c);
            edit(packed);
            edit(wide);
            EXPECT_EQ(Text(packed), Text(wide)) << name << " on " << c.utf8;
            EXPECT_EQ(Runs(packed), Runs(wide)) << name << " on " << c.utf8;
            EXPECT_EQ(packed.Extents(), wide.Extents()) << name << " on " << c.utf8;
        }
    }
}

TEST(PackedRow, ThemesRemappedToThemselvesLeaveTheRowPacked) {
    RowPacker packer;
    DiaryRow row = Packed(packer, kRows[1]);
    // The remap changes no theme, so there is no reason to unpack the row.
    row.RemapKeyIds([](int theme) { return theme; });
    EXPECT_TRUE(row.IsPacked());
    row.RemapKeyIds([](int theme) { return theme == 3 ? 0 : theme; });
    EXPECT_TRUE(row.IsPacked()) << "a new record with the same text";
    // Theme 3 covered 2 to 7 and is now 0, like the run from 7 to 9 behind it; the two must become
    // one run, 2-9.
    EXPECT_EQ(Runs(row), "0-2:1 2-9:0 9-14:4 ");
    // Text comes last because it unpacks the row, which would spoil the checks of the packed form
    // above.
    EXPECT_EQ(Text(row), "Grüße, Привет\r");
}

TEST(PackedRow, CopiesStayPackedAndApart) {
    RowPacker packer;
    DiaryRow row = Packed(packer, kRows[1]);
    DiaryRow copy = row;
    EXPECT_TRUE(copy.IsPacked());
    // The copy is edited while the original is still packed; the edit must not reach the text the
    // original reads.
    copy.InsertCharAt(0, u'!');
    EXPECT_TRUE(row.IsPacked());
    EXPECT_EQ(Text(row), "Grüße, Привет\r");
    EXPECT_EQ(Text(copy), "!Grüße, Привет\r");
    DiaryRow assigned;
    // The text of the row was read above, which unpacked it, so this assigns from an unpacked row,
    // while the copy above was made from a packed one.
    assigned = row;
    EXPECT_EQ(Runs(assigned), Runs(row));
}

TEST(PackedRow, RowsOutliveThePackerAndTheirNeighbours) {
    std::vector<DiaryRow> kept;
    {
        // The packer and the vector of all rows end with this block. The kept rows are read only
        // afterwards, so they must hold on to the memory they need themselves.
        RowPacker packer;
        std::vector<DiaryRow> all;
        // Small records share blocks, a large one takes a block of its own.
        for (int i = 0; i < 3000; ++i) {
            // The text is plain ASCII, so its bytes and its UTF-16 units are equally many and
            // size() serves as the length.
            const std::string text = "row " + std::to_string(i) + "\r";
            all.push_back(packer.Pack(text, static_cast<int>(text.size()), {{0, i % 5}}));
        }
        const std::string large(40000, 'L');
        all.push_back(packer.Pack(large, static_cast<int>(large.size()), {{0, 2}}));
        // Takes the rows 0, 997, 1994 and 2991 out of 3001. The large row has index 3000 and isn't
        // among them, so it goes while the others live on.
        for (std::size_t i = 0; i < all.size(); i += 997) kept.push_back(std::move(all[i]));
    }
    ASSERT_EQ(kept.size(), 4U);
    EXPECT_EQ(std::string(kept[0].PackedUtf8()), "row 0\r");
    EXPECT_EQ(std::string(kept[1].PackedUtf8()), "row 997\r");
    EXPECT_EQ(kept[1].KeyIdAt(0), 997 % 5);
    EXPECT_EQ(std::string(kept[3].PackedUtf8()), "row 2991\r");
    EXPECT_EQ(std::string(kept[2].PackedUtf8()), "row 1994\r");
}

TEST(PackedRow, AModelOfPackedRowsIsValid) {
    auto model = MakeModel();
    RowPacker packer;
    DiaryPage page(MakeDayDate(2024, 3, 5));
    page.rows.push_back(Packed(packer, kRows[0]));
    page.rows.push_back(Packed(packer, {"second\r", {{0, 2}}}));
    model->pages.push_back(std::move(page));
    EXPECT_EQ(model->InvariantViolation(), "");
    EXPECT_TRUE(model->GetRow(0, 0).IsPacked()) << "checking reads without unpacking";
    // A position is page, row and character, and the end is exclusive: three characters of the
    // second row give "sec". The paragraph end of the first row comes out as "\r\n".
    EXPECT_EQ(Utf16ToUtf8(model->GetText({0, 0, 0}, {0, 1, 3})), "plain text\r\nsec");
    EXPECT_TRUE(model->GetRow(0, 1).IsPacked()) << "copying text reads without unpacking";
    // A line feed inside a row is what the model doesn't allow. It has to be found in a packed row
    // as well.
    model->pages[0].rows.push_back(Packed(packer, {"line\nfeed\r", {{0, 0}}}));
    EXPECT_NE(model->InvariantViolation(), "");
}

}  // namespace
}  // namespace veldrin::test
