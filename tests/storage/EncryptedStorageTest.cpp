// Encrypted diaries through the storage: saved sealed and whole, opened with their key only, a damaged
// file reported where it is damaged and never touched, and the plain form back once the key goes.
#include "StorageTestUtil.h"
#include "storage/EncryptedDiaryFile.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace veldrin::test {
namespace {

// Plain ASCII, so its size in bytes is also its length in UTF-16 units; the count of themes below
// relies on that.
constexpr const char* kPhrase = "Kumquat lanterns at midnight";

class EncryptedStorage : public ::testing::Test {
protected:
    // Saves two days, 1 and 3 March 2024, which the tests reach as pages 0 and 1; a null key gives
    // a plain file. The model is gone on return and its lock with it, so the next opening can be
    // writable. The returned content is what a reopened diary must equal.
    std::string SaveSample(const std::shared_ptr<const DiaryKey>& withKey) {
        auto model = NewFileDiary(withKey);
        model->pages.push_back(Page(2024, 3, 1, {Row(std::string(kPhrase) + "\r"), ThemedRow("Straße\r", {0, 1, 1, 1, 0, 0, 0})}));
        model->pages.push_back(Page(2024, 3, 3, {Row("Привет, мир!\r")}));
        EXPECT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
        return Content(*model);
    }

    // The cast is unchecked, so it holds only for models whose storage is a DiaryFileStorage, as
    // those made by NewFileDiary and OpenFileDiary are.
    DiaryFileStorage& StorageOf(DiaryModel& model) { return static_cast<DiaryFileStorage&>(model.Storage()); }

    // Joins the name and bytes of each entry, so two equal states mean that no file was added,
    // removed, renamed or given other content. Times and modes are not compared.
    std::string FolderState() const {
        std::string state;
        for (const std::string& entry : FolderEntries(dir.Path().string()))
            state += entry + ":" + ReadFileBytes(dir.File(entry)) + "\n";
        return state;
    }

