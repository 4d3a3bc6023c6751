#pragma once

#include "command.hpp"

namespace qdb {

// `session init FILE`: writes a complete default session block.
extern const Command sessionCommand;

} // namespace qdb
