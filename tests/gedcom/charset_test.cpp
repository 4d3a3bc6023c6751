/*
 * Follows text from the bytes of a GEDCOM file to code page 437. prepareText recognises UTF-16 and
 * byte order marks, charsetNamed reads the header's name for a character set, and looksLikeUtf8
 * tells UTF-8 from ANSEL by its bytes. decodeText then turns the bytes into Unicode and counts
 * those it cannot read, and toCodePage437 replaces what the code page lacks and records each
 * replacement. The tests turn results back into UTF-8 to compare them with readable text.
 */
#include "gedcom/ansel_table.hpp"
#include "gedcom/charset.hpp"
#include "gedcom/file_charset.hpp"
#include "gedcom/transliteration.hpp"
#include "platform/code_page_437.hpp"

#include <gtest/gtest.h>

namespace {

using gedcom::Charset;

// The text in code page 437 shown as UTF-8, with the changes it needed.
struct Converted {
    std::string text;
    // Replacements made on the way to the code page, one for each source character affected.
    int changes = 0;
    // Counted by decodeText, before and apart from the replacements.
    int undecodable = 0;
};

// Runs both stages in order and keeps their counts apart: a byte can be unreadable in the named
// set and still yield a letter that needs no replacement.
Converted convert(std::string_view raw, Charset charset) {
    const auto decoded = gedcom::decodeText(raw, charset);
    std::vector<gedcom::Transliteration> changes;
    const auto pc = gedcom::toCodePage437(decoded.text, changes);
    return {platform::codePage437ToUtf8(pc), static_cast<int>(changes.size()), decoded.undecodable};
}

// ANSEL puts an accent before its letter where Unicode puts it after, so the decoder has to hold
// the marks until the letter arrives. An accent and letter that the code page has as one
// character, such as é, cost no change.
TEST(Charset, AnselMarksComeBeforeTheirLetter) {
    // The literals are split after a hex escape because the escape would swallow a following
    // letter from a to f: \xE2 and e would be read as one number.
    const struct {
        const char* raw;
        const char* text;
        int changes;
    } cases[] = {
        {"Jos\xE2"
         "e M\xE8"
         "uller",
         "José Müller", 0},
        {"\xE8U\xE8"
         "a\xEA"
         "A",
         "ÜäÅ", 0},
        {"Wa\xB1\xF1"
         "esa",
         "Walesa", 2},                     // ł and ę: the code page has neither
        {"Erd\xEEo\xEEs", "Erdös", 2},     // ő as ö; a mark that joins no letter is dropped
        {"\xE5\xE8u \xE8\xE5u", "ü ü", 2}, // ǖ in either order of its marks, then without ¯
        {"\xA5\xB5\xC7\xC3", "Ææß(c)", 1},
        {"\xA4orn \xBA", "Thorn d", 2},
        {"a\xFC"
         "b",
         "a?b", 1}, // a byte ANSEL leaves undefined
    };
    for (const auto& c : cases) {
        const auto converted = convert(c.raw, Charset::Ansel);
        EXPECT_EQ(converted.text, c.text) << c.raw;
        EXPECT_EQ(converted.changes, c.changes) << c.raw;
    }
    // Asks the table directly, as a converted text does not show which code point a mark had.
    EXPECT_EQ(gedcom::anselCharacter(0xFE).character, U'\u0313');
    EXPECT_TRUE(gedcom::anselCharacter(0xE0).combining);
    EXPECT_FALSE(gedcom::anselCharacter(0xCF).combining);
}

// The name is José Łódź. The code page has neither Ł nor ź, so the rows that carry them end up as
// "José Lódz", like the rows written without them.
TEST(Charset, EveryCharacterSetReadsTheSameName) {
    const struct {
        Charset charset;
        std::string raw;
        // In the ASCII row the two bytes above 127 are counted and yet read as é and ó, so the
        // name survives a wrong header.
        int undecodable;
    } cases[] = {
        {Charset::Utf8,
         "Jos\xC3\xA9 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         0},
        {Charset::Utf8,
         "Jose\xCC\x81 \xC5\x81o\xCC\x81"
         "dz\xCC\x81",
         0}, // marks after letters
        {Charset::Ansel,
         "Jos\xE2"
         "e \xA1\xE2"
         "od\xE2"
         "z",
         0},
        {Charset::Ansi,
         "Jos\xE9 L\xF3"
         "dz",
         0},
        {Charset::Ascii,
         "Jos\xE9 L\xF3"
         "dz",
         2},
        {Charset::Utf8,
         "Jos\xE9 L\xF3"
         "dz",
         2}, // not UTF-8: read as ANSI
    };
    for (const auto& c : cases) {
        const auto converted = convert(c.raw, c.charset);
        EXPECT_EQ(converted.text, "José Lódz") << c.raw;
        EXPECT_EQ(converted.undecodable, c.undecodable) << c.raw;
    }
    std::vector<gedcom::Transliteration> changes;
    // This text is in code page 437 already: é stays byte 0x82, while the tab and the control byte
    // each become a blank and count as a change.
    EXPECT_EQ(gedcom::keepCodePage437("Jos\x82\t\x01", changes), "Jos\x82  ");
    EXPECT_EQ(changes.size(), 2u);
}

TEST(Charset, Utf16FilesAreReadWithOrWithoutTheirMark) {
    // Writes each 16-bit unit as two bytes in the chosen order, after the byte order mark if one
    // is wanted.
    auto utf16 = [](std::u16string_view text, bool little, bool mark) {
        std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (const char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            // Built from a list of characters, since the zero byte in each ASCII unit would end a
            // C string.
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    // The last character lies above U+FFFF and takes two UTF-16 units; they must be joined into
    // one UTF-8 sequence of four bytes, not converted singly.
    const std::u16string text = u"0 HEAD\n1 NAME Jos\u00E9 \U0001F600\n";
    for (const bool little : {true, false}) {
        for (const bool mark : {true, false}) {
            // Without a mark the byte order has to be recognised from the text itself.
            const auto prepared = gedcom::prepareText(utf16(text, little, mark));
            EXPECT_EQ(prepared.text(), "0 HEAD\n1 NAME Jos\xC3\xA9 \xF0\x9F\x98\x80\n");
            EXPECT_EQ(prepared.charset, Charset::Utf8);
            EXPECT_EQ(prepared.encoding, little ? "UTF-16 little-endian" : "UTF-16 big-endian");
        }
    }
    const auto bom = gedcom::prepareText("\xEF\xBB\xBF"
                                         "0 HEAD\n");
    EXPECT_EQ(bom.text(), "0 HEAD\n");
    EXPECT_EQ(bom.charset, Charset::Utf8);
    // Plain bytes without a mark leave the character set open.
    EXPECT_FALSE(gedcom::prepareText("0 HEAD\n").charset);
}

// UNICODE gives Utf8, which agrees with prepareText turning UTF-16 into UTF-8. An unknown name
// gives no value, not a default.
TEST(Charset, HeaderNamesOfTheCharacterSets) {
    const struct {
        const char* value;
        std::optional<Charset> charset;
    } cases[] = {{"ANSEL", Charset::Ansel},        {"UTF-8", Charset::Utf8},
                 {"UNICODE", Charset::Utf8},       {"ASCII", Charset::Ascii},
                 {"ANSI", Charset::Ansi},          {"IBMPC", Charset::CodePage437},
                 {"IBM PC", Charset::CodePage437}, {"windows-1252", Charset::Ansi},
                 {"MACINTOSH", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(gedcom::charsetNamed(c.value), c.charset) << c.value;
    }
}

// The text needs at least one sequence of several bytes, and a single malformed one rules UTF-8
// out. In the ANSEL example 0xE2 announces two continuation bytes, but the letter e follows.
TEST(Charset, UtfEightIsToldFromAnselByItsWellFormedSequences) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"Jos\xC3\xA9 M\xC3\xB8ller", true},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", true},
        {"plain ASCII", false}, // nothing tells it from ANSEL
        {"Jos\xE2"
         "e",
         false}, // an ANSEL acute before its letter
        {"Wa\xB1\xF1"
         "esa",
         false},                      // ANSEL's l with a stroke and an ogonek
        {"\xC3\xA9 and \xE9", false}, // one byte of another character set among UTF-8
        {"cut \xC3", false},
        {"\xED\xA0\x80", false}, // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gedcom::looksLikeUtf8(c.text), c.utf8) << c.text;
    }
}

// A replacement may be longer than its source and still counts once, as Щ to Shch does. The Greek
// name counts all its 17 letters, although the code page has signs such as Σ and π, so a name does
// not come out half Greek.
TEST(Transliteration, WhatCodePage437CannotHoldBecomesItsNearestLatinForm) {
    const struct {
        std::u32string from;
        const char* to; // as UTF-8 of the code page 437 result
        int changes;
    } cases[] = {
        {U"é ü Ç ñ Å æ ß £", "é ü Ç ñ Å æ ß £", 0},
        {U"ł Ł đ ø Ø œ þ", "l L d ö Ö oe th", 7},
        {U"ő Ű č Š ą ž ğ", "ö Ü c S a z g", 7},
        {U"Σοφία Παπαδοπούλου", "Sofia Papadopoulou", 17},
        {U"Жуков Щербаков Юлия", "Zhukov Shcherbakov Yuliya", 17},
        {U"“quoted” – ‘so’ …", "\"quoted\" - 'so' ...", 6},
        {U"tab\there\u0001", "tab here ", 2},
        {U"\u263A\u4E2D", "??", 2},
    };
    // Failures are reported by index because a std::u32string cannot be streamed.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        std::vector<gedcom::Transliteration> changes;
        const auto pc = gedcom::toCodePage437(c.from, changes);
        EXPECT_EQ(platform::codePage437ToUtf8(pc), c.to) << i;
        EXPECT_EQ(static_cast<int>(changes.size()), c.changes) << i;
        for (const char byte : pc) {
            // Bytes below 0x20 are control codes, so ☺ becomes a question mark although the code
            // page shows it for byte 1. Without the cast an accented letter would be negative
            // where char is signed, and fail.
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << i;
        }
    }
}

} // namespace
