#pragma once

#include "database/database.hpp"

namespace fuzzing {

// Reads everyone of the open database as the export does and writes them as GEDCOM and CSV,
// the living masked: the export's reading of a damaged file must end, and cleanly.
void exportEveryone(database::Database& db);

} // namespace fuzzing
