#include "platform/inline_text.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every length lands whole where it goes, from every block size and the boundaries between
// them, and nothing on either side of it is touched.
TEST(CopyShortText, CopiesExactlyTheCharactersAskedFor) {
    std::string source(100, ' ');
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<char>('A' + i % 26);
    }
    for (std::size_t n = 0; n <= 80; ++n) {
        std::string target(100, '.');
        platform::copyShortText(target.data() + 5, source.data() + 3, n);
        const std::string expected =
            std::string(5, '.') + source.substr(3, n) + std::string(95 - n, '.');
        EXPECT_EQ(target, expected) << n;
    }
}

} // namespace
