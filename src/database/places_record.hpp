#pragma once

#include "database/misc_layout.hpp"
#include "platform/fixed_text.hpp"

namespace database {

// Birth and death place when reached from an individual; the marriage place (place1) when
// reached from a marriage.
struct PlacesRecord {
    platform::FixedText place1{misc_layout::places::PlaceWidth};
    platform::FixedText place2{misc_layout::places::PlaceWidth};

    static PlacesRecord from(platform::ByteSpan bytes) {
        using namespace misc_layout::places;
        PlacesRecord r;
        r.place1 = platform::readText(bytes, Place1, PlaceWidth);
        r.place2 = platform::readText(bytes, Place2, PlaceWidth);
        return r;
    }
};

} // namespace database
