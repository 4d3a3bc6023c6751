#pragma once

#include "database/file_stamp.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/file_image.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dbkit {

// An INDEX file: sort keys by their key codes (stored in the high byte of each key word), the
// IDs in index order and the husband-surname bit.
struct IndexSpec {
    std::vector<std::uint8_t> keyCodes;
    std::vector<std::int16_t> entries;
    bool husbandSurname = false;
    database::FileStamp stamp = DefaultStamp;
    // The header's entryCount; the number of entries unless set.
    std::optional<std::int16_t> entryCount;
};

FileImage encodeIndex(const IndexSpec& spec);
bool writeIndexFile(const std::filesystem::path& path, const IndexSpec& spec);

} // namespace dbkit
