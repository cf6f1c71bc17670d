// Copies of diary files as they were before this program first wrote over them in a session, kept in
// the backup folder, the newest ten per diary.
#pragma once

#include <set>
#include <string>

namespace veldrin {

class DiaryKey;

class DiaryBackups {
public:
    static constexpr int kKeptPerDiary = 10;

    // folder receives the copies; it is created when the first copy is made.
    explicit DiaryBackups(std::string folder);

    // Called before a save writes over target: the first time in a session an existing file is about to
    // be overwritten, it is copied to "<folder>/<key>-<date time>.dry" and the oldest copies beyond ten
    // are removed. A copy that cannot be made is logged and reported false; the save goes on anyway, and
    // the next save tries again.
    // For an encrypted diary's own file, encryptWith is the diary's key and fileKey the one the file on disk
    // was written with: the copy opens with the diary's password whatever the file's form (see
    // SealedCopyOf). Without encryptWith the copy is the file's bytes.
    bool BeforeOverwrite(const std::u16string& target, const DiaryKey* encryptWith = nullptr,
                         const DiaryKey* fileKey = nullptr);
    // Another diary was opened or created: each file is copied again before its first save.
    void StartSession();
    // Copies target now, however often it was copied before: for a file that another program changed
    // underneath the diary, just before a save writes over it.
    bool CopyNow(const std::u16string& target);
    // Moves source, a copy of diary that was merged into it (a sync tool's conflict copy), into the folder
    // as "<key>-merged-<date time>.dry", which the pruning never removes. False when it could not be
    // moved; it then stays where it was.
    bool KeepMergedCopy(const std::string& source, const std::u16string& diary);

    const std::string& Folder() const { return folder_; }
    // Path of the last copy made; empty when none.
    const std::string& LastCopy() const { return lastCopy_; }

private:
    bool CopyToBackup(const std::string& source, const std::string& key, const DiaryKey* encryptWith,
                      const DiaryKey* fileKey);

    std::string folder_;
    std::set<std::string> handled_;
    std::string lastCopy_;
};

}  // namespace veldrin
