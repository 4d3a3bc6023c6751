#pragma once

#include "database/file_stamp.hpp"
#include "dbkit/family.hpp"
#include "dbkit/index_writer.hpp"

#include <string>
#include <string_view>

namespace dbkit {

// A name as the index sorts it: letters in capitals, the accented letters of code page 437 as
// their plain letter (É and é as E, ñ as N, æ as AE, ß as SS), every other byte as it is, and
// no trailing blanks, so that an empty surname sorts first and Müller next to Muller.
std::string collationKey(std::string_view pcText);

// An INDEX file by name (key code 1): surname, then given names, by their collation keys; where
// those are equal, by the names as stored, then by ID. Married women are under their own
// surnames (the husband-surname bit is off).
IndexSpec indexByName(const Family& family, const database::FileStamp& stamp = DefaultStamp);

} // namespace dbkit
