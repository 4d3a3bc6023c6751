#pragma once

#include "command.hpp"

namespace qdb {

extern const Command exportCommand;

} // namespace qdb
