#pragma once

#include "session/session_block.hpp"

#include <ostream>

namespace startup {

// Lets a failed comparison of two blocks show which member differs.
void PrintTo(const session::SessionBlock& block, std::ostream* out);

} // namespace startup
