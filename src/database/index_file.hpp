#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// Opens the INDEX file as handle 5, checks its stamp, asks whether an index with fewer entries
// than the NAME file has individuals may be used, and sets db.index: the husband-surname flag,
// the translated key codes and the number of key columns.
bool openIndexFile(forms::Console& console, const platform::FixedText& storedName, Database& db);

// The individual ID at index position i (1 to entryCount); 0 when the file ends before it.
std::int16_t indexEntry(Database& db, long i);

} // namespace database
