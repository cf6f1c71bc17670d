// The days a load reads after the ones the view opens on: all of them lie before those, and they come
// in one piece once read. The storage makes it; the model waits for it and puts its days in.
#pragma once

#include "model/DiaryPage.h"

#include <chrono>
#include <vector>

namespace veldrin {

class DiaryRest {
public:
    virtual ~DiaryRest() = default;

    // Begins reading, if it has not begun.
    virtual void Start() = 0;
    // Reading has ended, with the days or with a failure.
    virtual bool IsDone() const = 0;
    // Waits for the end of reading, at most timeout; true when it has ended.
    virtual bool WaitFor(std::chrono::milliseconds timeout) = 0;
    // Once done: the days in date order and true, or false when they could not be read. normalised says
    // that reading had to change what the file stores (every day is then to be written at the next save).
    virtual bool Take(std::vector<DiaryPage>& days, bool& normalised) = 0;
};

}  // namespace veldrin
