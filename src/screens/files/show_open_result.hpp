#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "forms/console.hpp"
#include "kinship/relative_index.hpp"
#include "platform/fixed_text.hpp"

namespace database {

// Shows what an open found, as the program's screens do: nothing when the file opened; a
// failure's message in colour element 1 from its column, then one key, then the status line
// cleared or kept as the failure says. True when the file is open.
//
// The incomplete-index question is shown the same way and its one key read; the result is
// then true when the answer was Y or y, and the caller opens again accepting the incomplete
// index (openIndexFileAsking does both).
bool showOpenResult(forms::Console& console, const OpenResult& result);

// The NAME file the session block names, opened as every command opens it first: a failure
// is shown. True when the file is open.
bool openNameFileShowing(forms::Console& console, Database& db);

// The INDEX open as the report makes it: a failure is shown, the incomplete-index question is
// asked, and on Y or y the incomplete index is opened. True when the file is open.
bool openIndexFileAsking(forms::Console& console, const platform::FixedText& storedName,
                         Database& db);

// The relative index built as the report builds it: "Creating RELATIVE Index" stands on the
// status line meanwhile, and a failed open shows its message. True when the index was built.
bool buildRelativeIndexShowing(forms::Console& console, const platform::FixedText& workFileName,
                               Database& db, kinship::RelativeIndex& index);

} // namespace database
