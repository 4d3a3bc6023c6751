#pragma once

#include "selection/pattern_match.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace selection {

// A pattern that remembers its answers for the texts met so far in a pass, when working them
// out costs more than looking them up: a sound-alike pattern codes the text from every
// occurrence of its initial, while a family file names the same surnames again and again. A
// text is remembered in one of the two slots of the set chosen by its hash, so a few kilobytes
// serve any file.
class RememberingMatcher {
  public:
    RememberingMatcher(std::string_view pattern, int fieldLength);

    bool matches(std::string_view text);

  private:
    // Record fields are at most this long; a longer text is never remembered.
    static constexpr std::size_t LongestKept = 32;
    static constexpr std::size_t Ways = 2;
    static constexpr std::size_t Sets = 128;
    static_assert(std::has_single_bit(Sets));

    struct Slot {
        std::array<char, LongestKept> text{};
        std::uint8_t length = LongestKept + 1; // no text is this long: the slot is free
        bool answer = false;
    };

    static std::size_t setOf(std::string_view text);
    bool remembered(std::string_view text);

    PatternMatcher matcher_;
    std::vector<Slot> slots_;
};

} // namespace selection
