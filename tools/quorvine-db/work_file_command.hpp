#pragma once

#include "command.hpp"

namespace qdb {

// `work-file NAMEFILE ROOT [-o FILE] [--force]`: the relationship work file of any individual,
// named by ID, cross-reference or name.
extern const Command workFileCommand;

} // namespace qdb
