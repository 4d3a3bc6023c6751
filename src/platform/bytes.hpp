#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Little-endian fields at fixed offsets of a record. Every record view reads through these, so
// no field is ever read outside its record: a field past the end of the span reads as zero.
using ByteSpan = std::span<const std::uint8_t>;
using MutableByteSpan = std::span<std::uint8_t>;

inline std::uint8_t readByte(ByteSpan bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

inline std::int16_t readInt16(ByteSpan bytes, std::size_t offset) {
    // A whole field in the record is one load on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        if (offset < bytes.size() && bytes.size() - offset >= 2) {
            std::uint16_t word;
            std::memcpy(&word, bytes.data() + offset, sizeof word);
            return static_cast<std::int16_t>(word);
        }
    }
    const auto low = readByte(bytes, offset);
    const auto high = readByte(bytes, offset + 1);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

inline std::string readText(ByteSpan bytes, std::size_t offset, std::size_t width) {
    std::string text(width, '\0');
    for (std::size_t i = 0; i < width; ++i) {
        text[i] = static_cast<char>(readByte(bytes, offset + i));
    }
    return text;
}

// A text field where it stands in the record, without a copy; a record cut short reads as an
// empty text.
inline std::string_view textAt(ByteSpan bytes, std::size_t offset, std::size_t width) {
    if (offset + width > bytes.size()) {
        return {};
    }
    return {reinterpret_cast<const char*>(bytes.data()) + offset, width};
}

// A record known to be whole, so that its fields at fixed offsets are read without a check
// each: the length is checked once here, and a record cut short reads as zeros.
template <std::size_t Length> std::span<const std::uint8_t, Length> wholeRecord(ByteSpan bytes) {
    static constexpr std::array<std::uint8_t, Length> zeros{};
    if (bytes.size() < Length) {
        return zeros;
    }
    return bytes.first<Length>();
}

inline void writeByte(MutableByteSpan bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) {
        bytes[offset] = value;
    }
}

inline void writeInt16(MutableByteSpan bytes, std::size_t offset, std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    writeByte(bytes, offset, static_cast<std::uint8_t>(word & 0xFF));
    writeByte(bytes, offset + 1, static_cast<std::uint8_t>(word >> 8));
}

// Writes exactly `width` bytes: the text, then blank fill.
inline void writeText(MutableByteSpan bytes, std::size_t offset, std::size_t width,
                      std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) {
        writeByte(bytes, offset + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
    }
}

} // namespace platform
