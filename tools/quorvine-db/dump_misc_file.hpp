#pragma once

#include "dump_output.hpp"
#include "dump_request.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows the MISC header and one line per record: under the kind its incoming link gives when
// the NAME file is known, otherwise in every view. False when the file cannot be read.
bool dumpMiscFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
