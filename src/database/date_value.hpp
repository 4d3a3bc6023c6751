#pragma once

#include "platform/bytes.hpp"

#include <compare>
#include <cstddef>
#include <cstdint>

namespace database {

// A date as the family files store it: two words, year then month × 100 + day. A 0 in either
// word means that part is not recorded; 0/0 is no date at all.
struct DateValue {
    std::int16_t year = 0;
    std::int16_t monthDay = 0;

    bool isEmpty() const { return year == 0 && monthDay == 0; }

    static DateValue read(platform::ByteSpan bytes, std::size_t offset) {
        return {platform::readInt16(bytes, offset), platform::readInt16(bytes, offset + 2)};
    }
    void write(platform::MutableByteSpan bytes, std::size_t offset) const {
        platform::writeInt16(bytes, offset, year);
        platform::writeInt16(bytes, offset + 2, monthDay);
    }

    // Year first, then month and day, both as signed words.
    friend auto operator<=>(const DateValue&, const DateValue&) = default;
};

} // namespace database
