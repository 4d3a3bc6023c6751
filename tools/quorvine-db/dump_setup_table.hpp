#pragma once

#include "dump_output.hpp"

#include <filesystem>

namespace qdb {

// Shows every SETUP # of a printer setup table; false when it cannot be opened.
bool dumpSetupTable(const std::filesystem::path& path, DumpOutput& dump);

} // namespace qdb
