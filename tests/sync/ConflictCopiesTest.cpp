// The names sync tools give the conflict copies of a diary, and finding them beside it.
#include "TempDir.h"
#include "sync/ConflictCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace veldrin::test {
namespace {

struct NameCase {
    const char* entry;
    bool isCopy;
};

// GoogleTest finds this by its name and signature, and shows the file name of a failing case
// instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.entry; }

class ConflictCopyName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConflictCopyName, IsRecognisedForTheDiaryJournalDry) {
    EXPECT_EQ(IsConflictCopyName(GetParam().entry, "journal.dry"), GetParam().isCopy);
}

// Most rejected names miss an accepted form by one detail: a date of seven digits, nothing after
// the last hyphen, the extension .md, the stem journal2, or the marker after ".dry" instead of
// before it. Both the plain and the typographic apostrophe are accepted.
const NameCase kNameCases[] = {
    {"journal.sync-conflict-20240301-142233-7QJ3ZHS.dry", true},
    {"journal (conflicted copy 2024-03-01 142233).dry", true},
    {"journal (conflicted copy maria 2024-03-01 142233).dry", true},
    {"journal (laptop's conflicted copy 2024-03-01).dry", true},
    {"journal (laptop\u2019s conflicted copy 2024-03-01 (1)).dry", true},
    {"journal.dry", false},
    {"journal.dry.lck", false},
    {"journal.dry.sync-conflict-20240301-142233-7QJ3ZHS.lck", false},
    {"journal.sync-conflict-20240301-142233-7QJ3ZHS.md", false},
    {"journal.sync-conflict-2024031-142233-7QJ3ZHS.dry", false},
    {"journal.sync-conflict-20240301-142233-.dry", false},
    {"journal2.sync-conflict-20240301-142233-7QJ3ZHS.dry", false},
    {"other (conflicted copy 2024-03-01 142233).dry", false},
    {"journal (copy).dry", false},
    {".journal.dry-a1B2c3", false},
    {"journal-1a2b3c4d-2024-03-01_14-22-33.dry", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConflictCopyName, ::testing::ValuesIn(kNameCases));

// The order is that of the names, not of the dates in them: a space sorts before a full stop, so
// the copy of 2 March comes before the one of 1 March.
TEST(ConflictCopiesTest, FindsTheCopiesBesideTheDiaryInNameOrder) {
    TempDir dir;
    for (const char* name : {"journal.dry", "journal (conflicted copy 2024-03-02 101010).dry",
                             "journal.sync-conflict-20240301-142233-7QJ3ZHS.dry", "notes.sync-conflict-20240301-142233-7QJ3ZHS.dry"})
        std::ofstream(dir.File(name)) << "x";
    // The name has the right form, but a folder is not a diary copy and must not be listed.
    std::filesystem::create_directory(dir.File("journal.sync-conflict-20240303-000000-AAAAAAA.dry"));

    EXPECT_EQ(FindConflictCopies(dir.File("journal.dry")),
              (std::vector<std::string>{dir.File("journal (conflicted copy 2024-03-02 101010).dry"),
                                        dir.File("journal.sync-conflict-20240301-142233-7QJ3ZHS.dry")}));
    // A folder that does not exist gives an empty result, not an exception.
    EXPECT_TRUE(FindConflictCopies(dir.File("missing/journal.dry")).empty());
}

}  // namespace
}  // namespace veldrin::test
