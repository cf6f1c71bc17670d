// Diary keys derived with the cheapest parameters, so that a test does not wait half a second per key.
#pragma once

#include "encryption/DiaryKey.h"

#include <memory>
#include <stdexcept>
#include <string_view>

namespace veldrin::test {

inline KdfParameters CheapKdf(unsigned char saltByte = 1) {
    KdfParameters parameters;
    parameters.opsLimit = 1;
    parameters.memLimit = 8192;
    parameters.salt.fill(saltByte);
    return parameters;
}

inline std::shared_ptr<const DiaryKey> CheapKey(std::string_view password, unsigned char saltByte = 1) {
    auto key = DiaryKey::Derive(SecretBytes::CopyOf(password), CheapKdf(saltByte));
    if (!key) throw std::runtime_error("key derivation failed");
    return std::make_shared<const DiaryKey>(std::move(*key));
}

}  // namespace veldrin::test
