#pragma once

#include "command.hpp"

namespace qdb {

// `select DB ...`: a base, rules, secondary options and saved sets, as F3 and F6 take them.
extern const Command selectCommand;

} // namespace qdb
