#pragma once

#include "platform/fixed_text.hpp"
#include "platform/record_file.hpp"

#include <cstdint>
#include <vector>

namespace database {

// The first steps of every open: the stored name must name a readable file, which is then
// opened with the given record length and its record 1 read into `header`. False on any file
// error; the caller shows its own message.
bool openAndReadHeader(platform::RecordFile& file, const platform::FixedText& storedName,
                       int recordLength, std::vector<std::uint8_t>& header);

} // namespace database
