#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "kinship/relative_index.hpp"
#include "platform/fixed_text.hpp"

namespace kinship {

// Replaces `index` by one built from the relationship work file named `workFileName` (the
// block's REL WORK name), for the NAME file open in `db`. On a failed open the previous index
// is kept, the open has shown its message, and the result is false. The work file is closed
// again either way.
bool buildRelativeIndex(forms::Console& console, const platform::FixedText& workFileName,
                        database::Database& db, RelativeIndex& index);

} // namespace kinship
