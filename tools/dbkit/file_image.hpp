#pragma once

#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"
#include "platform/safe_save.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace dbkit {

// The bytes of one family database file before it is written, with hooks that damage it on
// purpose for tests: any field of any record can be set, the type letter and the stamp
// replaced, the file cut short.
class FileImage {
  public:
    FileImage(int recordLength, std::size_t stampOffset)
        : recordLength_(recordLength), stampOffset_(stampOffset) {}

    int recordLength() const { return recordLength_; }
    long recordCount() const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Record n (1-based) of the record length; the image grows to hold it. There is no record
    // before the first: n < 1 gives an empty span, and writes there go nowhere.
    platform::MutableByteSpan record(long n);
    platform::ByteSpan record(long n) const;
    // Item n is file record n + 1.
    platform::MutableByteSpan item(long n) { return record(n + 1); }

    // Offsets count from the start of the record and may reach past its end. Setting a field of
    // a record before the first does nothing.
    void setByte(long recordNumber, std::size_t offset, std::uint8_t value);
    void setInt16(long recordNumber, std::size_t offset, std::int16_t value);
    void setItemInt16(long item, std::size_t offset, std::int16_t value) {
        setInt16(item + 1, offset, value);
    }
    void setFileType(char type) { setByte(1, 0, static_cast<std::uint8_t>(type)); }
    void setFileStamp(const database::FileStamp& stamp);
    // Keeps only the first `size` bytes.
    void truncate(std::size_t size);

    // Saves the image to `path` safely, replacing what is there; the reason when it fails.
    platform::SaveResult write(const std::filesystem::path& path) const;

  private:
    platform::MutableByteSpan bytesAt(std::size_t offset, std::size_t length);
    platform::MutableByteSpan fieldAt(long recordNumber, std::size_t offset, std::size_t width);

    int recordLength_;
    std::size_t stampOffset_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace dbkit
