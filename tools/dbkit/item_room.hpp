#pragma once

#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"

#include <cstddef>
#include <vector>

namespace dbkit {

// What a family too large for its 16-bit item numbers has to give up.
enum class LeftOutKind { Comments, Occupation, Places, Address };

struct LeftOutItem {
    LeftOutKind kind = LeftOutKind::Comments;
    bool marriage = false; // else a person's
    std::size_t index = 0; // into people or marriages
};

// Clears what the MISC and ADDRESS files have no item number for, and says what went, in the
// order it went. The marriage records themselves, which carry the links between people, are
// kept; of the rest comments go first, then occupations, then places (a person's, then a
// marriage's), each from the last person or marriage back. Addresses, which the ADDRESS file
// numbers apart, go the same way. Each step is counted once, so a family of any size takes
// one pass.
std::vector<LeftOutItem> makeRoomForItems(Family& family, const WriteOptions& options);

} // namespace dbkit
