// How hard a password would be to guess, as a hint shown while a new password is typed; never a rule.
#pragma once

#include "encryption/SecretBytes.h"

namespace veldrin {

enum class PasswordStrength { Weak, Fair, Good, Strong };

// password is UTF-8. Estimated by zxcvbn, which finds words, names, dates, keyboard rows and repeats.
PasswordStrength EstimatePasswordStrength(const SecretBytes& password);

}  // namespace veldrin
