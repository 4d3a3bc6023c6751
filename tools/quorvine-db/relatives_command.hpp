#pragma once

#include "command.hpp"

namespace qdb {

// `relatives WORKFILE --name NAMEFILE [--civil] [--tsv]`: everyone the relationship work file
// relates to its root, in ID order, with the relationship word and the name.
extern const Command relativesCommand;

} // namespace qdb
