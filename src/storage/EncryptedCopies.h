// Copies of an encrypted diary's file (backups, recovery files set aside) always open with the diary's
// current password: a plain file is sealed on its way into a copy, one sealed with an earlier key is
// sealed again.
#pragma once

#include "encryption/DiaryKey.h"

#include <string>
#include <vector>

namespace veldrin {

// What source holds, as bytes that key opens: a plain diary file sealed as it is, a file sealed with
// fileKey opened and sealed again, one sealed with key already taken as it is. False with error when the
// file cannot be read or opens with neither key.
bool SealedCopyOf(const std::string& source, const DiaryKey& key, const DiaryKey* fileKey,
                  std::vector<unsigned char>& sealed, std::string& error);

// Seals again, each in place, the dated copies of the diary with file key diaryFileKey in folder that are
// plain or sealed with oldKey, so that they open with newKey. The number sealed; failures are logged.
int SealDatedCopies(const std::string& folder, const std::string& diaryFileKey, const DiaryKey* oldKey,
                    const DiaryKey& newKey);

}  // namespace veldrin
