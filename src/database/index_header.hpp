#pragma once

#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"

#include <array>
#include <cstdint>

namespace database {

// The INDEX file is read twice: its header as one 28-byte record, then the whole file as
// 2-byte records, each entry after the header one individual ID.
namespace index_layout {
inline constexpr int HeaderRecordLength = 28;
inline constexpr int EntryRecordLength = 2;
inline constexpr char FileType = 'X';
inline constexpr int MaxKeys = 7; // as many key words as the 28 bytes hold
inline constexpr std::uint8_t HusbandSurnameBit = 0x80;
inline constexpr std::uint8_t HeaderLengthMask = 0x7F;
inline constexpr int FixedHeaderBytes = 14;

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int HeaderInfo = 1;
inline constexpr int FileStampAt = 2;
inline constexpr int EntryCount = 12;
inline constexpr int FirstKey = 14;
} // namespace header
} // namespace index_layout

struct IndexHeader {
    char fileType = 0;
    std::uint8_t headerInfo = 0;
    FileStamp fileStamp{};
    std::int16_t entryCount = 0;
    // The whole key words; their high bytes are the key codes.
    std::array<std::int16_t, index_layout::MaxKeys> keyWords{};

    bool husbandSurname() const { return (headerInfo & index_layout::HusbandSurnameBit) != 0; }
    int headerLengthBytes() const { return headerInfo & index_layout::HeaderLengthMask; }

    static IndexHeader from(platform::ByteSpan bytes) {
        using namespace index_layout::header;
        IndexHeader h;
        h.fileType = static_cast<char>(platform::readByte(bytes, FileTypeAt));
        h.headerInfo = platform::readByte(bytes, HeaderInfo);
        h.fileStamp = readFileStamp(bytes, FileStampAt);
        h.entryCount = platform::readInt16(bytes, EntryCount);
        for (int i = 0; i < index_layout::MaxKeys; ++i) {
            h.keyWords[static_cast<std::size_t>(i)] = platform::readInt16(bytes, FirstKey + 2 * i);
        }
        return h;
    }
};

} // namespace database
