#pragma once

#include "command.hpp"

namespace qdb {

// `setup-table FILE`: writes a printer setup table with three filled-in setups.
extern const Command setupTableCommand;

} // namespace qdb
