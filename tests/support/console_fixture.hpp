#pragma once

#include "forms/console.hpp"
#include "session/session_block.hpp"
#include "support/recording_tone.hpp"
#include "support/scripted_keys.hpp"

#include <string>

namespace testing_support {

// A console on a screen buffer with scripted keys and a recorded tone, coloured by the default
// session block, for tests of single screens and messages.
struct ConsoleFixture {
    ConsoleFixture();
    explicit ConsoleFixture(session::SessionBlock sessionBlock);

    // The characters of row `row`, columns 1 to 80.
    std::string row(int row) const { return screen.text(row, 1, 80); }
    // The characters of the status line, columns 1 to 78, with the trailing blanks cut.
    std::string status() const;
    std::uint8_t attribute(int element) const { return forms::elementAttribute(block, element); }

    session::SessionBlock block;
    platform::ScreenBuffer screen;
    ScriptedKeys keys;
    RecordingTone tone;
    forms::Console console;
};

} // namespace testing_support
