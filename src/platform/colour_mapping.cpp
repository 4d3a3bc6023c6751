#include "platform/colour_mapping.hpp"

#include <array>

namespace platform {
namespace {

// PC colour order is black, blue, green, cyan, red, magenta, brown, light grey; ANSI swaps
// blue with red and cyan with brown (yellow).
constexpr std::array<int, 8> ansiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The sixteen PC colours as their nearest 256-colour palette entries, so brown stays brown
// whatever the terminal's theme does to its first sixteen colours.
constexpr std::array<int, 16> paletteColour = {16,  19, 34, 37, 124, 127, 130, 248,
                                               240, 63, 83, 87, 203, 207, 227, 231};

} // namespace

ColourDepth colourDepth(bool hasColours, int colours) {
    if (!hasColours || colours < 8) {
        return ColourDepth::Monochrome;
    }
    if (colours >= 256) {
        return ColourDepth::Palette256;
    }
    return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

TerminalStyle terminalStyle(std::uint8_t attribute, ColourDepth depth) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const bool bright = foreground >= 8;
    TerminalStyle style;
    style.blink = (attribute & 0x80) != 0;
    switch (depth) {
    case ColourDepth::Monochrome:
        // As on a monochrome adapter: any background shows as inverse video.
        style.bold = bright;
        style.reverse = background != 0;
        break;
    case ColourDepth::Eight:
        style.foreground = ansiColour[foreground & 7];
        style.background = ansiColour[background];
        style.bold = bright;
        break;
    case ColourDepth::Sixteen:
        style.foreground = ansiColour[foreground & 7] + (bright ? 8 : 0);
        style.background = ansiColour[background];
        break;
    case ColourDepth::Palette256:
        style.foreground = paletteColour[foreground];
        style.background = paletteColour[background];
        break;
    }
    return style;
}

} // namespace platform
