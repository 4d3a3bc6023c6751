#pragma once

#include "command.hpp"

namespace qdb {

// Runs the tool on its command line (without the program's own name) and gives the exit
// status: the command's own, or 2 for an unknown command or missing arguments.
int runTool(Arguments args, Streams io);

} // namespace qdb
