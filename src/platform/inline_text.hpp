#pragma once

#include "platform/fixed_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Inlined with a short source or target, GCC's optimiser warns of copies of the lengths that
// the callers' checks rule out.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// `n` characters, Block to 2 * Block of them, as a block from each end.
template <std::size_t Block> void copyAsTwoBlocks(char* to, const char* from, std::size_t n) {
    std::memcpy(to, from, Block);
    std::memcpy(to + n - Block, from + n - Block, Block);
}

// Copies `n` characters between places that do not overlap. Most texts of a report line are
// a few dozen characters, and a copy of any length spends more on its length than on them:
// up to 64 go as two fixed blocks that overlap in the middle.
inline void copyShortText(char* to, const char* from, std::size_t n) {
    if (n >= 32 && n <= 64) {
        copyAsTwoBlocks<32>(to, from, n);
    } else if (n >= 16 && n < 32) {
        copyAsTwoBlocks<16>(to, from, n);
    } else if (n >= 8 && n < 16) {
        copyAsTwoBlocks<8>(to, from, n);
    } else if (n >= 4 && n < 8) {
        copyAsTwoBlocks<4>(to, from, n);
    } else if (n > 0 && n < 4) {
        // One, two or three: the first, the middle and the last.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 64) {
        std::memcpy(to, from, n);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// A text of exactly N characters held in place, blank-padded, as a FixedText is: what the
// formatters of a report line return, since a report makes several of them on every line and
// none should cost an allocation.
template <std::size_t N> class InlineText {
  public:
    InlineText() = default;
    explicit InlineText(std::string_view value) { assign(value); }

    // Left-aligned, padded with blanks or cut at N; the value is never a part of this text. All
    // N are blanked first, a fill of a constant size, rather than the rest after the value, a
    // fill of any size.
    void assign(std::string_view value) {
        const std::size_t n = value.size() < N ? value.size() : N;
        chars_.fill(' ');
        copyShortText(chars_.data(), value.data(), n);
    }

    static constexpr std::size_t width() { return N; }
    std::string_view view() const { return {chars_.data(), N}; }
    std::string str() const { return std::string(view()); }
    std::string_view trimmed() const { return withoutTrailingBlanks(view()); }
    char operator[](std::size_t i) const { return chars_[i]; }
    char& operator[](std::size_t i) { return chars_[i]; }
    char* data() { return chars_.data(); }
    std::span<char, N> chars() { return chars_; }

    friend bool operator==(const InlineText&, const InlineText&) = default;

  private:
    static constexpr std::array<char, N> blanks() {
        std::array<char, N> blank{};
        for (auto& c : blank) {
            c = ' ';
        }
        return blank;
    }

    std::array<char, N> chars_ = blanks();
};

} // namespace platform
