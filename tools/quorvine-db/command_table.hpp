#pragma once

#include "command.hpp"

#include <span>

namespace qdb {

// Every command of the tool, in the order `--help` lists them.
std::span<const Command* const> commandTable();

} // namespace qdb
