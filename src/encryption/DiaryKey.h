// The key of an encrypted diary: derived from its password with Argon2id and the parameters stored in the
// diary's file (its salt among them). Only the derived key is kept, in locked memory; the password is not.
#pragma once

#include "encryption/SecretBytes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace veldrin {

struct KdfParameters {
    static constexpr std::size_t kSaltSize = 16;
    // About half a second on a typical desktop machine.
    static constexpr std::uint32_t kDefaultOpsLimit = 2;
    static constexpr std::uint64_t kDefaultMemLimit = 256ull << 20;
    // What a file may ask for: a damaged or hostile one never makes the program take hours or all memory.
    static constexpr std::uint32_t kMaxOpsLimit = 64;
    static constexpr std::uint64_t kMaxMemLimit = 4ull << 30;

    std::uint32_t opsLimit = kDefaultOpsLimit;
    std::uint64_t memLimit = kDefaultMemLimit;
    std::array<unsigned char, kSaltSize> salt{};

    // The default cost with a new random salt: each password set gets a salt of its own.
    static KdfParameters Fresh();
    bool InRange() const;

    friend bool operator==(const KdfParameters&, const KdfParameters&) = default;
};

class DiaryKey {
public:
    static constexpr std::size_t kSize = 32;

    // Argon2id of password under parameters; nothing when the derivation fails (out of memory, parameters
    // out of range).
    static std::optional<DiaryKey> Derive(const SecretBytes& password, const KdfParameters& parameters);

    const KdfParameters& Parameters() const { return parameters_; }
    // A key of its own for each use (id), so that no two uses share one.
    SecretBytes Subkey(std::uint64_t id) const;
    // True when other was derived from the same password and parameters.
    bool SameAs(const DiaryKey& other) const;

private:
    DiaryKey(const KdfParameters& parameters, SecretBytes key) : parameters_(parameters), key_(std::move(key)) {}

    KdfParameters parameters_;
    SecretBytes key_;
};

}  // namespace veldrin
