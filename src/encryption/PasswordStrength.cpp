#include "encryption/PasswordStrength.h"

#include <zxcvbn.h>

#include <cstring>

namespace veldrin {
namespace {

// Bits of guessing entropy. Every guess costs the key derivation (about half a second), so the bands
// sit lower than for a password checked by a fast hash.
constexpr double kFairBits = 30;
constexpr double kGoodBits = 50;
constexpr double kStrongBits = 75;

}  // namespace

PasswordStrength EstimatePasswordStrength(const SecretBytes& password) {
    SecretBytes terminated(password.Size() + 1);
    if (!password.Empty()) std::memcpy(terminated.Data(), password.Data(), password.Size());
    const double bits = ZxcvbnMatch(reinterpret_cast<const char*>(terminated.Data()), nullptr, nullptr);
    if (bits >= kStrongBits) return PasswordStrength::Strong;
    if (bits >= kGoodBits) return PasswordStrength::Good;
    if (bits >= kFairBits) return PasswordStrength::Fair;
    return PasswordStrength::Weak;
}

}  // namespace veldrin
