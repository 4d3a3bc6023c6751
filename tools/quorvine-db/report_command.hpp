#pragma once

#include "command.hpp"
#include "platform/clock.hpp"

namespace qdb {

// `report DB ...`: the report F5 writes to the REPORT file, with its answers given as options.
extern const Command reportCommand;

// The command with "today" taken from `clock`, as the report's first page shows it.
int runReport(Arguments args, Streams io, const platform::Clock& clock);

} // namespace qdb
