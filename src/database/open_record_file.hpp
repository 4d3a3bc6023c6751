#pragma once

#include "platform/fixed_text.hpp"
#include "platform/record_file.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace database {

// The first steps of every open: the stored name must name a readable file, which is then
// opened with the given record length and its record 1 read into `header`. On any file error
// the file is closed, `header` holds zero bytes, `reason` the system's reason, and the result
// is false; the caller reports its own message. A file open in memory only
// (RecordFile::openInMemory) is read as it is, and the stored name is not looked up.
bool openAndReadHeader(platform::RecordFile& file, const platform::FixedText& storedName,
                       int recordLength, std::vector<std::uint8_t>& header, std::string& reason);

} // namespace database
