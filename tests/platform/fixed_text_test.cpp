#include "platform/fixed_text.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// The search passes over windows that hold a letter; none of these may make it miss the first
// run or find one that is not there.
TEST(FindBlankRun, FindsTheFirstRunOfTheLengthAsked) {
    constexpr auto npos = std::string_view::npos;
    const struct {
        std::string_view text;
        std::size_t from;
        std::size_t blanks;
        std::size_t found;
    } cases[] = {
        {"a  b   c", 0, 3, 4},   {"a  b   c", 0, 2, 1},   {"a  b   c", 2, 2, 4},
        {"a b c d", 0, 2, npos}, {"abc   ", 0, 3, 3},     {"abc  ", 0, 3, npos},
        {"      ", 2, 3, 2},     {"   ", 0, 4, npos},     {"ab", 5, 1, npos},
        {"x  x  x   ", 0, 3, 7}, {" x  xx   x", 1, 3, 6}, {"", 0, 1, npos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::findBlankRun(c.text, c.from, c.blanks), c.found)
            << "[" << c.text << "] from " << c.from << ", " << c.blanks;
    }
}

} // namespace
