#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows the ADDRESS header and one line per address in the layout the header names; with the
// NAME file known, whose own address each one is. False when the file cannot be read.
bool dumpAddressFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
