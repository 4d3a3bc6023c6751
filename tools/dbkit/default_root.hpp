#pragma once

#include "dbkit/family.hpp"

#include <cstdint>
#include <string>

namespace dbkit {

// The individual a relationship work file is made for when the user names none, and why him.
// The first individual of a file is often a submitter or a stray record with no relatives, so
// the choice is the first with parents and with children or a spouse; failing that, the first
// with any relative; failing that, the first.
struct DefaultRoot {
    std::int16_t id = 0; // 0 for a family of no one
    std::string why;     // "the first individual with parents and children or a spouse"
};
DefaultRoot defaultRoot(const Family& family);

} // namespace dbkit
