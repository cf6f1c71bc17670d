// How far a reading has come, and the user's Cancel: written by the reading thread, read and set by the
// dialog's. Everything is atomic, so neither side waits for the other.
#pragma once

#include <atomic>
#include <cstdint>

namespace veldrin {

// Thrown from inside a reading once Cancel was asked; the reading then leaves nothing behind.
struct ImportCancelled {};

class ImportProgress {
public:
    // The work ahead in units of the reader's choosing (usually bytes); 0 while unknown.
    void AddTotal(std::int64_t units) { total_ += units; }
    // Units done; throws ImportCancelled when Cancel was asked meanwhile.
    void Advance(std::int64_t units);
    void ThrowIfCancelled() const;

    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }
    // 0 to 1000; 0 while the total is unknown.
    int PerMille() const;

private:
    std::atomic<std::int64_t> total_{0};
    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
};

}  // namespace veldrin
