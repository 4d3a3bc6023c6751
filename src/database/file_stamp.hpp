#pragma once

#include "platform/bytes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace database {

// The NAME file's identity stamp; every companion file carries a copy and is accepted only
// when the copy matches. Treated as six opaque bytes.
inline constexpr std::size_t FileStampWidth = 6;
using FileStamp = std::array<std::uint8_t, FileStampWidth>;

inline FileStamp readFileStamp(platform::ByteSpan bytes, std::size_t offset) {
    FileStamp stamp{};
    for (std::size_t i = 0; i < FileStampWidth; ++i) {
        stamp[i] = platform::readByte(bytes, offset + i);
    }
    return stamp;
}

inline void writeFileStamp(platform::MutableByteSpan bytes, std::size_t offset,
                           const FileStamp& stamp) {
    for (std::size_t i = 0; i < FileStampWidth; ++i) {
        platform::writeByte(bytes, offset + i, stamp[i]);
    }
}

} // namespace database
