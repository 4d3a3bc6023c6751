#pragma once

#include "platform/attribute.hpp"
#include "platform/keys.hpp"
#include "platform/screen_buffer.hpp"
#include "platform/tone.hpp"
#include "session/session_block.hpp"

#include <cstdint>

namespace forms {

// The field that `nextNamedItem` or the field editor made current; `readFieldText` reads it.
struct CurrentField {
    int row = 1;
    int firstColumn = 1;
    int width = 0;
};

// What every screen form works with: the screen, the keyboard, the tone and the block's
// colours, frame characters and tone settings.
struct Console {
    platform::ScreenBuffer& screen;
    platform::KeySource& keys;
    platform::ToneDevice& tone;
    const session::SessionBlock& block;
    CurrentField field{};
};

inline platform::ColourPair elementColours(const session::SessionBlock& block, int element) {
    return {block.foregroundColours[element], block.backgroundColours[element]};
}

inline std::uint8_t elementAttribute(const session::SessionBlock& block, int element) {
    const auto colours = elementColours(block, element);
    return platform::composeAttribute(colours.foreground, colours.background);
}

// Cells in this attribute are never part of a field.
inline std::uint8_t normalAttribute(const Console& console) {
    return elementAttribute(console.block, session::element::Normal);
}

inline void useElement(Console& console, int element) {
    console.screen.setAttribute(elementAttribute(console.block, element));
}

inline void hideCursorAt(Console& console, int row, int column) {
    console.screen.showCursor(false);
    console.screen.moveCursor(row, column);
}

} // namespace forms
