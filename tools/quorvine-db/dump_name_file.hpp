#pragma once

#include "dump_output.hpp"

#include <filesystem>

namespace qdb {

// Shows the NAME header and one line per individual, and checks the links between
// individuals; false when the file cannot be read.
bool dumpNameFile(const std::filesystem::path& path, DumpOutput& dump);

} // namespace qdb
