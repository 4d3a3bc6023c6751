#pragma once

#include "database/database.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>
#include <optional>

namespace database {

// The surname a woman is shown under while husbands' surnames are in use: the spouse's of her
// latest marriage, unless her record says she keeps her own. None when her own surname stands.
// Reads the MISC file and the spouse's record, so the NAME buffer no longer holds hers.
std::optional<platform::FixedText> husbandsSurname(Database& db, const IndividualRecord& woman,
                                                   std::int16_t womanId);

} // namespace database
