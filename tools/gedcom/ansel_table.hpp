#pragma once

#include <cstdint>

namespace gedcom {

// What one byte of ANSEL stands for. Bytes 0 to 127 are ASCII. A combining mark comes before
// the letter it belongs to. `character` is 0 for a byte that ANSEL leaves undefined.
struct AnselCharacter {
    char32_t character = 0;
    bool combining = false;
};

AnselCharacter anselCharacter(std::uint8_t byte);

} // namespace gedcom
