// The rest of a load under a test's control: its days are read at once, or after a given number of
// waits; every call is counted, and onWait runs at each wait (to look at the window while the program
// waits).
#pragma once

#include "model/DiaryRest.h"

#include <functional>
#include <utility>

namespace veldrin::test {

class FakeDiaryRest final : public DiaryRest {
public:
    struct Calls {
        int starts = 0;
        int waits = 0;
        int takes = 0;
    };

    // days: what the rest reads; wait count: the waits that pass before it is read (0: read at once);
    // read: false for a rest that fails.
    FakeDiaryRest(std::vector<DiaryPage> days, Calls& calls, int waitsBeforeRead = 0, bool read = true)
        : days_(std::move(days)), calls_(calls), waitsLeft_(waitsBeforeRead), read_(read) {}

    std::function<void()> onWait;

    void Start() override { ++calls_.starts; }
    bool IsDone() const override { return waitsLeft_ == 0; }
    bool WaitFor(std::chrono::milliseconds) override {
        ++calls_.waits;
        if (onWait) onWait();
        if (waitsLeft_ > 0) --waitsLeft_;
        return waitsLeft_ == 0;
    }
    bool Take(std::vector<DiaryPage>& days, bool& normalised) override {
        ++calls_.takes;
        days = std::move(days_);
        normalised = false;
        return read_;
    }

private:
    std::vector<DiaryPage> days_;
    Calls& calls_;
    int waitsLeft_;
    bool read_;
};

}  // namespace veldrin::test
