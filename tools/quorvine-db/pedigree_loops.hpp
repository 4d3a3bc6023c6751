#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Notes every loop of father and mother links, where someone is their own ancestor: each
// once, from the first individual of it that a walk up from ID 1 onwards meets.
void checkPedigreeLoops(const NameContext& names, DumpOutput& dump);

} // namespace qdb
