/*
 * Each object owns at most one sodium_malloc block; moves hand it over and leave the source empty,
 * so Release frees it exactly once.
 */
#include "encryption/SecretBytes.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <utility>

namespace veldrin {

bool InitialiseSodium() {
    // A function-local static is initialised once even when threads race. sodium_init returns 1
    // when the library was already set up, which counts as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// sodium_malloc locks the pages (a failing lock, beyond the system's limit, is no error) and puts guard
// pages around them; sodium_free wipes them before they go back.
SecretBytes::SecretBytes(std::size_t size) {
    if (!InitialiseSodium()) throw std::bad_alloc();
    data_ = static_cast<unsigned char*>(sodium_malloc(size == 0 ? 1 : size));
    if (data_ == nullptr) throw std::bad_alloc();
    size_ = size;
    // sodium_malloc does not hand out zeroed memory; EstimatePasswordStrength relies on the zeros
    // for its terminator.
    std::memset(data_, 0, size == 0 ? 1 : size);
}

SecretBytes::~SecretBytes() { Release(); }

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void SecretBytes::Release() {
    if (data_ != nullptr) sodium_free(data_);
    data_ = nullptr;
    size_ = 0;
}

SecretBytes SecretBytes::CopyOf(const void* data, std::size_t size) {
    SecretBytes copy(size);
    if (size > 0) std::memcpy(copy.data_, data, size);
    return copy;
}

void SecretBytes::Shrink(std::size_t size) {
    if (size >= size_) return;
    sodium_memzero(data_ + size, size_ - size);
    // The allocation keeps its size until Release; just the visible length drops.
    size_ = size;
}

bool SecretsEqual(const SecretBytes& a, const SecretBytes& b) {
    return a.Size() == b.Size() && (a.Size() == 0 || sodium_memcmp(a.Data(), b.Data(), a.Size()) == 0);
}

}  // namespace veldrin
