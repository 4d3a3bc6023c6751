#pragma once

#include "database/name_record.hpp"

#include <string>

namespace qdb {

// An individual's name as the lists of the tool show it: surname first in capitals, then the
// given names, in UTF-8. No byte of a name reaches a terminal or a script as a control code
// (or a tab): each shows as its PC glyph.
std::string displayedName(const database::IndividualRecord& person);

} // namespace qdb
