#pragma once

#include "platform/keys.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace platform {

// One key the program knows: the terminfo name of the key and what common terminals send for
// it, for terminal descriptions that lack the key.
struct KeyBinding {
    Key key;
    std::string_view capability;
    std::array<std::string_view, 4> sequences{};
};

std::span<const KeyBinding> keyBindings();

// The key for a character the terminal delivered: control characters are keys in their own
// right (Enter 13, Tab 9, Backspace 8, Escape 27); the rest become code page 437, and
// characters the PC does not have give nothing.
std::optional<Key> keyForCharacter(char32_t character);

// The PC's extended key for Alt with a letter (either case) or a digit, as a terminal sends it:
// Escape, then the character. Nothing for other characters.
std::optional<Key> altKeyFor(char32_t character);

// The curses key codes of the terminal now in use, each tied to its key.
class KeyCodes {
  public:
    // Reads the terminal's description for every binding and teaches curses the sequences it
    // does not know. Runs on a started curses screen.
    void learn();
    std::optional<Key> keyFor(int cursesCode) const;

  private:
    std::unordered_map<int, Key> keys_;
};

} // namespace platform
