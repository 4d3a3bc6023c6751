#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "kinship/relative_index.hpp"
#include "platform/fixed_text.hpp"

namespace kinship {

// Replaces `index` by one built from the relationship work file named `workFileName` (the
// block's REL WORK name), for the NAME file open in `db`, and gives what the work file's open
// found. On a failed open the previous index is kept. The work file is closed again either
// way.
database::OpenResult buildRelativeIndex(const platform::FixedText& workFileName,
                                        database::Database& db, RelativeIndex& index);

} // namespace kinship
