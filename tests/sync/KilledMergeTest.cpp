// A merge with the diary file that another computer changed, killed at any moment, leaves on disk the
// file as it came or the merged diary, never a mix of the two.
#include "../storage/SqliteFile.h"
#include "../storage/StorageTestUtil.h"
#include "ChildProcess.h"
#include "DiaryGenerator.h"
#include "merge/DiaryBase.h"
#include "sync/DiaryCopies.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace veldrin::test {
namespace {

constexpr DiaryShape kShape{1200, 1500, 20061, 2006};

// Every hundredth day starting at offset gets words of one side.
void EditEveryHundredthDay(DiaryModel& model, int offset, const std::u16string& words) {
    // Offset 7 edits the pages at index 7, 107, 207 and so on; different offsets below 100 never
    // meet on a page.
    for (std::size_t day = static_cast<std::size_t>(offset); day < model.pages.size(); day += 100) {
        DiaryPage& page = model.pages[day];
        page.rows.front().SetText(words + u"\r");
        page.modified = true;
    }
    model.modified = true;
}

// Reduces a diary to its dates, the fingerprints of its days and its themes, so that two files
// compare by content even where their bytes differ.
std::string Signature(const DiaryModel& model) {
    std::string signature;
    for (const auto& [date, fingerprint] : DiaryBase::Of(model).days)
        signature += FormatDayDate(date) + " " + std::to_string(fingerprint) + "\n";
    for (const auto& [id, theme] : model.keyGroups) signature += std::to_string(id) + Utf16ToUtf8(theme.name) + "\n";
    return signature;
}

// The base file and the laptop's file are made once and only copied from; each child works on
// path, which StartFromBase resets.
class KilledMerge : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = NewFileDiary();
        GenerateDiary(*model, kShape);
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(base), false), DiaryModel::kSaved);
        // The same model is edited and saved again, so the laptop's file is the base plus its own
        // edits.
        EditEveryHundredthDay(*model, 7, u"written on the laptop");
        ASSERT_EQ(model->SaveAs(Utf8ToUtf16(arrived), false), DiaryModel::kSaved);
        arrivedSignature = Signature(*model);
    }

    // The child: this computer opened the diary and typed; then the laptop's save arrived. It merges.
    int OpenTypeAndMerge() const {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        if (result != DiaryModel::kOpenWritable) return 1;
        // Pages 3, 103 and so on change only here, while 7, 107 and so on change on both sides, so
        // the merge has days of both kinds to write.
        EditEveryHundredthDay(*model, 3, u"written here");
        EditEveryHundredthDay(*model, 7, u"written here on the laptop's days");
        // Copied beside the diary and then renamed over it, so that path holds either the old file
        // or the whole new one.
        std::filesystem::copy_file(arrived, path + ".arriving", std::filesystem::copy_options::overwrite_existing);
        if (rename((path + ".arriving").c_str(), path.c_str()) != 0) return 2;
        // Signalled only once the laptop's file is in place. A kill before that could leave the
        // base file, which is neither of the two allowed results.
        ChildProcess::SignalReady();
        bool saved = false;
        // A failed merge or save becomes exit code 3, which the parent sees in the uninterrupted
        // run.
        return MergeWithDiskAndSave(*model, u"laptop", saved) && saved ? 0 : 3;
    }

    // Opens the diary as a program started after the kill would, so whatever the storage does on
    // opening is part of the test.
    std::string SignatureOnDisk() const {
        int result = -1;
        auto model = OpenFileDiary(path, result);
        EXPECT_NE(result, DiaryModel::kOpenFailed);
        return Signature(*model);
    }

    void StartFromBase() { std::filesystem::copy_file(base, path, std::filesystem::copy_options::overwrite_existing); }

    TempDir dir;
    std::string base = dir.File("base.copy");
    std::string arrived = dir.File("arrived.copy");
    std::string path = dir.File("journal.dry");
    std::string arrivedSignature;
};

// One uninterrupted run gives the merged signature and the time a merge takes; the later runs are
// killed at fractions of that time.
TEST_F(KilledMerge, LeavesTheArrivedOrTheMergedFile) {
    StartFromBase();
    Clock::duration mergeDuration{};
    {
        ChildProcess child([&] { return OpenTypeAndMerge(); });
        ASSERT_TRUE(child.WaitUntilReady());
        // The clock starts at the child's signal, so opening the diary and typing are not in the
        // measured time.
        const auto start = Clock::now();
        ASSERT_EQ(child.Wait(), 0);
        mergeDuration = Clock::now() - start;
    }
    const std::string mergedSignature = SignatureOnDisk();
    // If the two were equal, every outcome would count as both and the checks below would prove
    // nothing.
    ASSERT_NE(mergedSignature, arrivedSignature);

    int arrivedSeen = 0;
    int mergedSeen = 0;
    // The points scale with the machine: if the merge took 400 ms, 0.5 kills after 200 ms and 2.5
    // after 1000 ms. Those above 1.0 leave room for a run slower than the measured one.
    for (const double fraction : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.5, 2.5, 4.0}) {
        StartFromBase();
        ChildProcess child([&] { return OpenTypeAndMerge(); });
        ASSERT_TRUE(child.WaitUntilReady());
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(mergeDuration * fraction));
        child.Kill();
        // Waits for the killed child to end, so that it no longer touches the file when the
        // signature is read.
        child.Wait();
        const std::string signature = SignatureOnDisk();
        const bool isArrived = signature == arrivedSignature;
        const bool isMerged = signature == mergedSignature;
        EXPECT_TRUE(isArrived || isMerged) << "killed at " << fraction << " of a merge";
        // Once the diary has been opened again, no entry whose name starts with a dot may be left
        // in the folder.
        for (const std::string& entry : FolderEntries(dir.Path()))
            EXPECT_NE(entry.front(), '.') << entry << ", killed at " << fraction << " of a merge";
        arrivedSeen += isArrived;
        mergedSeen += isMerged;
    }
    // The kill points reached both sides of the moment the merged file took the place of the other.
    EXPECT_GT(arrivedSeen, 0);
    EXPECT_GT(mergedSeen, 0);
}

}  // namespace
}  // namespace veldrin::test
