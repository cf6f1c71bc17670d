// Bytes that must not outlive their use (a password, a key, a decrypted diary): kept in memory that is
// locked against swapping where the system allows it, and wiped before it is freed.
#pragma once

#include <cstddef>
#include <string_view>

namespace veldrin {

class SecretBytes {
public:
    SecretBytes() = default;
    // size zero bytes; throws std::bad_alloc when the memory cannot be had.
    explicit SecretBytes(std::size_t size);
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    static SecretBytes CopyOf(const void* data, std::size_t size);
    static SecretBytes CopyOf(std::string_view text) { return CopyOf(text.data(), text.size()); }

    unsigned char* Data() { return data_; }
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Forgets the bytes beyond size (they are wiped); never grows.
    void Shrink(std::size_t size);

private:
    void Release();

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Compares in a time that does not depend on where the two differ.
bool SecretsEqual(const SecretBytes& a, const SecretBytes& b);

// Makes the library ready; safe to call from any thread, any number of times. False when it cannot be used.
bool InitialiseSodium();

}  // namespace veldrin
