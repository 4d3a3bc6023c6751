#pragma once

#include "command.hpp"

namespace qdb {

// `find DB TEXT...`: everyone whose name holds every word, with ID, cross-reference, years
// and parents.
extern const Command findCommand;

} // namespace qdb
