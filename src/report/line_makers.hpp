#pragma once

#include "report/made_lines.hpp"
#include "report/run_state.hpp"

#include <cstdint>
#include <functional>
#include <span>

namespace report {

// How the lines of a report are made: in shares of `shareSize` listed individuals, by the
// caller's thread and up to `threads` threads besides; with none, or a single share, the caller
// makes them alone.
struct LineMaking {
    int threads = 0;
    int shareSize = 64;

    // A thread for each processor the process may use beside the caller's, which pages and
    // sends the lines; a few at most, as beyond them the sink and the save set the pace.
    static LineMaking forThisMachine();
};

// Makes the lines of the listed individuals `listed` with `run`, and with copies of it on other
// threads, and hands each share's lines to `take` in list order on the calling thread; a share
// starts as the sink takes earlier ones, so no more than two shares a thread wait at once. Ends
// when `take` returns false. A failure in another thread is thrown here once all have ended.
void makeLinesInOrder(ReportRun& run, std::span<const std::int16_t> listed,
                      const LineMaking& making, const std::function<bool(const MadeLines&)>& take);

} // namespace report
