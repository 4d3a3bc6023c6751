#include "platform/utf8.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EachCharacterTakesTheBytesOfItsRange) {
    struct Case {
        char32_t c;
        const char* bytes;
    };
    for (const auto& c :
         {Case{U'A', "A"}, Case{0x7F, "\x7F"}, Case{0x80, "\xC2\x80"}, Case{U'é', "\xC3\xA9"},
          Case{0x7FF, "\xDF\xBF"}, Case{0x800, "\xE0\xA0\x80"}, Case{U'═', "\xE2\x95\x90"},
          Case{0xFFFD, "\xEF\xBF\xBD"}, Case{0x10000, "\xF0\x90\x80\x80"},
          Case{0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
        EXPECT_EQ(platform::utf8Of(c.c), c.bytes) << "U+" << std::hex << static_cast<int>(c.c);
    }
    std::string text = "x";
    platform::appendUtf8(text, U'ö');
    EXPECT_EQ(text, "x\xC3\xB6");
}

} // namespace
