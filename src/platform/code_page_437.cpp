#include "platform/code_page_437.hpp"

#include "platform/utf8.hpp"

#include <array>

namespace platform {
namespace {

// One entry per byte; 20 to 7E are ASCII.
constexpr std::array<char32_t, 256> glyphs = {
    U'\0',     // 00 null, shown as a blank
    U'\u263A', // 01 white smiling face
    U'\u263B', // 02 black smiling face
    U'\u2665', // 03 black heart suit
    U'\u2666', // 04 black diamond suit
    U'\u2663', // 05 black club suit
    U'\u2660', // 06 black spade suit
    U'\u2022', // 07 bullet
    U'\u25D8', // 08 inverse bullet
    U'\u25CB', // 09 white circle
    U'\u25D9', // 0A inverse white circle
    U'\u2642', // 0B male sign
    U'\u2640', // 0C female sign
    U'\u266A', // 0D eighth note
    U'\u266B', // 0E beamed eighth notes
    U'\u263C', // 0F white sun with rays
    U'\u25BA', // 10 black right-pointing pointer
    U'\u25C4', // 11 black left-pointing pointer
    U'\u2195', // 12 up down arrow
    U'\u203C', // 13 double exclamation mark
    U'\u00B6', // 14 pilcrow sign
    U'\u00A7', // 15 section sign
    U'\u25AC', // 16 black rectangle
    U'\u21A8', // 17 up down arrow with base
    U'\u2191', // 18 upwards arrow
    U'\u2193', // 19 downwards arrow
    U'\u2192', // 1A rightwards arrow
    U'\u2190', // 1B leftwards arrow
    U'\u221F', // 1C right angle
    U'\u2194', // 1D left right arrow
    U'\u25B2', // 1E black up-pointing triangle
    U'\u25BC', // 1F black down-pointing triangle
    // clang-format off
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    // clang-format on
    U'\u2302', // 7F house
    U'\u00C7', // 80 latin capital letter c with cedilla
    U'\u00FC', // 81 latin small letter u with diaeresis
    U'\u00E9', // 82 latin small letter e with acute
    U'\u00E2', // 83 latin small letter a with circumflex
    U'\u00E4', // 84 latin small letter a with diaeresis
    U'\u00E0', // 85 latin small letter a with grave
    U'\u00E5', // 86 latin small letter a with ring above
    U'\u00E7', // 87 latin small letter c with cedilla
    U'\u00EA', // 88 latin small letter e with circumflex
    U'\u00EB', // 89 latin small letter e with diaeresis
    U'\u00E8', // 8A latin small letter e with grave
    U'\u00EF', // 8B latin small letter i with diaeresis
    U'\u00EE', // 8C latin small letter i with circumflex
    U'\u00EC', // 8D latin small letter i with grave
    U'\u00C4', // 8E latin capital letter a with diaeresis
    U'\u00C5', // 8F latin capital letter a with ring above
    U'\u00C9', // 90 latin capital letter e with acute
    U'\u00E6', // 91 latin small letter ae
    U'\u00C6', // 92 latin capital letter ae
    U'\u00F4', // 93 latin small letter o with circumflex
    U'\u00F6', // 94 latin small letter o with diaeresis
    U'\u00F2', // 95 latin small letter o with grave
    U'\u00FB', // 96 latin small letter u with circumflex
    U'\u00F9', // 97 latin small letter u with grave
    U'\u00FF', // 98 latin small letter y with diaeresis
    U'\u00D6', // 99 latin capital letter o with diaeresis
    U'\u00DC', // 9A latin capital letter u with diaeresis
    U'\u00A2', // 9B cent sign
    U'\u00A3', // 9C pound sign
    U'\u00A5', // 9D yen sign
    U'\u20A7', // 9E peseta sign
    U'\u0192', // 9F latin small letter f with hook
    U'\u00E1', // A0 latin small letter a with acute
    U'\u00ED', // A1 latin small letter i with acute
    U'\u00F3', // A2 latin small letter o with acute
    U'\u00FA', // A3 latin small letter u with acute
    U'\u00F1', // A4 latin small letter n with tilde
    U'\u00D1', // A5 latin capital letter n with tilde
    U'\u00AA', // A6 feminine ordinal indicator
    U'\u00BA', // A7 masculine ordinal indicator
    U'\u00BF', // A8 inverted question mark
    U'\u2310', // A9 reversed not sign
    U'\u00AC', // AA not sign
    U'\u00BD', // AB vulgar fraction one half
    U'\u00BC', // AC vulgar fraction one quarter
    U'\u00A1', // AD inverted exclamation mark
    U'\u00AB', // AE left-pointing double angle quotation mark
    U'\u00BB', // AF right-pointing double angle quotation mark
    U'\u2591', // B0 light shade
    U'\u2592', // B1 medium shade
    U'\u2593', // B2 dark shade
    U'\u2502', // B3 box drawings light vertical
    U'\u2524', // B4 box drawings light vertical and left
    U'\u2561', // B5 box drawings vertical single and left double
    U'\u2562', // B6 box drawings vertical double and left single
    U'\u2556', // B7 box drawings down double and left single
    U'\u2555', // B8 box drawings down single and left double
    U'\u2563', // B9 box drawings double vertical and left
    U'\u2551', // BA box drawings double vertical
    U'\u2557', // BB box drawings double down and left
    U'\u255D', // BC box drawings double up and left
    U'\u255C', // BD box drawings up double and left single
    U'\u255B', // BE box drawings up single and left double
    U'\u2510', // BF box drawings light down and left
    U'\u2514', // C0 box drawings light up and right
    U'\u2534', // C1 box drawings light up and horizontal
    U'\u252C', // C2 box drawings light down and horizontal
    U'\u251C', // C3 box drawings light vertical and right
    U'\u2500', // C4 box drawings light horizontal
    U'\u253C', // C5 box drawings light vertical and horizontal
    U'\u255E', // C6 box drawings vertical single and right double
    U'\u255F', // C7 box drawings vertical double and right single
    U'\u255A', // C8 box drawings double up and right
    U'\u2554', // C9 box drawings double down and right
    U'\u2569', // CA box drawings double up and horizontal
    U'\u2566', // CB box drawings double down and horizontal
    U'\u2560', // CC box drawings double vertical and right
    U'\u2550', // CD box drawings double horizontal
    U'\u256C', // CE box drawings double vertical and horizontal
    U'\u2567', // CF box drawings up single and horizontal double
    U'\u2568', // D0 box drawings up double and horizontal single
    U'\u2564', // D1 box drawings down single and horizontal double
    U'\u2565', // D2 box drawings down double and horizontal single
    U'\u2559', // D3 box drawings up double and right single
    U'\u2558', // D4 box drawings up single and right double
    U'\u2552', // D5 box drawings down single and right double
    U'\u2553', // D6 box drawings down double and right single
    U'\u256B', // D7 box drawings vertical double and horizontal single
    U'\u256A', // D8 box drawings vertical single and horizontal double
    U'\u2518', // D9 box drawings light up and left
    U'\u250C', // DA box drawings light down and right
    U'\u2588', // DB full block
    U'\u2584', // DC lower half block
    U'\u258C', // DD left half block
    U'\u2590', // DE right half block
    U'\u2580', // DF upper half block
    U'\u03B1', // E0 greek small letter alpha
    U'\u00DF', // E1 latin small letter sharp s
    U'\u0393', // E2 greek capital letter gamma
    U'\u03C0', // E3 greek small letter pi
    U'\u03A3', // E4 greek capital letter sigma
    U'\u03C3', // E5 greek small letter sigma
    U'\u00B5', // E6 micro sign
    U'\u03C4', // E7 greek small letter tau
    U'\u03A6', // E8 greek capital letter phi
    U'\u0398', // E9 greek capital letter theta
    U'\u03A9', // EA greek capital letter omega
    U'\u03B4', // EB greek small letter delta
    U'\u221E', // EC infinity
    U'\u03C6', // ED greek small letter phi
    U'\u03B5', // EE greek small letter epsilon
    U'\u2229', // EF intersection
    U'\u2261', // F0 identical to
    U'\u00B1', // F1 plus-minus sign
    U'\u2265', // F2 greater-than or equal to
    U'\u2264', // F3 less-than or equal to
    U'\u2320', // F4 top half integral
    U'\u2321', // F5 bottom half integral
    U'\u00F7', // F6 division sign
    U'\u2248', // F7 almost equal to
    U'\u00B0', // F8 degree sign
    U'\u2219', // F9 bullet operator
    U'\u00B7', // FA middle dot
    U'\u221A', // FB square root
    U'\u207F', // FC superscript latin small letter n
    U'\u00B2', // FD superscript two
    U'\u25A0', // FE black square
    U'\u00A0', // FF no-break space
};

} // namespace

char32_t codePage437Glyph(std::uint8_t byte) {
    return byte == 0 ? U' ' : glyphs[byte];
}

std::optional<std::uint8_t> codePage437Byte(char32_t character) {
    if (character >= 0x20 && character < 0x7F) {
        return static_cast<std::uint8_t>(character);
    }
    for (int byte = 1; byte < 256; ++byte) {
        if (glyphs[byte] == character) {
            return static_cast<std::uint8_t>(byte);
        }
    }
    return std::nullopt;
}

std::string codePage437ToUtf8(std::string_view pcText) {
    std::string text;
    text.reserve(pcText.size());
    for (const char byte : pcText) {
        appendUtf8(text, codePage437Glyph(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

} // namespace platform
