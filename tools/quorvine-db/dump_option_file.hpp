#pragma once

#include "dump_output.hpp"

#include <filesystem>

namespace qdb {

// Shows the option file's header and every option by name with its value; false when it cannot
// be read.
bool dumpOptionFile(const std::filesystem::path& path, DumpOutput& dump);

} // namespace qdb
