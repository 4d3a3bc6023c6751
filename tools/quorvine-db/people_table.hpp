#pragma once

#include "people_lookup.hpp"

#include <ostream>
#include <span>

namespace qdb {

// The individuals, one a line under a heading: ID, cross-reference (when the database has
// them), years of birth and death, the parents' IDs and the name.
void printPeople(std::ostream& out, const People& people, std::span<const int> ids);

} // namespace qdb
