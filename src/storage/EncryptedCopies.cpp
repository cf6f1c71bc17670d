/*
 * Brings copies of a diary to the current key. SealedCopyOf works out the bytes a copy should have
 * and writes nothing to disk; SealDatedCopies runs it over each dated copy in a folder and
 * replaces those whose bytes came out different. A copy that fails is logged and left out of the
 * count, and the loop goes on.
 */
#include "storage/EncryptedCopies.h"

#include "encryption/DiaryContainer.h"
#include "model/Log.h"
#include "storage/DatedFiles.h"
#include "storage/EncryptedDiaryFile.h"

#include <sodium.h>

namespace veldrin {

bool SealedCopyOf(const std::string& source, const DiaryKey& key, const DiaryKey* fileKey,
                  std::vector<unsigned char>& sealed, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(source, bytes, error)) return false;
    if (!container::HasContainerMagic(bytes)) {
        sealed = container::Seal(bytes, key);
        sodium_memzero(bytes.data(), bytes.size());
        return true;
    }
    container::Damage damage;
    const auto header = container::ReadHeader(bytes, bytes.size(), damage);
    // Tried before fileKey, so a file that key already fits comes back byte for byte, which
    // SealDatedCopies relies on to tell that nothing needs writing.
    if (header && container::KeyFits(*header, key)) {
        sealed = std::move(bytes);
        return true;
    }
    SecretBytes plain;
    // A null fileKey means there is no earlier key to try.
    if (fileKey == nullptr || container::Open(bytes, *fileKey, plain, damage) != container::OpenStatus::Opened) {
        error = "it is damaged or encrypted with another password";
        return false;
    }
    sealed = container::Seal(container::Bytes(plain.Data(), plain.Size()), key);
    return true;
}

int SealDatedCopies(const std::string& folder, const std::string& diaryFileKey, const DiaryKey* oldKey,
                    const DiaryKey& newKey) {
    int sealedCount = 0;
    for (const std::string& name : ListDatedFiles(folder, diaryFileKey)) {
        const std::string path = folder + "/" + name;
        std::vector<unsigned char> before;
        std::vector<unsigned char> sealed;
        std::string error;
        if (!ReadWholeFile(path, before, error) || !SealedCopyOf(path, newKey, oldKey, sealed, error)) {
            LogError("The copy \"$0\" was not encrypted with the new password: $1", path, error);
            continue;
        }
        // With one plain copy, one under oldKey and one under newKey, the third stops here and the
        // result is 2.
        if (sealed == before) continue;  // it opens with the new password already
        if (ReplaceFileWith(path, sealed, error)) ++sealedCount;
        else LogError("The copy \"$0\" was not encrypted with the new password: $1", path, error);
        sodium_memzero(before.data(), before.size());
    }
    return sealedCount;
}

}  // namespace veldrin
