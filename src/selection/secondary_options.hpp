#pragma once

#include "selection/selection_state.hpp"

#include <cstdint>

namespace selection {

// Which relatives of each individual that stays selected are added: the bit of letter n
// (A = 1) is 2 to the power n, and is also the mark it sets on the relative.
struct SecondaryOptions {
    std::int16_t bits = 0;

    static constexpr std::int16_t bitOf(char letter) {
        return static_cast<std::int16_t>(1 << (letter - 'A' + 1));
    }
    bool any() const { return bits != 0; }
    bool has(std::int16_t bit) const { return (bits & bit) != 0; }

    friend bool operator==(SecondaryOptions, SecondaryOptions) = default;
};

namespace secondary {
inline constexpr std::int16_t Child = SecondaryOptions::bitOf('A');
inline constexpr std::int16_t Parent = SecondaryOptions::bitOf('B');
inline constexpr std::int16_t Spouse = SecondaryOptions::bitOf('C');
inline constexpr std::int16_t SpouseParent = SecondaryOptions::bitOf('D');
inline constexpr std::int16_t ChildSpouse = SecondaryOptions::bitOf('E');
static_assert(Child == mark::Child && Parent == mark::Parent && Spouse == mark::Spouse &&
              SpouseParent == mark::SpouseParent && ChildSpouse == mark::ChildSpouse);
} // namespace secondary

} // namespace selection
