#pragma once

#include "database/date_value.hpp"

#include <string>

namespace exports {

// A date as YYYY-MM-DD with the parts not recorded left out (1850-03, 1850), so that dates
// sort as texts; empty without a year. A month past 12 counts as not recorded, and so does a
// day without its month. Years are those the report shows: 1 to 9998.
std::string sortableDate(database::DateValue date);

} // namespace exports
