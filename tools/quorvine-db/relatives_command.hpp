#pragma once

#include <ostream>
#include <span>
#include <string>

namespace quorvine_db {

inline constexpr const char* RelativesUsage =
    "usage: quorvine-db relatives WORKFILE --name NAMEFILE [--civil] [--tsv]";

// Lists everyone the relationship work file relates to its root: ID, relationship word and
// name, in ID order. `args` are the words after "relatives". Returns the exit status.
int runRelatives(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace quorvine_db
