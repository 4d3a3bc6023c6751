/*
 * Checks the mapping between code page 437 bytes and Unicode characters in both directions. One
 * pair of tests runs through all 256 bytes, the other compares chosen bytes with their known
 * glyphs and tries characters that have no byte.
 */
#include "platform/code_page_437.hpp"

#include <gtest/gtest.h>

namespace {

using platform::codePage437Byte;
using platform::codePage437Glyph;

TEST(CodePage437, EveryByteHasItsOwnGlyphAndTypingTheGlyphGivesTheByteBack) {
    // Byte 0 shows as a space, which typed gives byte 32, so 0 cannot make the round trip and the
    // loop starts at 1.
    EXPECT_EQ(codePage437Glyph(0), U' ');
    for (int byte = 1; byte < 256; ++byte) {
        const auto glyph = codePage437Glyph(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(codePage437Byte(glyph), byte) << "byte " << byte;
    }
}

TEST(CodePage437, NoByteReachesTheTerminalAsAControlCode) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto glyph = codePage437Glyph(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(glyph >= 0x20 && !(glyph >= 0x7F && glyph <= 0x9F)) << "byte " << byte;
    }
}

TEST(CodePage437, ControlCodesFramesAndLettersShowAsOnThePc) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    const Case cases[] = {
        {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'},
        {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {'A', U'A'},       {0x7F, U'\u2302'},
        {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'},
        {0xC4, U'\u2500'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
        {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'},
        {0xC5, U'\u253C'}, {0xB0, U'\u2591'}, {0xDB, U'\u2588'}, {0x82, U'\u00E9'},
        {0x9C, U'\u00A3'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePage437Glyph(c.byte), c.glyph) << "byte " << int(c.byte);
    }
}

TEST(CodePage437, CharactersThePcLacksHaveNoByte) {
    // U+0000 has no byte although byte 0 exists, since that byte's glyph is the space. U+007F is
    // the delete code, not the glyph of byte 0x7F.
    for (const char32_t c : {U'\0', U'\x7F', U'\u0080', U'\u00C0', U'\u20AC', U'\U0001F600'}) {
        EXPECT_FALSE(codePage437Byte(c)) << static_cast<unsigned>(c);
    }
}

} // namespace
