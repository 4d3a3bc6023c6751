#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// Opens the ADDRESS file as handle 2 in the layout its header names and checks its stamp
// against the open NAME file's.
OpenResult openAddressFile(const platform::FixedText& storedName, Database& db);

// Reads item n into the ADDRESS buffer.
AddressRecord readAddress(Database& db, std::int16_t n);
// The same without making a record value of it, for a caller that reads it through a view.
void readAddressBytes(Database& db, std::int16_t n);

// The address item where the individual lives now: the own address, or the couple address of
// marriage `marriageItem` when that is as recent or more recent. 0 when there is none; the
// chosen address is left in the ADDRESS buffer. Reads the MISC file for the marriage.
std::int16_t findLatestResidence(Database& db, const IndividualRecord& individual,
                                 std::int16_t marriageItem);
// The same for the individual whose own address is item `ownItem`.
std::int16_t findLatestResidence(Database& db, std::int16_t ownItem, std::int16_t marriageItem);
// The same choice with the ADDRESS buffer left as it is, for a caller that reads the chosen
// address in place (addressRecordOf).
std::int16_t latestResidenceItem(Database& db, std::int16_t ownItem, std::int16_t marriageItem);
// The same choice between two address items, for a caller that has read the couple address.
std::int16_t latestResidenceBetween(Database& db, std::int16_t ownItem, std::int16_t coupleItem);

} // namespace database
