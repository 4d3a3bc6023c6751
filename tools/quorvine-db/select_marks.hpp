#pragma once

#include "database/database.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qdb {

// The selection table a SELECT work file holds, entries 0 to individualCount + 1, for the NAME
// file open in `db`, loaded as F6 loads it. Empty, with the reason in `error`, when the file
// cannot be read, is no SELECT work file, or was saved from another NAME file (its stamp or
// size differs: the "Unmatched" refusal of F6).
std::optional<std::vector<std::int16_t>> readSelectMarks(const std::filesystem::path& path,
                                                         const database::Database& db,
                                                         std::string& error);

} // namespace qdb
