#pragma once

#include "command.hpp"
#include "dump_output.hpp"
#include "dump_request.hpp"

namespace qdb {

// `dump FILE [--name NAMEFILE]`: shows any file of the database as text.
extern const Command dumpCommand;

// The dump itself, for callers that have the request already: the exit status.
int dumpFile(const DumpRequest& request, Streams io);

} // namespace qdb
