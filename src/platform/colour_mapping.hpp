#pragma once

#include <cstdint>

namespace platform {

enum class ColourDepth { Monochrome, Eight, Sixteen, Palette256 };

ColourDepth colourDepth(bool hasColours, int colours);

// How one PC attribute looks on a terminal. Colours are terminal colour numbers (ANSI order,
// then the 256-colour palette); -1 leaves the terminal's own colour.
struct TerminalStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend constexpr bool operator==(TerminalStyle, TerminalStyle) = default;
};

// The one place where the PC attribute byte is turned into what the terminal can show.
TerminalStyle terminalStyle(std::uint8_t attribute, ColourDepth depth);

} // namespace platform
