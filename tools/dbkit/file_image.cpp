/*
 * Keeps a file as one growing byte vector and turns record numbers and offsets into spans of it.
 * Writers reach the bytes through bytesAt, which grows the image with zeros, so records can be
 * filled in any order. A span points into the vector, so a later call that grows the image can
 * leave it dangling.
 */
#include "dbkit/file_image.hpp"

#include <algorithm>

namespace dbkit {

long FileImage::recordCount() const {
    const auto length = static_cast<std::size_t>(recordLength_);
    // Rounds up, so a record cut short still counts: 25 bytes in records of 10 give 34 / 10 = 3.
    return static_cast<long>((bytes_.size() + length - 1) / length);
}

platform::MutableByteSpan FileImage::bytesAt(std::size_t offset, std::size_t length) {
    if (bytes_.size() < offset + length) {
        bytes_.resize(offset + length, 0);
    }
    return platform::MutableByteSpan(bytes_).subspan(offset, length);
}

platform::MutableByteSpan FileImage::record(long n) {
    if (n < 1) {
        return {};
    }
    const auto length = static_cast<std::size_t>(recordLength_);
    return bytesAt(static_cast<std::size_t>(n - 1) * length, length);
}

platform::ByteSpan FileImage::record(long n) const {
    const auto length = static_cast<std::size_t>(recordLength_);
    const auto start = static_cast<std::size_t>(n - 1) * length;
    // Reading never grows the image, and the last record's span may be shorter than the record
    // length.
    if (n < 1 || start >= bytes_.size()) {
        return {};
    }
    return platform::ByteSpan(bytes_).subspan(start, std::min(length, bytes_.size() - start));
}

platform::MutableByteSpan FileImage::fieldAt(long recordNumber, std::size_t offset,
                                             std::size_t width) {
    if (recordNumber < 1) {
        return {};
    }
    const auto start =
        static_cast<std::size_t>(recordNumber - 1) * static_cast<std::size_t>(recordLength_);
    // An offset past the record's end lands in the records that follow.
    return bytesAt(start + offset, width);
}

void FileImage::setByte(long recordNumber, std::size_t offset, std::uint8_t value) {
    platform::writeByte(fieldAt(recordNumber, offset, 1), 0, value);
}

void FileImage::setInt16(long recordNumber, std::size_t offset, std::int16_t value) {
    platform::writeInt16(fieldAt(recordNumber, offset, 2), 0, value);
}

void FileImage::setFileStamp(const database::FileStamp& stamp) {
    database::writeFileStamp(bytesAt(stampOffset_, database::FileStampWidth), 0, stamp);
}

void FileImage::truncate(std::size_t size) {
    // Without this test a larger size would pad the image with zeros.
    if (size < bytes_.size()) {
        bytes_.resize(size);
    }
}

platform::SaveResult FileImage::write(const std::filesystem::path& path) const {
    return platform::saveFileSafely(path, bytes_);
}

} // namespace dbkit
