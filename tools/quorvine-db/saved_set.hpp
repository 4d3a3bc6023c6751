#pragma once

#include "database/database.hpp"
#include "selection/selection_sets.hpp"

#include <filesystem>
#include <string>

namespace qdb {

// Opens the SELECT work file `file` for a load or a combination. A file that is not there is
// never made, as the screens make it. Empty when it opened, else one line saying why not.
std::string openSavedSet(database::Database& db, const std::filesystem::path& file);

// Why the set in `file` could not be used, in words for the command line.
std::string savedSetFailure(const std::filesystem::path& file, const selection::SetResult& result);

} // namespace qdb
