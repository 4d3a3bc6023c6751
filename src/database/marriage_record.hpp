#pragma once

#include "database/date_value.hpp"
#include "database/misc_layout.hpp"

#include <cstdint>

namespace database {

// One marriage, shared by both partners: each partner's chain of marriages continues on that
// partner's own side of the record.
struct MarriageRecord {
    std::int16_t partner1Id = 0;
    std::int16_t partner1NextMarriage = 0;
    std::int16_t addressRec = 0;
    std::int16_t commentRec = 0;
    DateValue marriageDate;
    DateValue endDate;
    std::int16_t placeRec = 0;
    std::int16_t partner2Id = 0;
    std::int16_t partner2NextMarriage = 0;

    bool hasEnded() const { return !endDate.isEmpty(); }

    static MarriageRecord from(platform::ByteSpan bytes) {
        using namespace misc_layout::marriage;
        using platform::readInt16;
        MarriageRecord r;
        r.partner1Id = readInt16(bytes, Partner1Id);
        r.partner1NextMarriage = readInt16(bytes, Partner1NextMarriage);
        r.addressRec = readInt16(bytes, AddressRec);
        r.commentRec = readInt16(bytes, CommentRec);
        r.marriageDate = DateValue::read(bytes, MarriageDate);
        r.endDate = DateValue::read(bytes, EndDate);
        r.placeRec = readInt16(bytes, PlaceRec);
        r.partner2Id = readInt16(bytes, Partner2Id);
        r.partner2NextMarriage = readInt16(bytes, Partner2NextMarriage);
        return r;
    }
};

struct SpouseAndNext {
    std::int16_t spouseId = 0;
    std::int16_t nextMarriage = 0;
};

// The individual's side is found by ID; a record naming the same ID twice counts as side 1.
inline SpouseAndNext spouseAndNext(const MarriageRecord& marriage, std::int16_t individualId) {
    if (marriage.partner1Id == individualId) {
        return {marriage.partner2Id, marriage.partner1NextMarriage};
    }
    return {marriage.partner1Id, marriage.partner2NextMarriage};
}

} // namespace database
