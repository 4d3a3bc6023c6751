/*
 * Reads the occupation text out of a MISC item for readOccupation.
 */
#pragma once

#include "database/misc_layout.hpp"
#include "platform/fixed_text.hpp"

namespace database {

struct OccupationRecord {
    platform::FixedText occupation{misc_layout::occupation::OccupationWidth};

    static OccupationRecord from(platform::ByteSpan bytes) {
        using namespace misc_layout::occupation;
        OccupationRecord r;
        // The text covers bytes 20 to 49, up to the record's end.
        r.occupation = platform::readText(bytes, Occupation, OccupationWidth);
        return r;
    }
};

} // namespace database
