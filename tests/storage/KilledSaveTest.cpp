// A save killed at any moment leaves a diary that opens with either the old or the new content.
#include "ChildProcess.h"
#include "DiaryGenerator.h"
#include "StorageTestUtil.h"

#include <chrono>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace veldrin::test {
namespace {

class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = NewFileDiary(key);
        GenerateDiary(*model, kShape);
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
        oldContent = Content(*model);
        Edit(*model);
        newContent = Content(*model);
        model->SaveAs(Utf8ToUtf16(dir.File("timing.dry")), false);
        const auto start = Clock::now();
        model->SaveAs(model->fileName, true);
        saveDuration = Clock::now() - start;
    }

    void RestoreOldContent() {
        auto model = NewFileDiary(key);
        GenerateDiary(*model, kShape);
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(path), false), DiaryModel::kSaved);
    }

    // The same edit in the test and in the child: every day gets a mark at its start.
    static void Edit(DiaryModel& model) {
        for (DiaryPage& page : model.pages) {
            page.rows.front().InsertCharAt(0, u'#');
            page.modified = true;
        }
        model.modified = true;
    }

    // Opens the file, edits it and saves it; the child's body.
    int EditAndSave(bool incremental) const {
        int result = -1;
        auto model = OpenFileDiary(path, key, result);
        if (result != DiaryModel::kOpenWritable) return 1;
        Edit(*model);
        ChildProcess::SignalReady();
        return model->SaveAs(model->fileName, incremental) == DiaryModel::kSaved ? 0 : 2;
    }

    std::string ContentOnDisk() const {
        int result = -1;
        auto model = OpenFileDiary(path, key, result);
        EXPECT_NE(result, DiaryModel::kOpenFailed);
        return Content(*model);
    }

    void KillAtDelays(bool incremental) {
        int oldSeen = 0;
        int newSeen = 0;
        // Kill points spread over the whole save, from before its first write to after its commit.
        for (const double fraction : {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 1.0, 1.5}) {
            const auto delay = std::chrono::duration_cast<Clock::duration>(saveDuration * fraction);
            ChildProcess child([&] { return EditAndSave(incremental); });
            ASSERT_TRUE(child.WaitUntilReady());
            std::this_thread::sleep_for(delay);
            child.Kill();
            child.Wait();
            const std::string content = ContentOnDisk();
            // Opening took over the killed save's lock: no temporary file of it remains beside the diary.
            for (const std::string& entry : FolderEntries(dir.Path()))
                EXPECT_NE(entry.front(), '.') << entry << ", killed at " << fraction << " of a save";
            const bool isOld = content == oldContent;
            const bool isNew = content == newContent;
            EXPECT_TRUE(isOld || isNew) << "killed at " << fraction << " of a save";
            oldSeen += isOld;
            newSeen += isNew;
            if (isNew) RestoreOldContent();
        }
        RecordProperty("old", oldSeen);
        RecordProperty("new", newSeen);

        ChildProcess unhindered([&] { return EditAndSave(incremental); });
        EXPECT_EQ(unhindered.Wait(), 0);
        EXPECT_EQ(ContentOnDisk(), newContent);
    }

    static constexpr DiaryShape kShape{.days = 500, .charactersPerDay = 1200};

    std::shared_ptr<const DiaryKey> key;  // set for an encrypted diary
    TempDir dir;
    std::string path = dir.File("big.dry");
    Clock::duration saveDuration{};
    std::string oldContent;
    std::string newContent;
};

TEST_F(KilledSave, FullSave) { KillAtDelays(false); }

TEST_F(KilledSave, IncrementalSave) { KillAtDelays(true); }

// An encrypted diary is always written whole, beside the old file: killed anywhere, one of the two opens.
class KilledEncryptedSave : public KilledSave {
protected:
    void SetUp() override {
        key = CheapKey("kill me softly");
        KilledSave::SetUp();
    }
};

TEST_F(KilledEncryptedSave, Save) { KillAtDelays(true); }

}  // namespace
}  // namespace veldrin::test