    // Must stay declared before path, whose initializer uses it.
    TempDir dir;
    std::string path = dir.File("secret.dry");
    std::shared_ptr<const DiaryKey> key = CheapKey("open sesame");
};

TEST_F(EncryptedStorage, ASavedDiaryOpensWithItsKeyAndHoldsNoPlainTextForOthers) {
    const std::string saved = SaveSample(key);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_TRUE(IsEncryptedDiaryFile(path));
    EXPECT_EQ(bytes.find("Kumquat"), std::string::npos);
    EXPECT_EQ(bytes.find("SQLite format"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    int result = -1;
    // A second key built from the same password, not the object that sealed the file: equal input
    // must be enough to open it.
    auto model = OpenFileDiary(path, CheapKey("open sesame"), result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    EXPECT_EQ(Content(*model), saved);
    // One theme per UTF-16 unit: 28 for the phrase, 1 for its \r and 7 for "Straße\r", 36 in all.
    // The ß counts once, although it takes two bytes in UTF-8.
    EXPECT_EQ(DayThemes(model->GetPage(0)).size(), std::string(kPhrase).size() + 1 + 7);
    EXPECT_EQ(model->keyGroups.at(2).name, u"Special");
    EXPECT_EQ(model->version, 1);
    EXPECT_NE(StorageOf(*model).Key(), nullptr);
    EXPECT_EQ(StorageOf(*model).LastLoadProblem().kind, EncryptedLoadProblem::Kind::None);
}

TEST_F(EncryptedStorage, WithoutItsKeyTheDiaryFailsToOpenAndSaysWhyWithoutTouchingAnything) {
    SaveSample(key);
    const std::string before = FolderState();
    struct Case {
        const char* what;
        std::shared_ptr<const DiaryKey> key;
        EncryptedLoadProblem::Kind problem;
    };
    // The last case has the right password and still fails, because the salt is part of what makes
    // the key.
    const Case cases[] = {
        {"no key", nullptr, EncryptedLoadProblem::Kind::NoKey},
        {"another password", CheapKey("open sesame!"), EncryptedLoadProblem::Kind::WrongKey},
        {"another salt", CheapKey("open sesame", 9), EncryptedLoadProblem::Kind::WrongKey},
    };
    for (const Case& c : cases) {
        auto model = NewFileDiary(c.key);
        // Load is called directly on a model that only knows the file name, so its own result and
        // the recorded problem can be checked, and pages must stay empty after the failure.
        model->SetFileName(Utf8ToUtf16(path));
        EXPECT_FALSE(model->Storage().Load(*model)) << c.what;
        EXPECT_EQ(StorageOf(*model).LastLoadProblem().kind, c.problem) << c.what;
        EXPECT_TRUE(model->pages.empty()) << c.what;
    }
    EXPECT_EQ(FolderState(), before);
}

TEST_F(EncryptedStorage, ADamagedFileSaysWhereAndIsNeverWritten) {
    SaveSample(key);
    std::string bytes = ReadFileBytes(path);
    // Flips one bit ten bytes past the header: the header and the file's length stay as they were,
    // and the damage must be reported in block 1.
    bytes[container::kHeaderSize + 10] ^= 0x01;
    // The stream is a temporary that closes at the end of this statement, so the damaged bytes are
    // on disk before the folder's state is taken.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::string before = FolderState();
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    EXPECT_EQ(result, DiaryModel::kOpenFailed);
    // Read before the model is reset below, since the reference may point into the model's
    // storage.
    const EncryptedLoadProblem& problem = StorageOf(*model).LastLoadProblem();
    EXPECT_EQ(problem.kind, EncryptedLoadProblem::Kind::Damaged);
    EXPECT_EQ(problem.damage.kind, container::Damage::Kind::Block);
    EXPECT_EQ(problem.damage.block, 1u);
    model.reset();  // lets go of the lock
    EXPECT_EQ(FolderState(), before);
}

TEST_F(EncryptedStorage, EverySaveWritesTheWholeDiaryAsANewFile) {
    SaveSample(key);
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    model->GetRow(1, 0).InsertCharAt(0, u'!');
    model->GetPage(1).modified = true;
    // An incremental save is asked for, yet the inode must differ afterwards: an encrypted diary
    // is replaced by a new file, not written in place.
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    // The first model still holds the lock, so this second opening is read-only, but it must read
    // the complete content.
    auto reopened = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenReadOnly);
    EXPECT_EQ(Content(*reopened), Content(*model));
    // Whatever a save puts beside the diary under a name with a leading dot must be gone once it
    // ends.
    for (const std::string& entry : FolderEntries(dir.Path().string())) EXPECT_NE(entry.front(), '.') << entry;
}

// The saves of an open encrypted diary go into its database in memory, only what changed; what the file
// holds after each is the model, also after a save that failed and one that follows it.
TEST_F(EncryptedStorage, SavesIntoTheDatabaseInMemoryKeepTheFileEqualToTheDiary) {
    SaveSample(key);
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    const auto reopened = [&] {
        int readOnly = -1;
        auto copy = OpenFileDiary(path, key, readOnly);
        EXPECT_EQ(readOnly, DiaryModel::kOpenReadOnly);
        // The theme's name is added so that the renaming below is compared as well.
        return Content(*copy) + "themes:" + Utf16ToUtf8(copy->keyGroups.at(1).name);
    };
    // Evaluated at each call, so it follows the edits made to the model in between.
    const auto expected = [&] { return Content(*model) + "themes:" + Utf16ToUtf8(model->keyGroups.at(1).name); };

    // The date is noted before the page is erased, as it is read from that page. Erasing moves 3
    // March to index 0, and the new 1 April page then lands at index 1. One save thus carries a
    // deletion, an edit, a renamed theme and a new day.
    model->deletedDays.insert(model->GetPage(0).date);
    model->pages.erase(model->pages.begin());
    model->GetRow(0, 0).InsertCharAt(0, u'*');
    model->GetPage(0).modified = true;
    model->keyGroups[1].name = u"Wichtig";
    model->AddPage(MakeDayDate(2024, 4, 1));
    model->GetPage(1).rows = {Row("Neu\r")};
    model->GetPage(1).modified = true;
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    model->ClearModified();
    EXPECT_EQ(reopened(), expected());

    // This edit meets a file made read-only, so its save fails and the page keeps its modified
    // flag. The next save follows without setting the flag again and must bring both edits to the
    // file: "Neu" becomes "+Neu", then "-+Neu".
    model->GetRow(1, 0).InsertCharAt(0, u'+');
    model->GetPage(1).modified = true;
    ASSERT_EQ(chmod(path.c_str(), 0400), 0);
    EXPECT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaveWriteFailed);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    model->GetRow(1, 0).InsertCharAt(0, u'-');
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    EXPECT_EQ(reopened(), expected());
    EXPECT_NE(expected().find("-+Neu"), std::string::npos);
}

TEST_F(EncryptedStorage, WithoutTheKeyTheNextSaveIsAWholePlainDiaryEvenWhenIncremental) {
    SaveSample(key);
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    StorageOf(*model).SetKey(nullptr);
    // Nothing was edited and the save is incremental, yet both days must be written: the encrypted
    // file has no plain rows that could be updated in place.
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    EXPECT_FALSE(IsEncryptedDiaryFile(path));
    // SQLite reads the file directly here, which works only on a plain database; the 2 stands for
    // 1 and 3 March.
    EXPECT_EQ(QueryRows(path, "SELECT count(DISTINCT curday) FROM Diary"), (SqlRows{{"2"}}));
    auto reopened = OpenFileDiary(path, nullptr, result);
    ASSERT_EQ(result, DiaryModel::kOpenReadOnly);
    EXPECT_EQ(Content(*reopened), Content(*model));
}

TEST_F(EncryptedStorage, APlainFileLoadedDropsAKeyAndIsSavedPlainInPlace) {
    const std::string saved = SaveSample(nullptr);
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    EXPECT_EQ(Content(*model), saved);
    // Loading a plain file lets go of the key the storage was given; were it kept, the save below
    // would have a key to seal the diary with.
    EXPECT_EQ(StorageOf(*model).Key(), nullptr);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    model->GetPage(0).modified = true;
    ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The same inode shows that a plain diary is updated in place, unlike an encrypted one.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(IsEncryptedDiaryFile(path));
}

TEST_F(EncryptedStorage, AWriteProtectedEncryptedDiaryIsNeverReplaced) {
    SaveSample(key);
    int result = -1;
    auto model = OpenFileDiary(path, key, result);
    ASSERT_EQ(result, DiaryModel::kOpenWritable);
    // The mode changes only after a writable opening, so the refusal has to come from the save. A
    // rename needs write permission on the folder, not on the file, so mode 0400 alone would not
    // stop a replacement.
    ASSERT_EQ(chmod(path.c_str(), 0400), 0);
    const std::string before = ReadFileBytes(path);
    model->GetPage(0).modified = true;
    EXPECT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaveWriteFailed);
    EXPECT_EQ(ReadFileBytes(path), before);
    for (const std::string& entry : FolderEntries(dir.Path().string())) EXPECT_NE(entry.front(), '.') << entry;
}

}  // namespace
}  // namespace veldrin::test
