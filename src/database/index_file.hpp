#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// Whether an INDEX file with fewer entries than the NAME file has individuals is opened, or
// answered with the question "INDEX File is incomplete...Continue (Y/N)?".
enum class WhenIncomplete { Ask, Continue };

// Opens the INDEX file as handle 5, checks its stamp and sets db.index: the husband-surname
// flag, the translated key codes and the number of key columns. An incomplete index is opened
// only with WhenIncomplete::Continue; otherwise the result says the question must be asked
// (the husband-surname flag is already set from the header then), and on a yes the caller
// opens again with Continue.
OpenResult openIndexFile(const platform::FixedText& storedName, Database& db,
                         WhenIncomplete incomplete = WhenIncomplete::Ask);

// The individual ID at index position i (1 to entryCount); 0 when the file ends before it.
std::int16_t indexEntry(Database& db, long i);

} // namespace database
