/*
 * Checks the UTF-8 encoder at both edges of each byte length, then feeds its multi-byte results to
 * the decoder, which must signal rejection with length 0.
 */
#include "platform/utf8.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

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

// Every encoding above decodes back; what no well-formed character is decodes as nothing.
TEST(Utf8, OnlyAWellFormedCharacterDecodes) {
    for (const char32_t c : {char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFD},
                             char32_t{0x10000}, char32_t{0x10FFFF}}) {
        // The tail proves that decoding stops after one character: U+0080 gives 2 + 4 bytes, so
        // the length must be 2.
        const auto bytes = platform::utf8Of(c) + "tail";
        const auto found = platform::decodeUtf8(bytes);
        EXPECT_EQ(found.character, c);
        EXPECT_EQ(found.length, bytes.size() - 4);
    }
    // A plain "A" also yields length 0, so callers must handle ASCII themselves. The others
    // include overlong forms, the surrogate U+D800 (ED A0 80), U+110000 (F4 90 80 80) and cut-off
    // sequences. "\xC3" and "A" are separate literals because the hex escape would otherwise take
    // in the A.
    for (const std::string_view broken :
         {"", "A", "\x80", "\xC0\x80", "\xC3",
          "\xC3"
          "A",
          "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF0\x90\x80"}) {
        EXPECT_EQ(platform::decodeUtf8(broken).length, 0u) << broken.size();
    }
}

} // namespace
