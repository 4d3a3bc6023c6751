#pragma once

#include "dump_output.hpp"

#include <filesystem>

namespace qdb {

// Shows the option file: its signature, version and the saved option string.
bool dumpOptionFile(const std::filesystem::path& path, DumpOutput& dump);

} // namespace qdb
