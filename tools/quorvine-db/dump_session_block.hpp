#pragma once

#include "dump_output.hpp"

#include <filesystem>

namespace qdb {

// Shows a session block member by member; false when it cannot be read or decoded.
bool dumpSessionBlock(const std::filesystem::path& path, DumpOutput& dump);

} // namespace qdb
