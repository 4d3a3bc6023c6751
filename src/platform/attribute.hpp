#pragma once

#include <cstdint>

namespace platform {

// The PC attribute byte: foreground in the low nibble, background in bits 4 to 6, blink in
// bit 7. A foreground of 16 to 31 is colour n - 16 blinking.
constexpr std::uint8_t composeAttribute(int foreground, int background) {
    return static_cast<std::uint8_t>((foreground & 15) + 128 * ((foreground / 16) & 1) +
                                     16 * (background & 7));
}

struct ColourPair {
    int foreground = 7;
    int background = 0;
    friend constexpr bool operator==(ColourPair, ColourPair) = default;
};

constexpr ColourPair splitAttribute(std::uint8_t attribute) {
    return {attribute % 16 + (attribute > 127 ? 16 : 0), (attribute % 128) / 16};
}

} // namespace platform
