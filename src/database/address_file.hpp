#pragma once

#include "database/database.hpp"
#include "database/date_value.hpp"
#include "database/open_result.hpp"
#include "database/record_views.hpp"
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
// The same choice with the address records given by `recordOf` (an item number to its bytes),
// for a pass that reads them its own way. Only the start dates are compared, read in place.
template <typename RecordOf>
std::int16_t latestResidenceAmong(RecordOf recordOf, std::int16_t ownItem,
                                  std::int16_t coupleItem) {
    const auto fromDate = [&recordOf](std::int16_t n) {
        return DateValue::read(recordOf(n), address_layout::FromDate);
    };
    const std::int16_t own = ownItem > 0 ? ownItem : 0;
    const DateValue ownFrom = own > 0 ? fromDate(own) : DateValue{};
    // On equal dates the couple's address wins.
    if (coupleItem > 0 && fromDate(coupleItem) >= ownFrom) {
        return coupleItem;
    }
    return own;
}

} // namespace database
