// The modes of the files the program makes: a new diary, a Save As to a new name and a backup are the
// user's alone whatever the usual umask says; an existing diary keeps its own mode; the umask is read,
// never changed, so no file another thread makes meanwhile escapes it.
#include "ChildProcess.h"
#include "StorageTestUtil.h"
#include "storage/DiaryBackups.h"
#include "storage/FileAccess.h"
#include "storage/SafeReplace.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fstream>

namespace veldrin::test {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 01000;
}

// Sets the umask for the test's length.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

std::unique_ptr<DiaryModel> DiaryWith(const std::string& text) {
    auto model = NewFileDiary();
    model->pages.push_back(Page(2024, 3, 1, {Row(text + "\r")}));
    model->MarkAllModified();
    return model;
}

void TypeInto(DiaryModel& model) {
    model.GetRow(0, 0).InsertCharAt(0, u'#');
    model.GetPage(0).modified = true;
    model.modified = true;
}

struct UmaskCase {
    mode_t umask;
    mode_t created;  // a file the program makes
    friend void PrintTo(const UmaskCase& c, std::ostream* out) {
        *out << "umask " << std::oct << c.umask << ", created " << c.created << std::dec;
    }
};

class FileModes : public ::testing::TestWithParam<UmaskCase> {
protected:
    TempDir dir;
};

TEST_P(FileModes, NewFilesAreTheUsersAloneAndExistingOnesKeepTheirMode) {
    const ScopedUmask mask(GetParam().umask);
    const std::string first = dir.File("first.dry");
    auto model = DiaryWith("Erster Eintrag");
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(first), false), DiaryModel::kSaved);
    EXPECT_EQ(ModeOf(first), GetParam().created) << "a new diary's first save";

    const std::string copy = dir.File("copy.dry");
    ASSERT_EQ(model->SaveAs(Utf8ToUtf16(copy), false), DiaryModel::kSaved);
    EXPECT_EQ(ModeOf(copy), GetParam().created) << "Save As to a new name";

    for (const mode_t own : {0644u, 0640u, 0660u}) {
        ASSERT_EQ(chmod(copy.c_str(), own), 0);
        TypeInto(*model);
        ASSERT_EQ(model->SaveAs(model->fileName, true), DiaryModel::kSaved);
        EXPECT_EQ(ModeOf(copy), own) << "a save in place";
        model->MarkAllModified();
        ASSERT_EQ(model->SaveAs(model->fileName, false), DiaryModel::kSaved);
        EXPECT_EQ(ModeOf(copy), own) << "a full save replaces the file with one of the same mode";
    }

    const std::string other = dir.File("other.txt");
    {
        SafeReplace replacement(other);
        ASSERT_TRUE(replacement.Prepare());
        ASSERT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(ModeOf(other), GetParam().created) << "any other file the program makes (an export)";
}

INSTANTIATE_TEST_SUITE_P(Umasks, FileModes,
                         ::testing::Values(UmaskCase{022, 0600}, UmaskCase{002, 0600}, UmaskCase{0, 0600},
                                           UmaskCase{027, 0600}, UmaskCase{077, 0600}, UmaskCase{0266, 0400}),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "umask%04o", static_cast<unsigned>(info.param.umask));
                             return std::string(name);
                         });

TEST(ProcessUmask, IsReadWithoutBeingChanged) {
    for (const mode_t mask : {022u, 077u, 0u, 027u, 0517u}) {
        const ScopedUmask scoped(mask);
        EXPECT_EQ(ProcessUmask(), mask);
        const mode_t now = umask(0);
        umask(now);
        EXPECT_EQ(now, mask) << "the umask itself is untouched";
        EXPECT_EQ(PrivateFileMode(), 0600 & ~mask);
    }
}

// A filter that ends the process at its first call of umask(2).
bool ForbidUmask() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Setting the umask to learn it leaves a moment in which every file the process makes, on any thread,
// gets mode 0666 & ~0: the saves never call umask at all.
TEST(ProcessUmask, SavesNeverSetIt) {
    TempDir dir;
    ChildProcess saving([&] {
        if (!ForbidUmask()) return 99;
        auto model = DiaryWith("Erster Eintrag");
        if (model->SaveAs(Utf8ToUtf16(dir.File("diary.dry")), false) != DiaryModel::kSaved) return 1;
        TypeInto(*model);
        if (model->SaveAs(model->fileName, true) != DiaryModel::kSaved) return 2;
        DiaryBackups backups(dir.File("backups"));
        if (!backups.BeforeOverwrite(model->fileName)) return 3;
        if (model->SaveAs(Utf8ToUtf16(dir.File("copy.dry")), false) != DiaryModel::kSaved) return 4;
        SafeReplace exported(dir.File("export.md"));
        if (!exported.Prepare() || !exported.Commit()) return 5;
        return 0;
    });
    const int result = saving.Wait();
    if (result == 99) GTEST_SKIP() << "no seccomp filters here";
    EXPECT_EQ(result, 0) << (result == -SIGSYS ? "umask was called" : "a save failed");
}

}  // namespace
}  // namespace veldrin::test
