#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace dbkit {

// Links, counts and IDs in the family files are 16-bit: no file can number more than this.
inline constexpr long MostNumbered = std::numeric_limits<std::int16_t>::max();

// What an encoder gives: the image, or why there is none.
template <typename Image> struct Encoded {
    std::optional<Image> image;
    std::string failure;

    static Encoded failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

} // namespace dbkit
