#pragma once

#include "command.hpp"

namespace qdb {

// `demo DIR`: writes the demo database with its session block and printer setup table.
extern const Command demoCommand;

} // namespace qdb
