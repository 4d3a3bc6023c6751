#pragma once

#include "platform/fixed_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A text of exactly N characters held in place, blank-padded, as a FixedText is: what the
// formatters of a report line return, since a report makes several of them on every line and
// none should cost an allocation.
template <std::size_t N> class InlineText {
  public:
    InlineText() = default;
    explicit InlineText(std::string_view value) { assign(value); }

    // Left-aligned, padded with blanks or cut at N.
    void assign(std::string_view value) {
        const std::size_t n = value.size() < N ? value.size() : N;
        value.copy(chars_.data(), n);
        std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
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
