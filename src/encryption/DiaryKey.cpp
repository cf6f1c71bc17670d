/*
 * Turns a password into the diary's master key and derives from it a separate subkey for each use,
 * so that the master key itself encrypts nothing here.
 */
#include "encryption/DiaryKey.h"

#include <sodium.h>

#include <cstring>

namespace veldrin {
namespace {

// Mixed into every subkey: another text would give other subkeys, and existing diaries would no
// longer open.
constexpr char kSubkeyContext[crypto_kdf_CONTEXTBYTES + 1] = "VdrDiary";
static_assert(crypto_pwhash_SALTBYTES == KdfParameters::kSaltSize);
static_assert(crypto_kdf_KEYBYTES == DiaryKey::kSize);

}  // namespace

KdfParameters KdfParameters::Fresh() {
    KdfParameters parameters;
    if (!InitialiseSodium()) return parameters;
    randombytes_buf(parameters.salt.data(), parameters.salt.size());
    return parameters;
}

bool KdfParameters::InRange() const {
    return opsLimit >= crypto_pwhash_OPSLIMIT_MIN && opsLimit <= kMaxOpsLimit &&
           memLimit >= crypto_pwhash_MEMLIMIT_MIN && memLimit <= kMaxMemLimit;
}

std::optional<DiaryKey> DiaryKey::Derive(const SecretBytes& password, const KdfParameters& parameters) {
    // The range is checked before Argon2id starts, because the parameters may come from a file and
    // set how much time and memory it takes.
    if (!InitialiseSodium() || !parameters.InRange()) return std::nullopt;
    SecretBytes key(kSize);
    // Data may be null when the password is empty, so a valid pointer stands in.
    const char* text = password.Empty() ? "" : reinterpret_cast<const char*>(password.Data());
    if (crypto_pwhash(key.Data(), key.Size(), text, password.Size(), parameters.salt.data(), parameters.opsLimit,
                      static_cast<std::size_t>(parameters.memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return DiaryKey(parameters, std::move(key));
}

SecretBytes DiaryKey::Subkey(std::uint64_t id) const {
    SecretBytes subkey(kSize);
    crypto_kdf_derive_from_key(subkey.Data(), subkey.Size(), id, kSubkeyContext, key_.Data());
    return subkey;
}

bool DiaryKey::SameAs(const DiaryKey& other) const {
    return parameters_ == other.parameters_ && SecretsEqual(key_, other.key_);
}

}  // namespace veldrin
