#pragma once

#include "database/name_record.hpp"

#include <string>

namespace qdb {

// An individual's name as a listing of the tool prints it: as the report's NAME column shows it
// by default, surname first in capitals, in UTF-8 with no byte acting as a control code.
std::string listedName(const database::IndividualRecord& person);

} // namespace qdb
