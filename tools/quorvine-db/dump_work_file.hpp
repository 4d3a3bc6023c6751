#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows the relationship work file list by list, block by block, one line per member; with the
// NAME file known, the individual each member is. False when the file cannot be read.
bool dumpWorkFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
