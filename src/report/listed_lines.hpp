#pragma once

#include "report/run_state.hpp"

#include <cstdint>
#include <span>

namespace report {

// The lines of the listed individuals `ids`, in order, added to the run's lines made: each
// one's own line and, as the options ask, its separator, comment, address and marriage lines.
// Ends early once the run is stopped.
void makeLinesOf(ReportRun& run, std::span<const std::int16_t> ids);

} // namespace report
