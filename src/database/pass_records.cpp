/*
 * Fallback look-ups for records PassRecords doesn't hold; they may reuse the Database's buffers,
 * overwriting what an earlier view shows.
 */
#include "database/pass_records.hpp"

namespace database {

NameView PassRecords::nameReadInto(std::int16_t id) const {
    return nameRecordOf(db_, id);
}

platform::ByteSpan PassRecords::miscReadInto(std::int16_t item) const {
    return miscRecordOf(db_, item);
}

platform::ByteSpan PassRecords::addressReadInto(std::int16_t item) const {
    return addressRecordOf(db_, item);
}

} // namespace database
