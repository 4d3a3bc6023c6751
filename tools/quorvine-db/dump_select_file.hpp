#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows a SELECT work file: its header, each saved rule and the marked IDs; with the NAME file
// known, whether quorvine would take it. False when the file cannot be read.
bool dumpSelectFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
