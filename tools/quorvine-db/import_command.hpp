#pragma once

#include "command.hpp"

namespace qdb {

// `import FILE.ged DIR [--root XREF] [--force]`: a complete database folder from a GEDCOM file.
extern const Command importCommand;

} // namespace qdb
