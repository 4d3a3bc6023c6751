#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "forms/console.hpp"
#include "kinship/relative_index.hpp"
#include "platform/fixed_text.hpp"

namespace kinship {

// Replaces `index` by one built from the relationship work file named `workFileName` (the
// block's REL WORK name), for the NAME file open in `db`, and gives what the work file's open
// found. On a failed open the previous index is kept. The work file is closed again either
// way.
database::OpenResult buildRelativeIndex(const platform::FixedText& workFileName,
                                        database::Database& db, RelativeIndex& index);

// The same as the report does it: "Creating RELATIVE Index" stands on the status line while
// the index is built, and a failed open shows its message. True when the index was built.
bool buildRelativeIndexShowing(forms::Console& console, const platform::FixedText& workFileName,
                               database::Database& db, RelativeIndex& index);

} // namespace kinship
