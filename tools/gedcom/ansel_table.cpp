#include "gedcom/ansel_table.hpp"

#include <array>

namespace gedcom {
namespace {

// Bytes A0 to FF; 0 where ANSEL defines nothing. The GEDCOM additions are at BE, BF, CD, CE, CF
// and the euro and eszett at C8 and C7.
// clang-format off
constexpr std::array<char32_t, 96> Upper = {
    0,       // A0
    0x0141,  // A1 latin capital letter l with stroke
    0x00D8,  // A2 latin capital letter o with stroke
    0x0110,  // A3 latin capital letter d with stroke
    0x00DE,  // A4 latin capital letter thorn
    0x00C6,  // A5 latin capital letter ae
    0x0152,  // A6 latin capital ligature oe
    0x02B9,  // A7 modifier letter prime (soft sign)
    0x00B7,  // A8 middle dot
    0x266D,  // A9 music flat sign
    0x00AE,  // AA registered sign
    0x00B1,  // AB plus-minus sign
    0x01A0,  // AC latin capital letter o with horn
    0x01AF,  // AD latin capital letter u with horn
    0x02BC,  // AE modifier letter apostrophe (alif)
    0,       // AF
    0x02BB,  // B0 modifier letter turned comma (ayn)
    0x0142,  // B1 latin small letter l with stroke
    0x00F8,  // B2 latin small letter o with stroke
    0x0111,  // B3 latin small letter d with stroke
    0x00FE,  // B4 latin small letter thorn
    0x00E6,  // B5 latin small letter ae
    0x0153,  // B6 latin small ligature oe
    0x02BA,  // B7 modifier letter double prime (hard sign)
    0x0131,  // B8 latin small letter dotless i
    0x00A3,  // B9 pound sign
    0x00F0,  // BA latin small letter eth
    0,       // BB
    0x01A1,  // BC latin small letter o with horn
    0x01B0,  // BD latin small letter u with horn
    0x25A1,  // BE white square (GEDCOM: empty box)
    0x25A0,  // BF black square (GEDCOM: black box)
    0x00B0,  // C0 degree sign
    0x2113,  // C1 script small l
    0x2117,  // C2 sound recording copyright
    0x00A9,  // C3 copyright sign
    0x266F,  // C4 music sharp sign
    0x00BF,  // C5 inverted question mark
    0x00A1,  // C6 inverted exclamation mark
    0x00DF,  // C7 latin small letter sharp s
    0x20AC,  // C8 euro sign
    0, 0, 0, 0, // C9 to CC
    0x0065,  // CD GEDCOM: midline e
    0x006F,  // CE GEDCOM: midline o
    0x00DF,  // CF GEDCOM: es zet
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // D0 to DF
    0x0309,  // E0 combining hook above
    0x0300,  // E1 combining grave accent
    0x0301,  // E2 combining acute accent
    0x0302,  // E3 combining circumflex accent
    0x0303,  // E4 combining tilde
    0x0304,  // E5 combining macron
    0x0306,  // E6 combining breve
    0x0307,  // E7 combining dot above
    0x0308,  // E8 combining diaeresis (umlaut)
    0x030C,  // E9 combining caron (hacek)
    0x030A,  // EA combining ring above
    0xFE20,  // EB combining ligature left half
    0xFE21,  // EC combining ligature right half
    0x0315,  // ED combining comma above right
    0x030B,  // EE combining double acute accent
    0x0310,  // EF combining candrabindu
    0x0327,  // F0 combining cedilla
    0x0328,  // F1 combining ogonek (right hook)
    0x0323,  // F2 combining dot below
    0x0324,  // F3 combining diaeresis below
    0x0325,  // F4 combining ring below
    0x0333,  // F5 combining double low line
    0x0332,  // F6 combining low line
    0x0326,  // F7 combining comma below
    0x031C,  // F8 combining left half ring below (right cedilla)
    0x032E,  // F9 combining breve below
    0xFE22,  // FA combining double tilde left half
    0xFE23,  // FB combining double tilde right half
    0,       // FC
    0,       // FD
    0x0313,  // FE combining comma above
    0,       // FF
};
// clang-format on

} // namespace

AnselCharacter anselCharacter(std::uint8_t byte) {
    if (byte < 0x80) {
        return {byte, false};
    }
    if (byte < 0xA0) {
        return {};
    }
    const char32_t c = Upper[byte - 0xA0];
    return {c, byte >= 0xE0 && c != 0};
}

} // namespace gedcom
