#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows the INDEX header and one line per entry; with the NAME file known, the individual
// each entry names. False when the file cannot be read.
bool dumpIndexFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
