#include "gedcom/unicode_letters.hpp"

#include <algorithm>
#include <array>
namespace gedcom {
namespace {
// Each accented letter of the Latin, Greek and Cyrillic blocks as its letter and one combining
// mark (the canonical decompositions of the Unicode character database, one step each).
struct Decomposition {
    char32_t composed;
    char32_t base;
    char32_t mark;
};
// By composed character.
// clang-format off
constexpr std::array<Decomposition, 572> ByComposed = {{
    {0x00C0, 0x0041, 0x0300}, // latin capital letter a with grave
    {0x00C1, 0x0041, 0x0301}, // latin capital letter a with acute
    {0x00C2, 0x0041, 0x0302}, // latin capital letter a with circumflex
    {0x00C3, 0x0041, 0x0303}, // latin capital letter a with tilde
    {0x00C4, 0x0041, 0x0308}, // latin capital letter a with diaeresis
    {0x00C5, 0x0041, 0x030A}, // latin capital letter a with ring above
    {0x00C7, 0x0043, 0x0327}, // latin capital letter c with cedilla
    {0x00C8, 0x0045, 0x0300}, // latin capital letter e with grave
    {0x00C9, 0x0045, 0x0301}, // latin capital letter e with acute
    {0x00CA, 0x0045, 0x0302}, // latin capital letter e with circumflex
    {0x00CB, 0x0045, 0x0308}, // latin capital letter e with diaeresis
    {0x00CC, 0x0049, 0x0300}, // latin capital letter i with grave
    {0x00CD, 0x0049, 0x0301}, // latin capital letter i with acute
    {0x00CE, 0x0049, 0x0302}, // latin capital letter i with circumflex
    {0x00CF, 0x0049, 0x0308}, // latin capital letter i with diaeresis
    {0x00D1, 0x004E, 0x0303}, // latin capital letter n with tilde
    {0x00D2, 0x004F, 0x0300}, // latin capital letter o with grave
    {0x00D3, 0x004F, 0x0301}, // latin capital letter o with acute
    {0x00D4, 0x004F, 0x0302}, // latin capital letter o with circumflex
    {0x00D5, 0x004F, 0x0303}, // latin capital letter o with tilde
    {0x00D6, 0x004F, 0x0308}, // latin capital letter o with diaeresis
    {0x00D9, 0x0055, 0x0300}, // latin capital letter u with grave
    {0x00DA, 0x0055, 0x0301}, // latin capital letter u with acute
    {0x00DB, 0x0055, 0x0302}, // latin capital letter u with circumflex
    {0x00DC, 0x0055, 0x0308}, // latin capital letter u with diaeresis
    {0x00DD, 0x0059, 0x0301}, // latin capital letter y with acute
    {0x00E0, 0x0061, 0x0300}, // latin small letter a with grave
    {0x00E1, 0x0061, 0x0301}, // latin small letter a with acute
    {0x00E2, 0x0061, 0x0302}, // latin small letter a with circumflex
    {0x00E3, 0x0061, 0x0303}, // latin small letter a with tilde
    {0x00E4, 0x0061, 0x0308}, // latin small letter a with diaeresis
    {0x00E5, 0x0061, 0x030A}, // latin small letter a with ring above
    {0x00E7, 0x0063, 0x0327}, // latin small letter c with cedilla
    {0x00E8, 0x0065, 0x0300}, // latin small letter e with grave
    {0x00E9, 0x0065, 0x0301}, // latin small letter e with acute
    {0x00EA, 0x0065, 0x0302}, // latin small letter e with circumflex
    {0x00EB, 0x0065, 0x0308}, // latin small letter e with diaeresis
    {0x00EC, 0x0069, 0x0300}, // latin small letter i with grave
    {0x00ED, 0x0069, 0x0301}, // latin small letter i with acute
    {0x00EE, 0x0069, 0x0302}, // latin small letter i with circumflex
    {0x00EF, 0x0069, 0x0308}, // latin small letter i with diaeresis
    {0x00F1, 0x006E, 0x0303}, // latin small letter n with tilde
    {0x00F2, 0x006F, 0x0300}, // latin small letter o with grave
    {0x00F3, 0x006F, 0x0301}, // latin small letter o with acute
    {0x00F4, 0x006F, 0x0302}, // latin small letter o with circumflex
    {0x00F5, 0x006F, 0x0303}, // latin small letter o with tilde
    {0x00F6, 0x006F, 0x0308}, // latin small letter o with diaeresis
    {0x00F9, 0x0075, 0x0300}, // latin small letter u with grave
    {0x00FA, 0x0075, 0x0301}, // latin small letter u with acute
    {0x00FB, 0x0075, 0x0302}, // latin small letter u with circumflex
    {0x00FC, 0x0075, 0x0308}, // latin small letter u with diaeresis
    {0x00FD, 0x0079, 0x0301}, // latin small letter y with acute
    {0x00FF, 0x0079, 0x0308}, // latin small letter y with diaeresis
    {0x0100, 0x0041, 0x0304}, // latin capital letter a with macron
    {0x0101, 0x0061, 0x0304}, // latin small letter a with macron
    {0x0102, 0x0041, 0x0306}, // latin capital letter a with breve
    {0x0103, 0x0061, 0x0306}, // latin small letter a with breve
    {0x0104, 0x0041, 0x0328}, // latin capital letter a with ogonek
    {0x0105, 0x0061, 0x0328}, // latin small letter a with ogonek
    {0x0106, 0x0043, 0x0301}, // latin capital letter c with acute
    {0x0107, 0x0063, 0x0301}, // latin small letter c with acute
    {0x0108, 0x0043, 0x0302}, // latin capital letter c with circumflex
    {0x0109, 0x0063, 0x0302}, // latin small letter c with circumflex
    {0x010A, 0x0043, 0x0307}, // latin capital letter c with dot above
    {0x010B, 0x0063, 0x0307}, // latin small letter c with dot above
    {0x010C, 0x0043, 0x030C}, // latin capital letter c with caron
    {0x010D, 0x0063, 0x030C}, // latin small letter c with caron
    {0x010E, 0x0044, 0x030C}, // latin capital letter d with caron
    {0x010F, 0x0064, 0x030C}, // latin small letter d with caron
    {0x0112, 0x0045, 0x0304}, // latin capital letter e with macron
    {0x0113, 0x0065, 0x0304}, // latin small letter e with macron
    {0x0114, 0x0045, 0x0306}, // latin capital letter e with breve
    {0x0115, 0x0065, 0x0306}, // latin small letter e with breve
    {0x0116, 0x0045, 0x0307}, // latin capital letter e with dot above
    {0x0117, 0x0065, 0x0307}, // latin small letter e with dot above
    {0x0118, 0x0045, 0x0328}, // latin capital letter e with ogonek
    {0x0119, 0x0065, 0x0328}, // latin small letter e with ogonek
    {0x011A, 0x0045, 0x030C}, // latin capital letter e with caron
    {0x011B, 0x0065, 0x030C}, // latin small letter e with caron
    {0x011C, 0x0047, 0x0302}, // latin capital letter g with circumflex
    {0x011D, 0x0067, 0x0302}, // latin small letter g with circumflex
    {0x011E, 0x0047, 0x0306}, // latin capital letter g with breve
    {0x011F, 0x0067, 0x0306}, // latin small letter g with breve
    {0x0120, 0x0047, 0x0307}, // latin capital letter g with dot above
    {0x0121, 0x0067, 0x0307}, // latin small letter g with dot above
    {0x0122, 0x0047, 0x0327}, // latin capital letter g with cedilla
    {0x0123, 0x0067, 0x0327}, // latin small letter g with cedilla
    {0x0124, 0x0048, 0x0302}, // latin capital letter h with circumflex
    {0x0125, 0x0068, 0x0302}, // latin small letter h with circumflex
    {0x0128, 0x0049, 0x0303}, // latin capital letter i with tilde
    {0x0129, 0x0069, 0x0303}, // latin small letter i with tilde
    {0x012A, 0x0049, 0x0304}, // latin capital letter i with macron
    {0x012B, 0x0069, 0x0304}, // latin small letter i with macron
    {0x012C, 0x0049, 0x0306}, // latin capital letter i with breve
    {0x012D, 0x0069, 0x0306}, // latin small letter i with breve
    {0x012E, 0x0049, 0x0328}, // latin capital letter i with ogonek
    {0x012F, 0x0069, 0x0328}, // latin small letter i with ogonek
    {0x0130, 0x0049, 0x0307}, // latin capital letter i with dot above
    {0x0134, 0x004A, 0x0302}, // latin capital letter j with circumflex
    {0x0135, 0x006A, 0x0302}, // latin small letter j with circumflex
    {0x0136, 0x004B, 0x0327}, // latin capital letter k with cedilla
    {0x0137, 0x006B, 0x0327}, // latin small letter k with cedilla
    {0x0139, 0x004C, 0x0301}, // latin capital letter l with acute
    {0x013A, 0x006C, 0x0301}, // latin small letter l with acute
    {0x013B, 0x004C, 0x0327}, // latin capital letter l with cedilla
    {0x013C, 0x006C, 0x0327}, // latin small letter l with cedilla
    {0x013D, 0x004C, 0x030C}, // latin capital letter l with caron
    {0x013E, 0x006C, 0x030C}, // latin small letter l with caron
    {0x0143, 0x004E, 0x0301}, // latin capital letter n with acute
    {0x0144, 0x006E, 0x0301}, // latin small letter n with acute
    {0x0145, 0x004E, 0x0327}, // latin capital letter n with cedilla
    {0x0146, 0x006E, 0x0327}, // latin small letter n with cedilla
    {0x0147, 0x004E, 0x030C}, // latin capital letter n with caron
    {0x0148, 0x006E, 0x030C}, // latin small letter n with caron
    {0x014C, 0x004F, 0x0304}, // latin capital letter o with macron
    {0x014D, 0x006F, 0x0304}, // latin small letter o with macron
    {0x014E, 0x004F, 0x0306}, // latin capital letter o with breve
    {0x014F, 0x006F, 0x0306}, // latin small letter o with breve
    {0x0150, 0x004F, 0x030B}, // latin capital letter o with double acute
    {0x0151, 0x006F, 0x030B}, // latin small letter o with double acute
    {0x0154, 0x0052, 0x0301}, // latin capital letter r with acute
    {0x0155, 0x0072, 0x0301}, // latin small letter r with acute
    {0x0156, 0x0052, 0x0327}, // latin capital letter r with cedilla
    {0x0157, 0x0072, 0x0327}, // latin small letter r with cedilla
    {0x0158, 0x0052, 0x030C}, // latin capital letter r with caron
    {0x0159, 0x0072, 0x030C}, // latin small letter r with caron
    {0x015A, 0x0053, 0x0301}, // latin capital letter s with acute
    {0x015B, 0x0073, 0x0301}, // latin small letter s with acute
    {0x015C, 0x0053, 0x0302}, // latin capital letter s with circumflex
    {0x015D, 0x0073, 0x0302}, // latin small letter s with circumflex
    {0x015E, 0x0053, 0x0327}, // latin capital letter s with cedilla
    {0x015F, 0x0073, 0x0327}, // latin small letter s with cedilla
    {0x0160, 0x0053, 0x030C}, // latin capital letter s with caron
    {0x0161, 0x0073, 0x030C}, // latin small letter s with caron
    {0x0162, 0x0054, 0x0327}, // latin capital letter t with cedilla
    {0x0163, 0x0074, 0x0327}, // latin small letter t with cedilla
    {0x0164, 0x0054, 0x030C}, // latin capital letter t with caron
    {0x0165, 0x0074, 0x030C}, // latin small letter t with caron
    {0x0168, 0x0055, 0x0303}, // latin capital letter u with tilde
    {0x0169, 0x0075, 0x0303}, // latin small letter u with tilde
    {0x016A, 0x0055, 0x0304}, // latin capital letter u with macron
    {0x016B, 0x0075, 0x0304}, // latin small letter u with macron
    {0x016C, 0x0055, 0x0306}, // latin capital letter u with breve
    {0x016D, 0x0075, 0x0306}, // latin small letter u with breve
    {0x016E, 0x0055, 0x030A}, // latin capital letter u with ring above
    {0x016F, 0x0075, 0x030A}, // latin small letter u with ring above
    {0x0170, 0x0055, 0x030B}, // latin capital letter u with double acute
    {0x0171, 0x0075, 0x030B}, // latin small letter u with double acute
    {0x0172, 0x0055, 0x0328}, // latin capital letter u with ogonek
    {0x0173, 0x0075, 0x0328}, // latin small letter u with ogonek
    {0x0174, 0x0057, 0x0302}, // latin capital letter w with circumflex
    {0x0175, 0x0077, 0x0302}, // latin small letter w with circumflex
    {0x0176, 0x0059, 0x0302}, // latin capital letter y with circumflex
    {0x0177, 0x0079, 0x0302}, // latin small letter y with circumflex
    {0x0178, 0x0059, 0x0308}, // latin capital letter y with diaeresis
    {0x0179, 0x005A, 0x0301}, // latin capital letter z with acute
    {0x017A, 0x007A, 0x0301}, // latin small letter z with acute
    {0x017B, 0x005A, 0x0307}, // latin capital letter z with dot above
    {0x017C, 0x007A, 0x0307}, // latin small letter z with dot above
    {0x017D, 0x005A, 0x030C}, // latin capital letter z with caron
    {0x017E, 0x007A, 0x030C}, // latin small letter z with caron
    {0x01A0, 0x004F, 0x031B}, // latin capital letter o with horn
    {0x01A1, 0x006F, 0x031B}, // latin small letter o with horn
    {0x01AF, 0x0055, 0x031B}, // latin capital letter u with horn
    {0x01B0, 0x0075, 0x031B}, // latin small letter u with horn
    {0x01CD, 0x0041, 0x030C}, // latin capital letter a with caron
    {0x01CE, 0x0061, 0x030C}, // latin small letter a with caron
    {0x01CF, 0x0049, 0x030C}, // latin capital letter i with caron
    {0x01D0, 0x0069, 0x030C}, // latin small letter i with caron
    {0x01D1, 0x004F, 0x030C}, // latin capital letter o with caron
    {0x01D2, 0x006F, 0x030C}, // latin small letter o with caron
    {0x01D3, 0x0055, 0x030C}, // latin capital letter u with caron
    {0x01D4, 0x0075, 0x030C}, // latin small letter u with caron
    {0x01D5, 0x00DC, 0x0304}, // latin capital letter u with diaeresis and macron
    {0x01D6, 0x00FC, 0x0304}, // latin small letter u with diaeresis and macron
    {0x01D7, 0x00DC, 0x0301}, // latin capital letter u with diaeresis and acute
    {0x01D8, 0x00FC, 0x0301}, // latin small letter u with diaeresis and acute
    {0x01D9, 0x00DC, 0x030C}, // latin capital letter u with diaeresis and caron
    {0x01DA, 0x00FC, 0x030C}, // latin small letter u with diaeresis and caron
    {0x01DB, 0x00DC, 0x0300}, // latin capital letter u with diaeresis and grave
    {0x01DC, 0x00FC, 0x0300}, // latin small letter u with diaeresis and grave
    {0x01DE, 0x00C4, 0x0304}, // latin capital letter a with diaeresis and macron
    {0x01DF, 0x00E4, 0x0304}, // latin small letter a with diaeresis and macron
    {0x01E0, 0x0226, 0x0304}, // latin capital letter a with dot above and macron
    {0x01E1, 0x0227, 0x0304}, // latin small letter a with dot above and macron
    {0x01E2, 0x00C6, 0x0304}, // latin capital letter ae with macron
    {0x01E3, 0x00E6, 0x0304}, // latin small letter ae with macron
    {0x01E6, 0x0047, 0x030C}, // latin capital letter g with caron
    {0x01E7, 0x0067, 0x030C}, // latin small letter g with caron
    {0x01E8, 0x004B, 0x030C}, // latin capital letter k with caron
    {0x01E9, 0x006B, 0x030C}, // latin small letter k with caron
    {0x01EA, 0x004F, 0x0328}, // latin capital letter o with ogonek
    {0x01EB, 0x006F, 0x0328}, // latin small letter o with ogonek
    {0x01EC, 0x01EA, 0x0304}, // latin capital letter o with ogonek and macron
    {0x01ED, 0x01EB, 0x0304}, // latin small letter o with ogonek and macron
    {0x01EE, 0x01B7, 0x030C}, // latin capital letter ezh with caron
    {0x01EF, 0x0292, 0x030C}, // latin small letter ezh with caron
    {0x01F0, 0x006A, 0x030C}, // latin small letter j with caron
    {0x01F4, 0x0047, 0x0301}, // latin capital letter g with acute
    {0x01F5, 0x0067, 0x0301}, // latin small letter g with acute
    {0x01F8, 0x004E, 0x0300}, // latin capital letter n with grave
    {0x01F9, 0x006E, 0x0300}, // latin small letter n with grave
    {0x01FA, 0x00C5, 0x0301}, // latin capital letter a with ring above and acute
    {0x01FB, 0x00E5, 0x0301}, // latin small letter a with ring above and acute
    {0x01FC, 0x00C6, 0x0301}, // latin capital letter ae with acute
    {0x01FD, 0x00E6, 0x0301}, // latin small letter ae with acute
    {0x01FE, 0x00D8, 0x0301}, // latin capital letter o with stroke and acute
    {0x01FF, 0x00F8, 0x0301}, // latin small letter o with stroke and acute
    {0x0200, 0x0041, 0x030F}, // latin capital letter a with double grave
    {0x0201, 0x0061, 0x030F}, // latin small letter a with double grave
    {0x0202, 0x0041, 0x0311}, // latin capital letter a with inverted breve
    {0x0203, 0x0061, 0x0311}, // latin small letter a with inverted breve
    {0x0204, 0x0045, 0x030F}, // latin capital letter e with double grave
    {0x0205, 0x0065, 0x030F}, // latin small letter e with double grave
    {0x0206, 0x0045, 0x0311}, // latin capital letter e with inverted breve
    {0x0207, 0x0065, 0x0311}, // latin small letter e with inverted breve
    {0x0208, 0x0049, 0x030F}, // latin capital letter i with double grave
    {0x0209, 0x0069, 0x030F}, // latin small letter i with double grave
    {0x020A, 0x0049, 0x0311}, // latin capital letter i with inverted breve
    {0x020B, 0x0069, 0x0311}, // latin small letter i with inverted breve
    {0x020C, 0x004F, 0x030F}, // latin capital letter o with double grave
    {0x020D, 0x006F, 0x030F}, // latin small letter o with double grave
    {0x020E, 0x004F, 0x0311}, // latin capital letter o with inverted breve
    {0x020F, 0x006F, 0x0311}, // latin small letter o with inverted breve
    {0x0210, 0x0052, 0x030F}, // latin capital letter r with double grave
    {0x0211, 0x0072, 0x030F}, // latin small letter r with double grave
    {0x0212, 0x0052, 0x0311}, // latin capital letter r with inverted breve
    {0x0213, 0x0072, 0x0311}, // latin small letter r with inverted breve
    {0x0214, 0x0055, 0x030F}, // latin capital letter u with double grave
    {0x0215, 0x0075, 0x030F}, // latin small letter u with double grave
    {0x0216, 0x0055, 0x0311}, // latin capital letter u with inverted breve
    {0x0217, 0x0075, 0x0311}, // latin small letter u with inverted breve
    {0x0218, 0x0053, 0x0326}, // latin capital letter s with comma below
    {0x0219, 0x0073, 0x0326}, // latin small letter s with comma below
    {0x021A, 0x0054, 0x0326}, // latin capital letter t with comma below
    {0x021B, 0x0074, 0x0326}, // latin small letter t with comma below
    {0x021E, 0x0048, 0x030C}, // latin capital letter h with caron
    {0x021F, 0x0068, 0x030C}, // latin small letter h with caron
    {0x0226, 0x0041, 0x0307}, // latin capital letter a with dot above
    {0x0227, 0x0061, 0x0307}, // latin small letter a with dot above
    {0x0228, 0x0045, 0x0327}, // latin capital letter e with cedilla
    {0x0229, 0x0065, 0x0327}, // latin small letter e with cedilla
    {0x022A, 0x00D6, 0x0304}, // latin capital letter o with diaeresis and macron
    {0x022B, 0x00F6, 0x0304}, // latin small letter o with diaeresis and macron
    {0x022C, 0x00D5, 0x0304}, // latin capital letter o with tilde and macron
    {0x022D, 0x00F5, 0x0304}, // latin small letter o with tilde and macron
    {0x022E, 0x004F, 0x0307}, // latin capital letter o with dot above
    {0x022F, 0x006F, 0x0307}, // latin small letter o with dot above
    {0x0230, 0x022E, 0x0304}, // latin capital letter o with dot above and macron
    {0x0231, 0x022F, 0x0304}, // latin small letter o with dot above and macron
    {0x0232, 0x0059, 0x0304}, // latin capital letter y with macron
    {0x0233, 0x0079, 0x0304}, // latin small letter y with macron
    {0x0385, 0x00A8, 0x0301}, // greek dialytika tonos
    {0x0386, 0x0391, 0x0301}, // greek capital letter alpha with tonos
    {0x0388, 0x0395, 0x0301}, // greek capital letter epsilon with tonos
    {0x0389, 0x0397, 0x0301}, // greek capital letter eta with tonos
    {0x038A, 0x0399, 0x0301}, // greek capital letter iota with tonos
    {0x038C, 0x039F, 0x0301}, // greek capital letter omicron with tonos
    {0x038E, 0x03A5, 0x0301}, // greek capital letter upsilon with tonos
    {0x038F, 0x03A9, 0x0301}, // greek capital letter omega with tonos
    {0x0390, 0x03CA, 0x0301}, // greek small letter iota with dialytika and tonos
    {0x03AA, 0x0399, 0x0308}, // greek capital letter iota with dialytika
    {0x03AB, 0x03A5, 0x0308}, // greek capital letter upsilon with dialytika
    {0x03AC, 0x03B1, 0x0301}, // greek small letter alpha with tonos
    {0x03AD, 0x03B5, 0x0301}, // greek small letter epsilon with tonos
    {0x03AE, 0x03B7, 0x0301}, // greek small letter eta with tonos
    {0x03AF, 0x03B9, 0x0301}, // greek small letter iota with tonos
    {0x03B0, 0x03CB, 0x0301}, // greek small letter upsilon with dialytika and tonos
    {0x03CA, 0x03B9, 0x0308}, // greek small letter iota with dialytika
    {0x03CB, 0x03C5, 0x0308}, // greek small letter upsilon with dialytika
    {0x03CC, 0x03BF, 0x0301}, // greek small letter omicron with tonos
    {0x03CD, 0x03C5, 0x0301}, // greek small letter upsilon with tonos
    {0x03CE, 0x03C9, 0x0301}, // greek small letter omega with tonos
    {0x03D3, 0x03D2, 0x0301}, // greek upsilon with acute and hook symbol
    {0x03D4, 0x03D2, 0x0308}, // greek upsilon with diaeresis and hook symbol
    {0x0400, 0x0415, 0x0300}, // cyrillic capital letter ie with grave
    {0x0401, 0x0415, 0x0308}, // cyrillic capital letter io
    {0x0403, 0x0413, 0x0301}, // cyrillic capital letter gje
    {0x0407, 0x0406, 0x0308}, // cyrillic capital letter yi
    {0x040C, 0x041A, 0x0301}, // cyrillic capital letter kje
    {0x040D, 0x0418, 0x0300}, // cyrillic capital letter i with grave
    {0x040E, 0x0423, 0x0306}, // cyrillic capital letter short u
    {0x0419, 0x0418, 0x0306}, // cyrillic capital letter short i
    {0x0439, 0x0438, 0x0306}, // cyrillic small letter short i
    {0x0450, 0x0435, 0x0300}, // cyrillic small letter ie with grave
    {0x0451, 0x0435, 0x0308}, // cyrillic small letter io
    {0x0453, 0x0433, 0x0301}, // cyrillic small letter gje
    {0x0457, 0x0456, 0x0308}, // cyrillic small letter yi
    {0x045C, 0x043A, 0x0301}, // cyrillic small letter kje
    {0x045D, 0x0438, 0x0300}, // cyrillic small letter i with grave
    {0x045E, 0x0443, 0x0306}, // cyrillic small letter short u
    {0x0476, 0x0474, 0x030F}, // cyrillic capital letter izhitsa with double grave accent
    {0x0477, 0x0475, 0x030F}, // cyrillic small letter izhitsa with double grave accent
    {0x04C1, 0x0416, 0x0306}, // cyrillic capital letter zhe with breve
    {0x04C2, 0x0436, 0x0306}, // cyrillic small letter zhe with breve
    {0x04D0, 0x0410, 0x0306}, // cyrillic capital letter a with breve
    {0x04D1, 0x0430, 0x0306}, // cyrillic small letter a with breve
    {0x04D2, 0x0410, 0x0308}, // cyrillic capital letter a with diaeresis
    {0x04D3, 0x0430, 0x0308}, // cyrillic small letter a with diaeresis
    {0x04D6, 0x0415, 0x0306}, // cyrillic capital letter ie with breve
    {0x04D7, 0x0435, 0x0306}, // cyrillic small letter ie with breve
    {0x04DA, 0x04D8, 0x0308}, // cyrillic capital letter schwa with diaeresis
    {0x04DB, 0x04D9, 0x0308}, // cyrillic small letter schwa with diaeresis
    {0x04DC, 0x0416, 0x0308}, // cyrillic capital letter zhe with diaeresis
    {0x04DD, 0x0436, 0x0308}, // cyrillic small letter zhe with diaeresis
    {0x04DE, 0x0417, 0x0308}, // cyrillic capital letter ze with diaeresis
    {0x04DF, 0x0437, 0x0308}, // cyrillic small letter ze with diaeresis
    {0x04E2, 0x0418, 0x0304}, // cyrillic capital letter i with macron
    {0x04E3, 0x0438, 0x0304}, // cyrillic small letter i with macron
    {0x04E4, 0x0418, 0x0308}, // cyrillic capital letter i with diaeresis
    {0x04E5, 0x0438, 0x0308}, // cyrillic small letter i with diaeresis
    {0x04E6, 0x041E, 0x0308}, // cyrillic capital letter o with diaeresis
    {0x04E7, 0x043E, 0x0308}, // cyrillic small letter o with diaeresis
    {0x04EA, 0x04E8, 0x0308}, // cyrillic capital letter barred o with diaeresis
    {0x04EB, 0x04E9, 0x0308}, // cyrillic small letter barred o with diaeresis
    {0x04EC, 0x042D, 0x0308}, // cyrillic capital letter e with diaeresis
    {0x04ED, 0x044D, 0x0308}, // cyrillic small letter e with diaeresis
    {0x04EE, 0x0423, 0x0304}, // cyrillic capital letter u with macron
    {0x04EF, 0x0443, 0x0304}, // cyrillic small letter u with macron
    {0x04F0, 0x0423, 0x0308}, // cyrillic capital letter u with diaeresis
    {0x04F1, 0x0443, 0x0308}, // cyrillic small letter u with diaeresis
    {0x04F2, 0x0423, 0x030B}, // cyrillic capital letter u with double acute
    {0x04F3, 0x0443, 0x030B}, // cyrillic small letter u with double acute
    {0x04F4, 0x0427, 0x0308}, // cyrillic capital letter che with diaeresis
    {0x04F5, 0x0447, 0x0308}, // cyrillic small letter che with diaeresis
    {0x04F8, 0x042B, 0x0308}, // cyrillic capital letter yeru with diaeresis
    {0x04F9, 0x044B, 0x0308}, // cyrillic small letter yeru with diaeresis
    {0x1E00, 0x0041, 0x0325}, // latin capital letter a with ring below
    {0x1E01, 0x0061, 0x0325}, // latin small letter a with ring below
    {0x1E02, 0x0042, 0x0307}, // latin capital letter b with dot above
    {0x1E03, 0x0062, 0x0307}, // latin small letter b with dot above
    {0x1E04, 0x0042, 0x0323}, // latin capital letter b with dot below
    {0x1E05, 0x0062, 0x0323}, // latin small letter b with dot below
    {0x1E06, 0x0042, 0x0331}, // latin capital letter b with line below
    {0x1E07, 0x0062, 0x0331}, // latin small letter b with line below
    {0x1E08, 0x00C7, 0x0301}, // latin capital letter c with cedilla and acute
    {0x1E09, 0x00E7, 0x0301}, // latin small letter c with cedilla and acute
    {0x1E0A, 0x0044, 0x0307}, // latin capital letter d with dot above
    {0x1E0B, 0x0064, 0x0307}, // latin small letter d with dot above
    {0x1E0C, 0x0044, 0x0323}, // latin capital letter d with dot below
    {0x1E0D, 0x0064, 0x0323}, // latin small letter d with dot below
    {0x1E0E, 0x0044, 0x0331}, // latin capital letter d with line below
    {0x1E0F, 0x0064, 0x0331}, // latin small letter d with line below
    {0x1E10, 0x0044, 0x0327}, // latin capital letter d with cedilla
    {0x1E11, 0x0064, 0x0327}, // latin small letter d with cedilla
    {0x1E12, 0x0044, 0x032D}, // latin capital letter d with circumflex below
    {0x1E13, 0x0064, 0x032D}, // latin small letter d with circumflex below
    {0x1E14, 0x0112, 0x0300}, // latin capital letter e with macron and grave
    {0x1E15, 0x0113, 0x0300}, // latin small letter e with macron and grave
    {0x1E16, 0x0112, 0x0301}, // latin capital letter e with macron and acute
    {0x1E17, 0x0113, 0x0301}, // latin small letter e with macron and acute
    {0x1E18, 0x0045, 0x032D}, // latin capital letter e with circumflex below
    {0x1E19, 0x0065, 0x032D}, // latin small letter e with circumflex below
    {0x1E1A, 0x0045, 0x0330}, // latin capital letter e with tilde below
    {0x1E1B, 0x0065, 0x0330}, // latin small letter e with tilde below
    {0x1E1C, 0x0228, 0x0306}, // latin capital letter e with cedilla and breve
    {0x1E1D, 0x0229, 0x0306}, // latin small letter e with cedilla and breve
    {0x1E1E, 0x0046, 0x0307}, // latin capital letter f with dot above
    {0x1E1F, 0x0066, 0x0307}, // latin small letter f with dot above
    {0x1E20, 0x0047, 0x0304}, // latin capital letter g with macron
    {0x1E21, 0x0067, 0x0304}, // latin small letter g with macron
    {0x1E22, 0x0048, 0x0307}, // latin capital letter h with dot above
    {0x1E23, 0x0068, 0x0307}, // latin small letter h with dot above
    {0x1E24, 0x0048, 0x0323}, // latin capital letter h with dot below
    {0x1E25, 0x0068, 0x0323}, // latin small letter h with dot below
    {0x1E26, 0x0048, 0x0308}, // latin capital letter h with diaeresis
    {0x1E27, 0x0068, 0x0308}, // latin small letter h with diaeresis
    {0x1E28, 0x0048, 0x0327}, // latin capital letter h with cedilla
    {0x1E29, 0x0068, 0x0327}, // latin small letter h with cedilla
    {0x1E2A, 0x0048, 0x032E}, // latin capital letter h with breve below
    {0x1E2B, 0x0068, 0x032E}, // latin small letter h with breve below
    {0x1E2C, 0x0049, 0x0330}, // latin capital letter i with tilde below
    {0x1E2D, 0x0069, 0x0330}, // latin small letter i with tilde below
    {0x1E2E, 0x00CF, 0x0301}, // latin capital letter i with diaeresis and acute
    {0x1E2F, 0x00EF, 0x0301}, // latin small letter i with diaeresis and acute
    {0x1E30, 0x004B, 0x0301}, // latin capital letter k with acute
    {0x1E31, 0x006B, 0x0301}, // latin small letter k with acute
    {0x1E32, 0x004B, 0x0323}, // latin capital letter k with dot below
    {0x1E33, 0x006B, 0x0323}, // latin small letter k with dot below
    {0x1E34, 0x004B, 0x0331}, // latin capital letter k with line below
    {0x1E35, 0x006B, 0x0331}, // latin small letter k with line below
    {0x1E36, 0x004C, 0x0323}, // latin capital letter l with dot below
    {0x1E37, 0x006C, 0x0323}, // latin small letter l with dot below
    {0x1E38, 0x1E36, 0x0304}, // latin capital letter l with dot below and macron
    {0x1E39, 0x1E37, 0x0304}, // latin small letter l with dot below and macron
    {0x1E3A, 0x004C, 0x0331}, // latin capital letter l with line below
    {0x1E3B, 0x006C, 0x0331}, // latin small letter l with line below
    {0x1E3C, 0x004C, 0x032D}, // latin capital letter l with circumflex below
    {0x1E3D, 0x006C, 0x032D}, // latin small letter l with circumflex below
    {0x1E3E, 0x004D, 0x0301}, // latin capital letter m with acute
    {0x1E3F, 0x006D, 0x0301}, // latin small letter m with acute
    {0x1E40, 0x004D, 0x0307}, // latin capital letter m with dot above
    {0x1E41, 0x006D, 0x0307}, // latin small letter m with dot above
    {0x1E42, 0x004D, 0x0323}, // latin capital letter m with dot below
    {0x1E43, 0x006D, 0x0323}, // latin small letter m with dot below
    {0x1E44, 0x004E, 0x0307}, // latin capital letter n with dot above
    {0x1E45, 0x006E, 0x0307}, // latin small letter n with dot above
    {0x1E46, 0x004E, 0x0323}, // latin capital letter n with dot below
    {0x1E47, 0x006E, 0x0323}, // latin small letter n with dot below
    {0x1E48, 0x004E, 0x0331}, // latin capital letter n with line below
    {0x1E49, 0x006E, 0x0331}, // latin small letter n with line below
    {0x1E4A, 0x004E, 0x032D}, // latin capital letter n with circumflex below
    {0x1E4B, 0x006E, 0x032D}, // latin small letter n with circumflex below
    {0x1E4C, 0x00D5, 0x0301}, // latin capital letter o with tilde and acute
    {0x1E4D, 0x00F5, 0x0301}, // latin small letter o with tilde and acute
    {0x1E4E, 0x00D5, 0x0308}, // latin capital letter o with tilde and diaeresis
    {0x1E4F, 0x00F5, 0x0308}, // latin small letter o with tilde and diaeresis
    {0x1E50, 0x014C, 0x0300}, // latin capital letter o with macron and grave
    {0x1E51, 0x014D, 0x0300}, // latin small letter o with macron and grave
    {0x1E52, 0x014C, 0x0301}, // latin capital letter o with macron and acute
    {0x1E53, 0x014D, 0x0301}, // latin small letter o with macron and acute
    {0x1E54, 0x0050, 0x0301}, // latin capital letter p with acute
    {0x1E55, 0x0070, 0x0301}, // latin small letter p with acute
    {0x1E56, 0x0050, 0x0307}, // latin capital letter p with dot above
    {0x1E57, 0x0070, 0x0307}, // latin small letter p with dot above
    {0x1E58, 0x0052, 0x0307}, // latin capital letter r with dot above
    {0x1E59, 0x0072, 0x0307}, // latin small letter r with dot above
    {0x1E5A, 0x0052, 0x0323}, // latin capital letter r with dot below
    {0x1E5B, 0x0072, 0x0323}, // latin small letter r with dot below
    {0x1E5C, 0x1E5A, 0x0304}, // latin capital letter r with dot below and macron
    {0x1E5D, 0x1E5B, 0x0304}, // latin small letter r with dot below and macron
    {0x1E5E, 0x0052, 0x0331}, // latin capital letter r with line below
    {0x1E5F, 0x0072, 0x0331}, // latin small letter r with line below
    {0x1E60, 0x0053, 0x0307}, // latin capital letter s with dot above
    {0x1E61, 0x0073, 0x0307}, // latin small letter s with dot above
    {0x1E62, 0x0053, 0x0323}, // latin capital letter s with dot below
    {0x1E63, 0x0073, 0x0323}, // latin small letter s with dot below
    {0x1E64, 0x015A, 0x0307}, // latin capital letter s with acute and dot above
    {0x1E65, 0x015B, 0x0307}, // latin small letter s with acute and dot above
    {0x1E66, 0x0160, 0x0307}, // latin capital letter s with caron and dot above
    {0x1E67, 0x0161, 0x0307}, // latin small letter s with caron and dot above
    {0x1E68, 0x1E62, 0x0307}, // latin capital letter s with dot below and dot above
    {0x1E69, 0x1E63, 0x0307}, // latin small letter s with dot below and dot above
    {0x1E6A, 0x0054, 0x0307}, // latin capital letter t with dot above
    {0x1E6B, 0x0074, 0x0307}, // latin small letter t with dot above
    {0x1E6C, 0x0054, 0x0323}, // latin capital letter t with dot below
    {0x1E6D, 0x0074, 0x0323}, // latin small letter t with dot below
    {0x1E6E, 0x0054, 0x0331}, // latin capital letter t with line below
    {0x1E6F, 0x0074, 0x0331}, // latin small letter t with line below
    {0x1E70, 0x0054, 0x032D}, // latin capital letter t with circumflex below
    {0x1E71, 0x0074, 0x032D}, // latin small letter t with circumflex below
    {0x1E72, 0x0055, 0x0324}, // latin capital letter u with diaeresis below
    {0x1E73, 0x0075, 0x0324}, // latin small letter u with diaeresis below
    {0x1E74, 0x0055, 0x0330}, // latin capital letter u with tilde below
    {0x1E75, 0x0075, 0x0330}, // latin small letter u with tilde below
    {0x1E76, 0x0055, 0x032D}, // latin capital letter u with circumflex below
    {0x1E77, 0x0075, 0x032D}, // latin small letter u with circumflex below
    {0x1E78, 0x0168, 0x0301}, // latin capital letter u with tilde and acute
    {0x1E79, 0x0169, 0x0301}, // latin small letter u with tilde and acute
    {0x1E7A, 0x016A, 0x0308}, // latin capital letter u with macron and diaeresis
    {0x1E7B, 0x016B, 0x0308}, // latin small letter u with macron and diaeresis
    {0x1E7C, 0x0056, 0x0303}, // latin capital letter v with tilde
    {0x1E7D, 0x0076, 0x0303}, // latin small letter v with tilde
    {0x1E7E, 0x0056, 0x0323}, // latin capital letter v with dot below
    {0x1E7F, 0x0076, 0x0323}, // latin small letter v with dot below
    {0x1E80, 0x0057, 0x0300}, // latin capital letter w with grave
    {0x1E81, 0x0077, 0x0300}, // latin small letter w with grave
    {0x1E82, 0x0057, 0x0301}, // latin capital letter w with acute
    {0x1E83, 0x0077, 0x0301}, // latin small letter w with acute
    {0x1E84, 0x0057, 0x0308}, // latin capital letter w with diaeresis
    {0x1E85, 0x0077, 0x0308}, // latin small letter w with diaeresis
    {0x1E86, 0x0057, 0x0307}, // latin capital letter w with dot above
    {0x1E87, 0x0077, 0x0307}, // latin small letter w with dot above
    {0x1E88, 0x0057, 0x0323}, // latin capital letter w with dot below
    {0x1E89, 0x0077, 0x0323}, // latin small letter w with dot below
    {0x1E8A, 0x0058, 0x0307}, // latin capital letter x with dot above
    {0x1E8B, 0x0078, 0x0307}, // latin small letter x with dot above
    {0x1E8C, 0x0058, 0x0308}, // latin capital letter x with diaeresis
    {0x1E8D, 0x0078, 0x0308}, // latin small letter x with diaeresis
    {0x1E8E, 0x0059, 0x0307}, // latin capital letter y with dot above
    {0x1E8F, 0x0079, 0x0307}, // latin small letter y with dot above
    {0x1E90, 0x005A, 0x0302}, // latin capital letter z with circumflex
    {0x1E91, 0x007A, 0x0302}, // latin small letter z with circumflex
    {0x1E92, 0x005A, 0x0323}, // latin capital letter z with dot below
    {0x1E93, 0x007A, 0x0323}, // latin small letter z with dot below
    {0x1E94, 0x005A, 0x0331}, // latin capital letter z with line below
    {0x1E95, 0x007A, 0x0331}, // latin small letter z with line below
    {0x1E96, 0x0068, 0x0331}, // latin small letter h with line below
    {0x1E97, 0x0074, 0x0308}, // latin small letter t with diaeresis
    {0x1E98, 0x0077, 0x030A}, // latin small letter w with ring above
    {0x1E99, 0x0079, 0x030A}, // latin small letter y with ring above
    {0x1E9B, 0x017F, 0x0307}, // latin small letter long s with dot above
    {0x1EA0, 0x0041, 0x0323}, // latin capital letter a with dot below
    {0x1EA1, 0x0061, 0x0323}, // latin small letter a with dot below
    {0x1EA2, 0x0041, 0x0309}, // latin capital letter a with hook above
    {0x1EA3, 0x0061, 0x0309}, // latin small letter a with hook above
    {0x1EA4, 0x00C2, 0x0301}, // latin capital letter a with circumflex and acute
    {0x1EA5, 0x00E2, 0x0301}, // latin small letter a with circumflex and acute
    {0x1EA6, 0x00C2, 0x0300}, // latin capital letter a with circumflex and grave
    {0x1EA7, 0x00E2, 0x0300}, // latin small letter a with circumflex and grave
    {0x1EA8, 0x00C2, 0x0309}, // latin capital letter a with circumflex and hook above
    {0x1EA9, 0x00E2, 0x0309}, // latin small letter a with circumflex and hook above
    {0x1EAA, 0x00C2, 0x0303}, // latin capital letter a with circumflex and tilde
    {0x1EAB, 0x00E2, 0x0303}, // latin small letter a with circumflex and tilde
    {0x1EAC, 0x1EA0, 0x0302}, // latin capital letter a with circumflex and dot below
    {0x1EAD, 0x1EA1, 0x0302}, // latin small letter a with circumflex and dot below
    {0x1EAE, 0x0102, 0x0301}, // latin capital letter a with breve and acute
    {0x1EAF, 0x0103, 0x0301}, // latin small letter a with breve and acute
    {0x1EB0, 0x0102, 0x0300}, // latin capital letter a with breve and grave
    {0x1EB1, 0x0103, 0x0300}, // latin small letter a with breve and grave
    {0x1EB2, 0x0102, 0x0309}, // latin capital letter a with breve and hook above
    {0x1EB3, 0x0103, 0x0309}, // latin small letter a with breve and hook above
    {0x1EB4, 0x0102, 0x0303}, // latin capital letter a with breve and tilde
    {0x1EB5, 0x0103, 0x0303}, // latin small letter a with breve and tilde
    {0x1EB6, 0x1EA0, 0x0306}, // latin capital letter a with breve and dot below
    {0x1EB7, 0x1EA1, 0x0306}, // latin small letter a with breve and dot below
    {0x1EB8, 0x0045, 0x0323}, // latin capital letter e with dot below
    {0x1EB9, 0x0065, 0x0323}, // latin small letter e with dot below
    {0x1EBA, 0x0045, 0x0309}, // latin capital letter e with hook above
    {0x1EBB, 0x0065, 0x0309}, // latin small letter e with hook above
    {0x1EBC, 0x0045, 0x0303}, // latin capital letter e with tilde
    {0x1EBD, 0x0065, 0x0303}, // latin small letter e with tilde
    {0x1EBE, 0x00CA, 0x0301}, // latin capital letter e with circumflex and acute
    {0x1EBF, 0x00EA, 0x0301}, // latin small letter e with circumflex and acute
    {0x1EC0, 0x00CA, 0x0300}, // latin capital letter e with circumflex and grave
    {0x1EC1, 0x00EA, 0x0300}, // latin small letter e with circumflex and grave
    {0x1EC2, 0x00CA, 0x0309}, // latin capital letter e with circumflex and hook above
    {0x1EC3, 0x00EA, 0x0309}, // latin small letter e with circumflex and hook above
    {0x1EC4, 0x00CA, 0x0303}, // latin capital letter e with circumflex and tilde
    {0x1EC5, 0x00EA, 0x0303}, // latin small letter e with circumflex and tilde
    {0x1EC6, 0x1EB8, 0x0302}, // latin capital letter e with circumflex and dot below
    {0x1EC7, 0x1EB9, 0x0302}, // latin small letter e with circumflex and dot below
    {0x1EC8, 0x0049, 0x0309}, // latin capital letter i with hook above
    {0x1EC9, 0x0069, 0x0309}, // latin small letter i with hook above
    {0x1ECA, 0x0049, 0x0323}, // latin capital letter i with dot below
    {0x1ECB, 0x0069, 0x0323}, // latin small letter i with dot below
    {0x1ECC, 0x004F, 0x0323}, // latin capital letter o with dot below
    {0x1ECD, 0x006F, 0x0323}, // latin small letter o with dot below
    {0x1ECE, 0x004F, 0x0309}, // latin capital letter o with hook above
    {0x1ECF, 0x006F, 0x0309}, // latin small letter o with hook above
    {0x1ED0, 0x00D4, 0x0301}, // latin capital letter o with circumflex and acute
    {0x1ED1, 0x00F4, 0x0301}, // latin small letter o with circumflex and acute
    {0x1ED2, 0x00D4, 0x0300}, // latin capital letter o with circumflex and grave
    {0x1ED3, 0x00F4, 0x0300}, // latin small letter o with circumflex and grave
    {0x1ED4, 0x00D4, 0x0309}, // latin capital letter o with circumflex and hook above
    {0x1ED5, 0x00F4, 0x0309}, // latin small letter o with circumflex and hook above
    {0x1ED6, 0x00D4, 0x0303}, // latin capital letter o with circumflex and tilde
    {0x1ED7, 0x00F4, 0x0303}, // latin small letter o with circumflex and tilde
    {0x1ED8, 0x1ECC, 0x0302}, // latin capital letter o with circumflex and dot below
    {0x1ED9, 0x1ECD, 0x0302}, // latin small letter o with circumflex and dot below
    {0x1EDA, 0x01A0, 0x0301}, // latin capital letter o with horn and acute
    {0x1EDB, 0x01A1, 0x0301}, // latin small letter o with horn and acute
    {0x1EDC, 0x01A0, 0x0300}, // latin capital letter o with horn and grave
    {0x1EDD, 0x01A1, 0x0300}, // latin small letter o with horn and grave
    {0x1EDE, 0x01A0, 0x0309}, // latin capital letter o with horn and hook above
    {0x1EDF, 0x01A1, 0x0309}, // latin small letter o with horn and hook above
    {0x1EE0, 0x01A0, 0x0303}, // latin capital letter o with horn and tilde
    {0x1EE1, 0x01A1, 0x0303}, // latin small letter o with horn and tilde
    {0x1EE2, 0x01A0, 0x0323}, // latin capital letter o with horn and dot below
    {0x1EE3, 0x01A1, 0x0323}, // latin small letter o with horn and dot below
    {0x1EE4, 0x0055, 0x0323}, // latin capital letter u with dot below
    {0x1EE5, 0x0075, 0x0323}, // latin small letter u with dot below
    {0x1EE6, 0x0055, 0x0309}, // latin capital letter u with hook above
    {0x1EE7, 0x0075, 0x0309}, // latin small letter u with hook above
    {0x1EE8, 0x01AF, 0x0301}, // latin capital letter u with horn and acute
    {0x1EE9, 0x01B0, 0x0301}, // latin small letter u with horn and acute
    {0x1EEA, 0x01AF, 0x0300}, // latin capital letter u with horn and grave
    {0x1EEB, 0x01B0, 0x0300}, // latin small letter u with horn and grave
    {0x1EEC, 0x01AF, 0x0309}, // latin capital letter u with horn and hook above
    {0x1EED, 0x01B0, 0x0309}, // latin small letter u with horn and hook above
    {0x1EEE, 0x01AF, 0x0303}, // latin capital letter u with horn and tilde
    {0x1EEF, 0x01B0, 0x0303}, // latin small letter u with horn and tilde
    {0x1EF0, 0x01AF, 0x0323}, // latin capital letter u with horn and dot below
    {0x1EF1, 0x01B0, 0x0323}, // latin small letter u with horn and dot below
    {0x1EF2, 0x0059, 0x0300}, // latin capital letter y with grave
    {0x1EF3, 0x0079, 0x0300}, // latin small letter y with grave
    {0x1EF4, 0x0059, 0x0323}, // latin capital letter y with dot below
    {0x1EF5, 0x0079, 0x0323}, // latin small letter y with dot below
    {0x1EF6, 0x0059, 0x0309}, // latin capital letter y with hook above
    {0x1EF7, 0x0079, 0x0309}, // latin small letter y with hook above
    {0x1EF8, 0x0059, 0x0303}, // latin capital letter y with tilde
    {0x1EF9, 0x0079, 0x0303}, // latin small letter y with tilde
}};
// clang-format on
// By letter, then mark.
// clang-format off
constexpr std::array<Decomposition, 572> ByParts = {{
    {0x00C0, 0x0041, 0x0300}, // latin capital letter a with grave
    {0x00C1, 0x0041, 0x0301}, // latin capital letter a with acute
    {0x00C2, 0x0041, 0x0302}, // latin capital letter a with circumflex
    {0x00C3, 0x0041, 0x0303}, // latin capital letter a with tilde
    {0x0100, 0x0041, 0x0304}, // latin capital letter a with macron
    {0x0102, 0x0041, 0x0306}, // latin capital letter a with breve
    {0x0226, 0x0041, 0x0307}, // latin capital letter a with dot above
    {0x00C4, 0x0041, 0x0308}, // latin capital letter a with diaeresis
    {0x1EA2, 0x0041, 0x0309}, // latin capital letter a with hook above
    {0x00C5, 0x0041, 0x030A}, // latin capital letter a with ring above
    {0x01CD, 0x0041, 0x030C}, // latin capital letter a with caron
    {0x0200, 0x0041, 0x030F}, // latin capital letter a with double grave
    {0x0202, 0x0041, 0x0311}, // latin capital letter a with inverted breve
    {0x1EA0, 0x0041, 0x0323}, // latin capital letter a with dot below
    {0x1E00, 0x0041, 0x0325}, // latin capital letter a with ring below
    {0x0104, 0x0041, 0x0328}, // latin capital letter a with ogonek
    {0x1E02, 0x0042, 0x0307}, // latin capital letter b with dot above
    {0x1E04, 0x0042, 0x0323}, // latin capital letter b with dot below
    {0x1E06, 0x0042, 0x0331}, // latin capital letter b with line below
    {0x0106, 0x0043, 0x0301}, // latin capital letter c with acute
    {0x0108, 0x0043, 0x0302}, // latin capital letter c with circumflex
    {0x010A, 0x0043, 0x0307}, // latin capital letter c with dot above
    {0x010C, 0x0043, 0x030C}, // latin capital letter c with caron
    {0x00C7, 0x0043, 0x0327}, // latin capital letter c with cedilla
    {0x1E0A, 0x0044, 0x0307}, // latin capital letter d with dot above
    {0x010E, 0x0044, 0x030C}, // latin capital letter d with caron
    {0x1E0C, 0x0044, 0x0323}, // latin capital letter d with dot below
    {0x1E10, 0x0044, 0x0327}, // latin capital letter d with cedilla
    {0x1E12, 0x0044, 0x032D}, // latin capital letter d with circumflex below
    {0x1E0E, 0x0044, 0x0331}, // latin capital letter d with line below
    {0x00C8, 0x0045, 0x0300}, // latin capital letter e with grave
    {0x00C9, 0x0045, 0x0301}, // latin capital letter e with acute
    {0x00CA, 0x0045, 0x0302}, // latin capital letter e with circumflex
    {0x1EBC, 0x0045, 0x0303}, // latin capital letter e with tilde
    {0x0112, 0x0045, 0x0304}, // latin capital letter e with macron
    {0x0114, 0x0045, 0x0306}, // latin capital letter e with breve
    {0x0116, 0x0045, 0x0307}, // latin capital letter e with dot above
    {0x00CB, 0x0045, 0x0308}, // latin capital letter e with diaeresis
    {0x1EBA, 0x0045, 0x0309}, // latin capital letter e with hook above
    {0x011A, 0x0045, 0x030C}, // latin capital letter e with caron
    {0x0204, 0x0045, 0x030F}, // latin capital letter e with double grave
    {0x0206, 0x0045, 0x0311}, // latin capital letter e with inverted breve
    {0x1EB8, 0x0045, 0x0323}, // latin capital letter e with dot below
    {0x0228, 0x0045, 0x0327}, // latin capital letter e with cedilla
    {0x0118, 0x0045, 0x0328}, // latin capital letter e with ogonek
    {0x1E18, 0x0045, 0x032D}, // latin capital letter e with circumflex below
    {0x1E1A, 0x0045, 0x0330}, // latin capital letter e with tilde below
    {0x1E1E, 0x0046, 0x0307}, // latin capital letter f with dot above
    {0x01F4, 0x0047, 0x0301}, // latin capital letter g with acute
    {0x011C, 0x0047, 0x0302}, // latin capital letter g with circumflex
    {0x1E20, 0x0047, 0x0304}, // latin capital letter g with macron
    {0x011E, 0x0047, 0x0306}, // latin capital letter g with breve
    {0x0120, 0x0047, 0x0307}, // latin capital letter g with dot above
    {0x01E6, 0x0047, 0x030C}, // latin capital letter g with caron
    {0x0122, 0x0047, 0x0327}, // latin capital letter g with cedilla
    {0x0124, 0x0048, 0x0302}, // latin capital letter h with circumflex
    {0x1E22, 0x0048, 0x0307}, // latin capital letter h with dot above
    {0x1E26, 0x0048, 0x0308}, // latin capital letter h with diaeresis
    {0x021E, 0x0048, 0x030C}, // latin capital letter h with caron
    {0x1E24, 0x0048, 0x0323}, // latin capital letter h with dot below
    {0x1E28, 0x0048, 0x0327}, // latin capital letter h with cedilla
    {0x1E2A, 0x0048, 0x032E}, // latin capital letter h with breve below
    {0x00CC, 0x0049, 0x0300}, // latin capital letter i with grave
    {0x00CD, 0x0049, 0x0301}, // latin capital letter i with acute
    {0x00CE, 0x0049, 0x0302}, // latin capital letter i with circumflex
    {0x0128, 0x0049, 0x0303}, // latin capital letter i with tilde
    {0x012A, 0x0049, 0x0304}, // latin capital letter i with macron
    {0x012C, 0x0049, 0x0306}, // latin capital letter i with breve
    {0x0130, 0x0049, 0x0307}, // latin capital letter i with dot above
    {0x00CF, 0x0049, 0x0308}, // latin capital letter i with diaeresis
    {0x1EC8, 0x0049, 0x0309}, // latin capital letter i with hook above
    {0x01CF, 0x0049, 0x030C}, // latin capital letter i with caron
    {0x0208, 0x0049, 0x030F}, // latin capital letter i with double grave
    {0x020A, 0x0049, 0x0311}, // latin capital letter i with inverted breve
    {0x1ECA, 0x0049, 0x0323}, // latin capital letter i with dot below
    {0x012E, 0x0049, 0x0328}, // latin capital letter i with ogonek
    {0x1E2C, 0x0049, 0x0330}, // latin capital letter i with tilde below
    {0x0134, 0x004A, 0x0302}, // latin capital letter j with circumflex
    {0x1E30, 0x004B, 0x0301}, // latin capital letter k with acute
    {0x01E8, 0x004B, 0x030C}, // latin capital letter k with caron
    {0x1E32, 0x004B, 0x0323}, // latin capital letter k with dot below
    {0x0136, 0x004B, 0x0327}, // latin capital letter k with cedilla
    {0x1E34, 0x004B, 0x0331}, // latin capital letter k with line below
    {0x0139, 0x004C, 0x0301}, // latin capital letter l with acute
    {0x013D, 0x004C, 0x030C}, // latin capital letter l with caron
    {0x1E36, 0x004C, 0x0323}, // latin capital letter l with dot below
    {0x013B, 0x004C, 0x0327}, // latin capital letter l with cedilla
    {0x1E3C, 0x004C, 0x032D}, // latin capital letter l with circumflex below
    {0x1E3A, 0x004C, 0x0331}, // latin capital letter l with line below
    {0x1E3E, 0x004D, 0x0301}, // latin capital letter m with acute
    {0x1E40, 0x004D, 0x0307}, // latin capital letter m with dot above
    {0x1E42, 0x004D, 0x0323}, // latin capital letter m with dot below
    {0x01F8, 0x004E, 0x0300}, // latin capital letter n with grave
    {0x0143, 0x004E, 0x0301}, // latin capital letter n with acute
    {0x00D1, 0x004E, 0x0303}, // latin capital letter n with tilde
    {0x1E44, 0x004E, 0x0307}, // latin capital letter n with dot above
    {0x0147, 0x004E, 0x030C}, // latin capital letter n with caron
    {0x1E46, 0x004E, 0x0323}, // latin capital letter n with dot below
    {0x0145, 0x004E, 0x0327}, // latin capital letter n with cedilla
    {0x1E4A, 0x004E, 0x032D}, // latin capital letter n with circumflex below
    {0x1E48, 0x004E, 0x0331}, // latin capital letter n with line below
    {0x00D2, 0x004F, 0x0300}, // latin capital letter o with grave
    {0x00D3, 0x004F, 0x0301}, // latin capital letter o with acute
    {0x00D4, 0x004F, 0x0302}, // latin capital letter o with circumflex
    {0x00D5, 0x004F, 0x0303}, // latin capital letter o with tilde
    {0x014C, 0x004F, 0x0304}, // latin capital letter o with macron
    {0x014E, 0x004F, 0x0306}, // latin capital letter o with breve
    {0x022E, 0x004F, 0x0307}, // latin capital letter o with dot above
    {0x00D6, 0x004F, 0x0308}, // latin capital letter o with diaeresis
    {0x1ECE, 0x004F, 0x0309}, // latin capital letter o with hook above
    {0x0150, 0x004F, 0x030B}, // latin capital letter o with double acute
    {0x01D1, 0x004F, 0x030C}, // latin capital letter o with caron
    {0x020C, 0x004F, 0x030F}, // latin capital letter o with double grave
    {0x020E, 0x004F, 0x0311}, // latin capital letter o with inverted breve
    {0x01A0, 0x004F, 0x031B}, // latin capital letter o with horn
    {0x1ECC, 0x004F, 0x0323}, // latin capital letter o with dot below
    {0x01EA, 0x004F, 0x0328}, // latin capital letter o with ogonek
    {0x1E54, 0x0050, 0x0301}, // latin capital letter p with acute
    {0x1E56, 0x0050, 0x0307}, // latin capital letter p with dot above
    {0x0154, 0x0052, 0x0301}, // latin capital letter r with acute
    {0x1E58, 0x0052, 0x0307}, // latin capital letter r with dot above
    {0x0158, 0x0052, 0x030C}, // latin capital letter r with caron
    {0x0210, 0x0052, 0x030F}, // latin capital letter r with double grave
    {0x0212, 0x0052, 0x0311}, // latin capital letter r with inverted breve
    {0x1E5A, 0x0052, 0x0323}, // latin capital letter r with dot below
    {0x0156, 0x0052, 0x0327}, // latin capital letter r with cedilla
    {0x1E5E, 0x0052, 0x0331}, // latin capital letter r with line below
    {0x015A, 0x0053, 0x0301}, // latin capital letter s with acute
    {0x015C, 0x0053, 0x0302}, // latin capital letter s with circumflex
    {0x1E60, 0x0053, 0x0307}, // latin capital letter s with dot above
    {0x0160, 0x0053, 0x030C}, // latin capital letter s with caron
    {0x1E62, 0x0053, 0x0323}, // latin capital letter s with dot below
    {0x0218, 0x0053, 0x0326}, // latin capital letter s with comma below
    {0x015E, 0x0053, 0x0327}, // latin capital letter s with cedilla
    {0x1E6A, 0x0054, 0x0307}, // latin capital letter t with dot above
    {0x0164, 0x0054, 0x030C}, // latin capital letter t with caron
    {0x1E6C, 0x0054, 0x0323}, // latin capital letter t with dot below
    {0x021A, 0x0054, 0x0326}, // latin capital letter t with comma below
    {0x0162, 0x0054, 0x0327}, // latin capital letter t with cedilla
    {0x1E70, 0x0054, 0x032D}, // latin capital letter t with circumflex below
    {0x1E6E, 0x0054, 0x0331}, // latin capital letter t with line below
    {0x00D9, 0x0055, 0x0300}, // latin capital letter u with grave
    {0x00DA, 0x0055, 0x0301}, // latin capital letter u with acute
    {0x00DB, 0x0055, 0x0302}, // latin capital letter u with circumflex
    {0x0168, 0x0055, 0x0303}, // latin capital letter u with tilde
    {0x016A, 0x0055, 0x0304}, // latin capital letter u with macron
    {0x016C, 0x0055, 0x0306}, // latin capital letter u with breve
    {0x00DC, 0x0055, 0x0308}, // latin capital letter u with diaeresis
    {0x1EE6, 0x0055, 0x0309}, // latin capital letter u with hook above
    {0x016E, 0x0055, 0x030A}, // latin capital letter u with ring above
    {0x0170, 0x0055, 0x030B}, // latin capital letter u with double acute
    {0x01D3, 0x0055, 0x030C}, // latin capital letter u with caron
    {0x0214, 0x0055, 0x030F}, // latin capital letter u with double grave
    {0x0216, 0x0055, 0x0311}, // latin capital letter u with inverted breve
    {0x01AF, 0x0055, 0x031B}, // latin capital letter u with horn
    {0x1EE4, 0x0055, 0x0323}, // latin capital letter u with dot below
    {0x1E72, 0x0055, 0x0324}, // latin capital letter u with diaeresis below
    {0x0172, 0x0055, 0x0328}, // latin capital letter u with ogonek
    {0x1E76, 0x0055, 0x032D}, // latin capital letter u with circumflex below
    {0x1E74, 0x0055, 0x0330}, // latin capital letter u with tilde below
    {0x1E7C, 0x0056, 0x0303}, // latin capital letter v with tilde
    {0x1E7E, 0x0056, 0x0323}, // latin capital letter v with dot below
    {0x1E80, 0x0057, 0x0300}, // latin capital letter w with grave
    {0x1E82, 0x0057, 0x0301}, // latin capital letter w with acute
    {0x0174, 0x0057, 0x0302}, // latin capital letter w with circumflex
    {0x1E86, 0x0057, 0x0307}, // latin capital letter w with dot above
    {0x1E84, 0x0057, 0x0308}, // latin capital letter w with diaeresis
    {0x1E88, 0x0057, 0x0323}, // latin capital letter w with dot below
    {0x1E8A, 0x0058, 0x0307}, // latin capital letter x with dot above
    {0x1E8C, 0x0058, 0x0308}, // latin capital letter x with diaeresis
    {0x1EF2, 0x0059, 0x0300}, // latin capital letter y with grave
    {0x00DD, 0x0059, 0x0301}, // latin capital letter y with acute
    {0x0176, 0x0059, 0x0302}, // latin capital letter y with circumflex
    {0x1EF8, 0x0059, 0x0303}, // latin capital letter y with tilde
    {0x0232, 0x0059, 0x0304}, // latin capital letter y with macron
    {0x1E8E, 0x0059, 0x0307}, // latin capital letter y with dot above
    {0x0178, 0x0059, 0x0308}, // latin capital letter y with diaeresis
    {0x1EF6, 0x0059, 0x0309}, // latin capital letter y with hook above
    {0x1EF4, 0x0059, 0x0323}, // latin capital letter y with dot below
    {0x0179, 0x005A, 0x0301}, // latin capital letter z with acute
    {0x1E90, 0x005A, 0x0302}, // latin capital letter z with circumflex
    {0x017B, 0x005A, 0x0307}, // latin capital letter z with dot above
    {0x017D, 0x005A, 0x030C}, // latin capital letter z with caron
    {0x1E92, 0x005A, 0x0323}, // latin capital letter z with dot below
    {0x1E94, 0x005A, 0x0331}, // latin capital letter z with line below
    {0x00E0, 0x0061, 0x0300}, // latin small letter a with grave
    {0x00E1, 0x0061, 0x0301}, // latin small letter a with acute
    {0x00E2, 0x0061, 0x0302}, // latin small letter a with circumflex
    {0x00E3, 0x0061, 0x0303}, // latin small letter a with tilde
    {0x0101, 0x0061, 0x0304}, // latin small letter a with macron
    {0x0103, 0x0061, 0x0306}, // latin small letter a with breve
    {0x0227, 0x0061, 0x0307}, // latin small letter a with dot above
    {0x00E4, 0x0061, 0x0308}, // latin small letter a with diaeresis
    {0x1EA3, 0x0061, 0x0309}, // latin small letter a with hook above
    {0x00E5, 0x0061, 0x030A}, // latin small letter a with ring above
    {0x01CE, 0x0061, 0x030C}, // latin small letter a with caron
    {0x0201, 0x0061, 0x030F}, // latin small letter a with double grave
    {0x0203, 0x0061, 0x0311}, // latin small letter a with inverted breve
    {0x1EA1, 0x0061, 0x0323}, // latin small letter a with dot below
    {0x1E01, 0x0061, 0x0325}, // latin small letter a with ring below
    {0x0105, 0x0061, 0x0328}, // latin small letter a with ogonek
    {0x1E03, 0x0062, 0x0307}, // latin small letter b with dot above
    {0x1E05, 0x0062, 0x0323}, // latin small letter b with dot below
    {0x1E07, 0x0062, 0x0331}, // latin small letter b with line below
    {0x0107, 0x0063, 0x0301}, // latin small letter c with acute
    {0x0109, 0x0063, 0x0302}, // latin small letter c with circumflex
    {0x010B, 0x0063, 0x0307}, // latin small letter c with dot above
    {0x010D, 0x0063, 0x030C}, // latin small letter c with caron
    {0x00E7, 0x0063, 0x0327}, // latin small letter c with cedilla
    {0x1E0B, 0x0064, 0x0307}, // latin small letter d with dot above
    {0x010F, 0x0064, 0x030C}, // latin small letter d with caron
    {0x1E0D, 0x0064, 0x0323}, // latin small letter d with dot below
    {0x1E11, 0x0064, 0x0327}, // latin small letter d with cedilla
    {0x1E13, 0x0064, 0x032D}, // latin small letter d with circumflex below
    {0x1E0F, 0x0064, 0x0331}, // latin small letter d with line below
    {0x00E8, 0x0065, 0x0300}, // latin small letter e with grave
    {0x00E9, 0x0065, 0x0301}, // latin small letter e with acute
    {0x00EA, 0x0065, 0x0302}, // latin small letter e with circumflex
    {0x1EBD, 0x0065, 0x0303}, // latin small letter e with tilde
    {0x0113, 0x0065, 0x0304}, // latin small letter e with macron
    {0x0115, 0x0065, 0x0306}, // latin small letter e with breve
    {0x0117, 0x0065, 0x0307}, // latin small letter e with dot above
    {0x00EB, 0x0065, 0x0308}, // latin small letter e with diaeresis
    {0x1EBB, 0x0065, 0x0309}, // latin small letter e with hook above
    {0x011B, 0x0065, 0x030C}, // latin small letter e with caron
    {0x0205, 0x0065, 0x030F}, // latin small letter e with double grave
    {0x0207, 0x0065, 0x0311}, // latin small letter e with inverted breve
    {0x1EB9, 0x0065, 0x0323}, // latin small letter e with dot below
    {0x0229, 0x0065, 0x0327}, // latin small letter e with cedilla
    {0x0119, 0x0065, 0x0328}, // latin small letter e with ogonek
    {0x1E19, 0x0065, 0x032D}, // latin small letter e with circumflex below
    {0x1E1B, 0x0065, 0x0330}, // latin small letter e with tilde below
    {0x1E1F, 0x0066, 0x0307}, // latin small letter f with dot above
    {0x01F5, 0x0067, 0x0301}, // latin small letter g with acute
    {0x011D, 0x0067, 0x0302}, // latin small letter g with circumflex
    {0x1E21, 0x0067, 0x0304}, // latin small letter g with macron
    {0x011F, 0x0067, 0x0306}, // latin small letter g with breve
    {0x0121, 0x0067, 0x0307}, // latin small letter g with dot above
    {0x01E7, 0x0067, 0x030C}, // latin small letter g with caron
    {0x0123, 0x0067, 0x0327}, // latin small letter g with cedilla
    {0x0125, 0x0068, 0x0302}, // latin small letter h with circumflex
    {0x1E23, 0x0068, 0x0307}, // latin small letter h with dot above
    {0x1E27, 0x0068, 0x0308}, // latin small letter h with diaeresis
    {0x021F, 0x0068, 0x030C}, // latin small letter h with caron
    {0x1E25, 0x0068, 0x0323}, // latin small letter h with dot below
    {0x1E29, 0x0068, 0x0327}, // latin small letter h with cedilla
    {0x1E2B, 0x0068, 0x032E}, // latin small letter h with breve below
    {0x1E96, 0x0068, 0x0331}, // latin small letter h with line below
    {0x00EC, 0x0069, 0x0300}, // latin small letter i with grave
    {0x00ED, 0x0069, 0x0301}, // latin small letter i with acute
    {0x00EE, 0x0069, 0x0302}, // latin small letter i with circumflex
    {0x0129, 0x0069, 0x0303}, // latin small letter i with tilde
    {0x012B, 0x0069, 0x0304}, // latin small letter i with macron
    {0x012D, 0x0069, 0x0306}, // latin small letter i with breve
    {0x00EF, 0x0069, 0x0308}, // latin small letter i with diaeresis
    {0x1EC9, 0x0069, 0x0309}, // latin small letter i with hook above
    {0x01D0, 0x0069, 0x030C}, // latin small letter i with caron
    {0x0209, 0x0069, 0x030F}, // latin small letter i with double grave
    {0x020B, 0x0069, 0x0311}, // latin small letter i with inverted breve
    {0x1ECB, 0x0069, 0x0323}, // latin small letter i with dot below
    {0x012F, 0x0069, 0x0328}, // latin small letter i with ogonek
    {0x1E2D, 0x0069, 0x0330}, // latin small letter i with tilde below
    {0x0135, 0x006A, 0x0302}, // latin small letter j with circumflex
    {0x01F0, 0x006A, 0x030C}, // latin small letter j with caron
    {0x1E31, 0x006B, 0x0301}, // latin small letter k with acute
    {0x01E9, 0x006B, 0x030C}, // latin small letter k with caron
    {0x1E33, 0x006B, 0x0323}, // latin small letter k with dot below
    {0x0137, 0x006B, 0x0327}, // latin small letter k with cedilla
    {0x1E35, 0x006B, 0x0331}, // latin small letter k with line below
    {0x013A, 0x006C, 0x0301}, // latin small letter l with acute
    {0x013E, 0x006C, 0x030C}, // latin small letter l with caron
    {0x1E37, 0x006C, 0x0323}, // latin small letter l with dot below
    {0x013C, 0x006C, 0x0327}, // latin small letter l with cedilla
    {0x1E3D, 0x006C, 0x032D}, // latin small letter l with circumflex below
    {0x1E3B, 0x006C, 0x0331}, // latin small letter l with line below
    {0x1E3F, 0x006D, 0x0301}, // latin small letter m with acute
    {0x1E41, 0x006D, 0x0307}, // latin small letter m with dot above
    {0x1E43, 0x006D, 0x0323}, // latin small letter m with dot below
    {0x01F9, 0x006E, 0x0300}, // latin small letter n with grave
    {0x0144, 0x006E, 0x0301}, // latin small letter n with acute
    {0x00F1, 0x006E, 0x0303}, // latin small letter n with tilde
    {0x1E45, 0x006E, 0x0307}, // latin small letter n with dot above
    {0x0148, 0x006E, 0x030C}, // latin small letter n with caron
    {0x1E47, 0x006E, 0x0323}, // latin small letter n with dot below
    {0x0146, 0x006E, 0x0327}, // latin small letter n with cedilla
    {0x1E4B, 0x006E, 0x032D}, // latin small letter n with circumflex below
    {0x1E49, 0x006E, 0x0331}, // latin small letter n with line below
    {0x00F2, 0x006F, 0x0300}, // latin small letter o with grave
    {0x00F3, 0x006F, 0x0301}, // latin small letter o with acute
    {0x00F4, 0x006F, 0x0302}, // latin small letter o with circumflex
    {0x00F5, 0x006F, 0x0303}, // latin small letter o with tilde
    {0x014D, 0x006F, 0x0304}, // latin small letter o with macron
    {0x014F, 0x006F, 0x0306}, // latin small letter o with breve
    {0x022F, 0x006F, 0x0307}, // latin small letter o with dot above
    {0x00F6, 0x006F, 0x0308}, // latin small letter o with diaeresis
    {0x1ECF, 0x006F, 0x0309}, // latin small letter o with hook above
    {0x0151, 0x006F, 0x030B}, // latin small letter o with double acute
    {0x01D2, 0x006F, 0x030C}, // latin small letter o with caron
    {0x020D, 0x006F, 0x030F}, // latin small letter o with double grave
    {0x020F, 0x006F, 0x0311}, // latin small letter o with inverted breve
    {0x01A1, 0x006F, 0x031B}, // latin small letter o with horn
    {0x1ECD, 0x006F, 0x0323}, // latin small letter o with dot below
    {0x01EB, 0x006F, 0x0328}, // latin small letter o with ogonek
    {0x1E55, 0x0070, 0x0301}, // latin small letter p with acute
    {0x1E57, 0x0070, 0x0307}, // latin small letter p with dot above
    {0x0155, 0x0072, 0x0301}, // latin small letter r with acute
    {0x1E59, 0x0072, 0x0307}, // latin small letter r with dot above
    {0x0159, 0x0072, 0x030C}, // latin small letter r with caron
    {0x0211, 0x0072, 0x030F}, // latin small letter r with double grave
    {0x0213, 0x0072, 0x0311}, // latin small letter r with inverted breve
    {0x1E5B, 0x0072, 0x0323}, // latin small letter r with dot below
    {0x0157, 0x0072, 0x0327}, // latin small letter r with cedilla
    {0x1E5F, 0x0072, 0x0331}, // latin small letter r with line below
    {0x015B, 0x0073, 0x0301}, // latin small letter s with acute
    {0x015D, 0x0073, 0x0302}, // latin small letter s with circumflex
    {0x1E61, 0x0073, 0x0307}, // latin small letter s with dot above
    {0x0161, 0x0073, 0x030C}, // latin small letter s with caron
    {0x1E63, 0x0073, 0x0323}, // latin small letter s with dot below
    {0x0219, 0x0073, 0x0326}, // latin small letter s with comma below
    {0x015F, 0x0073, 0x0327}, // latin small letter s with cedilla
    {0x1E6B, 0x0074, 0x0307}, // latin small letter t with dot above
    {0x1E97, 0x0074, 0x0308}, // latin small letter t with diaeresis
    {0x0165, 0x0074, 0x030C}, // latin small letter t with caron
    {0x1E6D, 0x0074, 0x0323}, // latin small letter t with dot below
    {0x021B, 0x0074, 0x0326}, // latin small letter t with comma below
    {0x0163, 0x0074, 0x0327}, // latin small letter t with cedilla
    {0x1E71, 0x0074, 0x032D}, // latin small letter t with circumflex below
    {0x1E6F, 0x0074, 0x0331}, // latin small letter t with line below
    {0x00F9, 0x0075, 0x0300}, // latin small letter u with grave
    {0x00FA, 0x0075, 0x0301}, // latin small letter u with acute
    {0x00FB, 0x0075, 0x0302}, // latin small letter u with circumflex
    {0x0169, 0x0075, 0x0303}, // latin small letter u with tilde
    {0x016B, 0x0075, 0x0304}, // latin small letter u with macron
    {0x016D, 0x0075, 0x0306}, // latin small letter u with breve
    {0x00FC, 0x0075, 0x0308}, // latin small letter u with diaeresis
    {0x1EE7, 0x0075, 0x0309}, // latin small letter u with hook above
    {0x016F, 0x0075, 0x030A}, // latin small letter u with ring above
    {0x0171, 0x0075, 0x030B}, // latin small letter u with double acute
    {0x01D4, 0x0075, 0x030C}, // latin small letter u with caron
    {0x0215, 0x0075, 0x030F}, // latin small letter u with double grave
    {0x0217, 0x0075, 0x0311}, // latin small letter u with inverted breve
    {0x01B0, 0x0075, 0x031B}, // latin small letter u with horn
    {0x1EE5, 0x0075, 0x0323}, // latin small letter u with dot below
    {0x1E73, 0x0075, 0x0324}, // latin small letter u with diaeresis below
    {0x0173, 0x0075, 0x0328}, // latin small letter u with ogonek
    {0x1E77, 0x0075, 0x032D}, // latin small letter u with circumflex below
    {0x1E75, 0x0075, 0x0330}, // latin small letter u with tilde below
    {0x1E7D, 0x0076, 0x0303}, // latin small letter v with tilde
    {0x1E7F, 0x0076, 0x0323}, // latin small letter v with dot below
    {0x1E81, 0x0077, 0x0300}, // latin small letter w with grave
    {0x1E83, 0x0077, 0x0301}, // latin small letter w with acute
    {0x0175, 0x0077, 0x0302}, // latin small letter w with circumflex
    {0x1E87, 0x0077, 0x0307}, // latin small letter w with dot above
    {0x1E85, 0x0077, 0x0308}, // latin small letter w with diaeresis
    {0x1E98, 0x0077, 0x030A}, // latin small letter w with ring above
    {0x1E89, 0x0077, 0x0323}, // latin small letter w with dot below
    {0x1E8B, 0x0078, 0x0307}, // latin small letter x with dot above
    {0x1E8D, 0x0078, 0x0308}, // latin small letter x with diaeresis
    {0x1EF3, 0x0079, 0x0300}, // latin small letter y with grave
    {0x00FD, 0x0079, 0x0301}, // latin small letter y with acute
    {0x0177, 0x0079, 0x0302}, // latin small letter y with circumflex
    {0x1EF9, 0x0079, 0x0303}, // latin small letter y with tilde
    {0x0233, 0x0079, 0x0304}, // latin small letter y with macron
    {0x1E8F, 0x0079, 0x0307}, // latin small letter y with dot above
    {0x00FF, 0x0079, 0x0308}, // latin small letter y with diaeresis
    {0x1EF7, 0x0079, 0x0309}, // latin small letter y with hook above
    {0x1E99, 0x0079, 0x030A}, // latin small letter y with ring above
    {0x1EF5, 0x0079, 0x0323}, // latin small letter y with dot below
    {0x017A, 0x007A, 0x0301}, // latin small letter z with acute
    {0x1E91, 0x007A, 0x0302}, // latin small letter z with circumflex
    {0x017C, 0x007A, 0x0307}, // latin small letter z with dot above
    {0x017E, 0x007A, 0x030C}, // latin small letter z with caron
    {0x1E93, 0x007A, 0x0323}, // latin small letter z with dot below
    {0x1E95, 0x007A, 0x0331}, // latin small letter z with line below
    {0x0385, 0x00A8, 0x0301}, // greek dialytika tonos
    {0x1EA6, 0x00C2, 0x0300}, // latin capital letter a with circumflex and grave
    {0x1EA4, 0x00C2, 0x0301}, // latin capital letter a with circumflex and acute
    {0x1EAA, 0x00C2, 0x0303}, // latin capital letter a with circumflex and tilde
    {0x1EA8, 0x00C2, 0x0309}, // latin capital letter a with circumflex and hook above
    {0x01DE, 0x00C4, 0x0304}, // latin capital letter a with diaeresis and macron
    {0x01FA, 0x00C5, 0x0301}, // latin capital letter a with ring above and acute
    {0x01FC, 0x00C6, 0x0301}, // latin capital letter ae with acute
    {0x01E2, 0x00C6, 0x0304}, // latin capital letter ae with macron
    {0x1E08, 0x00C7, 0x0301}, // latin capital letter c with cedilla and acute
    {0x1EC0, 0x00CA, 0x0300}, // latin capital letter e with circumflex and grave
    {0x1EBE, 0x00CA, 0x0301}, // latin capital letter e with circumflex and acute
    {0x1EC4, 0x00CA, 0x0303}, // latin capital letter e with circumflex and tilde
    {0x1EC2, 0x00CA, 0x0309}, // latin capital letter e with circumflex and hook above
    {0x1E2E, 0x00CF, 0x0301}, // latin capital letter i with diaeresis and acute
    {0x1ED2, 0x00D4, 0x0300}, // latin capital letter o with circumflex and grave
    {0x1ED0, 0x00D4, 0x0301}, // latin capital letter o with circumflex and acute
    {0x1ED6, 0x00D4, 0x0303}, // latin capital letter o with circumflex and tilde
    {0x1ED4, 0x00D4, 0x0309}, // latin capital letter o with circumflex and hook above
    {0x1E4C, 0x00D5, 0x0301}, // latin capital letter o with tilde and acute
    {0x022C, 0x00D5, 0x0304}, // latin capital letter o with tilde and macron
    {0x1E4E, 0x00D5, 0x0308}, // latin capital letter o with tilde and diaeresis
    {0x022A, 0x00D6, 0x0304}, // latin capital letter o with diaeresis and macron
    {0x01FE, 0x00D8, 0x0301}, // latin capital letter o with stroke and acute
    {0x01DB, 0x00DC, 0x0300}, // latin capital letter u with diaeresis and grave
    {0x01D7, 0x00DC, 0x0301}, // latin capital letter u with diaeresis and acute
    {0x01D5, 0x00DC, 0x0304}, // latin capital letter u with diaeresis and macron
    {0x01D9, 0x00DC, 0x030C}, // latin capital letter u with diaeresis and caron
    {0x1EA7, 0x00E2, 0x0300}, // latin small letter a with circumflex and grave
    {0x1EA5, 0x00E2, 0x0301}, // latin small letter a with circumflex and acute
    {0x1EAB, 0x00E2, 0x0303}, // latin small letter a with circumflex and tilde
    {0x1EA9, 0x00E2, 0x0309}, // latin small letter a with circumflex and hook above
    {0x01DF, 0x00E4, 0x0304}, // latin small letter a with diaeresis and macron
    {0x01FB, 0x00E5, 0x0301}, // latin small letter a with ring above and acute
    {0x01FD, 0x00E6, 0x0301}, // latin small letter ae with acute
    {0x01E3, 0x00E6, 0x0304}, // latin small letter ae with macron
    {0x1E09, 0x00E7, 0x0301}, // latin small letter c with cedilla and acute
    {0x1EC1, 0x00EA, 0x0300}, // latin small letter e with circumflex and grave
    {0x1EBF, 0x00EA, 0x0301}, // latin small letter e with circumflex and acute
    {0x1EC5, 0x00EA, 0x0303}, // latin small letter e with circumflex and tilde
    {0x1EC3, 0x00EA, 0x0309}, // latin small letter e with circumflex and hook above
    {0x1E2F, 0x00EF, 0x0301}, // latin small letter i with diaeresis and acute
    {0x1ED3, 0x00F4, 0x0300}, // latin small letter o with circumflex and grave
    {0x1ED1, 0x00F4, 0x0301}, // latin small letter o with circumflex and acute
    {0x1ED7, 0x00F4, 0x0303}, // latin small letter o with circumflex and tilde
    {0x1ED5, 0x00F4, 0x0309}, // latin small letter o with circumflex and hook above
    {0x1E4D, 0x00F5, 0x0301}, // latin small letter o with tilde and acute
    {0x022D, 0x00F5, 0x0304}, // latin small letter o with tilde and macron
    {0x1E4F, 0x00F5, 0x0308}, // latin small letter o with tilde and diaeresis
    {0x022B, 0x00F6, 0x0304}, // latin small letter o with diaeresis and macron
    {0x01FF, 0x00F8, 0x0301}, // latin small letter o with stroke and acute
    {0x01DC, 0x00FC, 0x0300}, // latin small letter u with diaeresis and grave
    {0x01D8, 0x00FC, 0x0301}, // latin small letter u with diaeresis and acute
    {0x01D6, 0x00FC, 0x0304}, // latin small letter u with diaeresis and macron
    {0x01DA, 0x00FC, 0x030C}, // latin small letter u with diaeresis and caron
    {0x1EB0, 0x0102, 0x0300}, // latin capital letter a with breve and grave
    {0x1EAE, 0x0102, 0x0301}, // latin capital letter a with breve and acute
    {0x1EB4, 0x0102, 0x0303}, // latin capital letter a with breve and tilde
    {0x1EB2, 0x0102, 0x0309}, // latin capital letter a with breve and hook above
    {0x1EB1, 0x0103, 0x0300}, // latin small letter a with breve and grave
    {0x1EAF, 0x0103, 0x0301}, // latin small letter a with breve and acute
    {0x1EB5, 0x0103, 0x0303}, // latin small letter a with breve and tilde
    {0x1EB3, 0x0103, 0x0309}, // latin small letter a with breve and hook above
    {0x1E14, 0x0112, 0x0300}, // latin capital letter e with macron and grave
    {0x1E16, 0x0112, 0x0301}, // latin capital letter e with macron and acute
    {0x1E15, 0x0113, 0x0300}, // latin small letter e with macron and grave
    {0x1E17, 0x0113, 0x0301}, // latin small letter e with macron and acute
    {0x1E50, 0x014C, 0x0300}, // latin capital letter o with macron and grave
    {0x1E52, 0x014C, 0x0301}, // latin capital letter o with macron and acute
    {0x1E51, 0x014D, 0x0300}, // latin small letter o with macron and grave
    {0x1E53, 0x014D, 0x0301}, // latin small letter o with macron and acute
    {0x1E64, 0x015A, 0x0307}, // latin capital letter s with acute and dot above
    {0x1E65, 0x015B, 0x0307}, // latin small letter s with acute and dot above
    {0x1E66, 0x0160, 0x0307}, // latin capital letter s with caron and dot above
    {0x1E67, 0x0161, 0x0307}, // latin small letter s with caron and dot above
    {0x1E78, 0x0168, 0x0301}, // latin capital letter u with tilde and acute
    {0x1E79, 0x0169, 0x0301}, // latin small letter u with tilde and acute
    {0x1E7A, 0x016A, 0x0308}, // latin capital letter u with macron and diaeresis
    {0x1E7B, 0x016B, 0x0308}, // latin small letter u with macron and diaeresis
    {0x1E9B, 0x017F, 0x0307}, // latin small letter long s with dot above
    {0x1EDC, 0x01A0, 0x0300}, // latin capital letter o with horn and grave
    {0x1EDA, 0x01A0, 0x0301}, // latin capital letter o with horn and acute
    {0x1EE0, 0x01A0, 0x0303}, // latin capital letter o with horn and tilde
    {0x1EDE, 0x01A0, 0x0309}, // latin capital letter o with horn and hook above
    {0x1EE2, 0x01A0, 0x0323}, // latin capital letter o with horn and dot below
    {0x1EDD, 0x01A1, 0x0300}, // latin small letter o with horn and grave
    {0x1EDB, 0x01A1, 0x0301}, // latin small letter o with horn and acute
    {0x1EE1, 0x01A1, 0x0303}, // latin small letter o with horn and tilde
    {0x1EDF, 0x01A1, 0x0309}, // latin small letter o with horn and hook above
    {0x1EE3, 0x01A1, 0x0323}, // latin small letter o with horn and dot below
    {0x1EEA, 0x01AF, 0x0300}, // latin capital letter u with horn and grave
    {0x1EE8, 0x01AF, 0x0301}, // latin capital letter u with horn and acute
    {0x1EEE, 0x01AF, 0x0303}, // latin capital letter u with horn and tilde
    {0x1EEC, 0x01AF, 0x0309}, // latin capital letter u with horn and hook above
    {0x1EF0, 0x01AF, 0x0323}, // latin capital letter u with horn and dot below
    {0x1EEB, 0x01B0, 0x0300}, // latin small letter u with horn and grave
    {0x1EE9, 0x01B0, 0x0301}, // latin small letter u with horn and acute
    {0x1EEF, 0x01B0, 0x0303}, // latin small letter u with horn and tilde
    {0x1EED, 0x01B0, 0x0309}, // latin small letter u with horn and hook above
    {0x1EF1, 0x01B0, 0x0323}, // latin small letter u with horn and dot below
    {0x01EE, 0x01B7, 0x030C}, // latin capital letter ezh with caron
    {0x01EC, 0x01EA, 0x0304}, // latin capital letter o with ogonek and macron
    {0x01ED, 0x01EB, 0x0304}, // latin small letter o with ogonek and macron
    {0x01E0, 0x0226, 0x0304}, // latin capital letter a with dot above and macron
    {0x01E1, 0x0227, 0x0304}, // latin small letter a with dot above and macron
    {0x1E1C, 0x0228, 0x0306}, // latin capital letter e with cedilla and breve
    {0x1E1D, 0x0229, 0x0306}, // latin small letter e with cedilla and breve
    {0x0230, 0x022E, 0x0304}, // latin capital letter o with dot above and macron
    {0x0231, 0x022F, 0x0304}, // latin small letter o with dot above and macron
    {0x01EF, 0x0292, 0x030C}, // latin small letter ezh with caron
    {0x0386, 0x0391, 0x0301}, // greek capital letter alpha with tonos
    {0x0388, 0x0395, 0x0301}, // greek capital letter epsilon with tonos
    {0x0389, 0x0397, 0x0301}, // greek capital letter eta with tonos
    {0x038A, 0x0399, 0x0301}, // greek capital letter iota with tonos
    {0x03AA, 0x0399, 0x0308}, // greek capital letter iota with dialytika
    {0x038C, 0x039F, 0x0301}, // greek capital letter omicron with tonos
    {0x038E, 0x03A5, 0x0301}, // greek capital letter upsilon with tonos
    {0x03AB, 0x03A5, 0x0308}, // greek capital letter upsilon with dialytika
    {0x038F, 0x03A9, 0x0301}, // greek capital letter omega with tonos
    {0x03AC, 0x03B1, 0x0301}, // greek small letter alpha with tonos
    {0x03AD, 0x03B5, 0x0301}, // greek small letter epsilon with tonos
    {0x03AE, 0x03B7, 0x0301}, // greek small letter eta with tonos
    {0x03AF, 0x03B9, 0x0301}, // greek small letter iota with tonos
    {0x03CA, 0x03B9, 0x0308}, // greek small letter iota with dialytika
    {0x03CC, 0x03BF, 0x0301}, // greek small letter omicron with tonos
    {0x03CD, 0x03C5, 0x0301}, // greek small letter upsilon with tonos
    {0x03CB, 0x03C5, 0x0308}, // greek small letter upsilon with dialytika
    {0x03CE, 0x03C9, 0x0301}, // greek small letter omega with tonos
    {0x0390, 0x03CA, 0x0301}, // greek small letter iota with dialytika and tonos
    {0x03B0, 0x03CB, 0x0301}, // greek small letter upsilon with dialytika and tonos
    {0x03D3, 0x03D2, 0x0301}, // greek upsilon with acute and hook symbol
    {0x03D4, 0x03D2, 0x0308}, // greek upsilon with diaeresis and hook symbol
    {0x0407, 0x0406, 0x0308}, // cyrillic capital letter yi
    {0x04D0, 0x0410, 0x0306}, // cyrillic capital letter a with breve
    {0x04D2, 0x0410, 0x0308}, // cyrillic capital letter a with diaeresis
    {0x0403, 0x0413, 0x0301}, // cyrillic capital letter gje
    {0x0400, 0x0415, 0x0300}, // cyrillic capital letter ie with grave
    {0x04D6, 0x0415, 0x0306}, // cyrillic capital letter ie with breve
    {0x0401, 0x0415, 0x0308}, // cyrillic capital letter io
    {0x04C1, 0x0416, 0x0306}, // cyrillic capital letter zhe with breve
    {0x04DC, 0x0416, 0x0308}, // cyrillic capital letter zhe with diaeresis
    {0x04DE, 0x0417, 0x0308}, // cyrillic capital letter ze with diaeresis
    {0x040D, 0x0418, 0x0300}, // cyrillic capital letter i with grave
    {0x04E2, 0x0418, 0x0304}, // cyrillic capital letter i with macron
    {0x0419, 0x0418, 0x0306}, // cyrillic capital letter short i
    {0x04E4, 0x0418, 0x0308}, // cyrillic capital letter i with diaeresis
    {0x040C, 0x041A, 0x0301}, // cyrillic capital letter kje
    {0x04E6, 0x041E, 0x0308}, // cyrillic capital letter o with diaeresis
    {0x04EE, 0x0423, 0x0304}, // cyrillic capital letter u with macron
    {0x040E, 0x0423, 0x0306}, // cyrillic capital letter short u
    {0x04F0, 0x0423, 0x0308}, // cyrillic capital letter u with diaeresis
    {0x04F2, 0x0423, 0x030B}, // cyrillic capital letter u with double acute
    {0x04F4, 0x0427, 0x0308}, // cyrillic capital letter che with diaeresis
    {0x04F8, 0x042B, 0x0308}, // cyrillic capital letter yeru with diaeresis
    {0x04EC, 0x042D, 0x0308}, // cyrillic capital letter e with diaeresis
    {0x04D1, 0x0430, 0x0306}, // cyrillic small letter a with breve
    {0x04D3, 0x0430, 0x0308}, // cyrillic small letter a with diaeresis
    {0x0453, 0x0433, 0x0301}, // cyrillic small letter gje
    {0x0450, 0x0435, 0x0300}, // cyrillic small letter ie with grave
    {0x04D7, 0x0435, 0x0306}, // cyrillic small letter ie with breve
    {0x0451, 0x0435, 0x0308}, // cyrillic small letter io
    {0x04C2, 0x0436, 0x0306}, // cyrillic small letter zhe with breve
    {0x04DD, 0x0436, 0x0308}, // cyrillic small letter zhe with diaeresis
    {0x04DF, 0x0437, 0x0308}, // cyrillic small letter ze with diaeresis
    {0x045D, 0x0438, 0x0300}, // cyrillic small letter i with grave
    {0x04E3, 0x0438, 0x0304}, // cyrillic small letter i with macron
    {0x0439, 0x0438, 0x0306}, // cyrillic small letter short i
    {0x04E5, 0x0438, 0x0308}, // cyrillic small letter i with diaeresis
    {0x045C, 0x043A, 0x0301}, // cyrillic small letter kje
    {0x04E7, 0x043E, 0x0308}, // cyrillic small letter o with diaeresis
    {0x04EF, 0x0443, 0x0304}, // cyrillic small letter u with macron
    {0x045E, 0x0443, 0x0306}, // cyrillic small letter short u
    {0x04F1, 0x0443, 0x0308}, // cyrillic small letter u with diaeresis
    {0x04F3, 0x0443, 0x030B}, // cyrillic small letter u with double acute
    {0x04F5, 0x0447, 0x0308}, // cyrillic small letter che with diaeresis
    {0x04F9, 0x044B, 0x0308}, // cyrillic small letter yeru with diaeresis
    {0x04ED, 0x044D, 0x0308}, // cyrillic small letter e with diaeresis
    {0x0457, 0x0456, 0x0308}, // cyrillic small letter yi
    {0x0476, 0x0474, 0x030F}, // cyrillic capital letter izhitsa with double grave accent
    {0x0477, 0x0475, 0x030F}, // cyrillic small letter izhitsa with double grave accent
    {0x04DA, 0x04D8, 0x0308}, // cyrillic capital letter schwa with diaeresis
    {0x04DB, 0x04D9, 0x0308}, // cyrillic small letter schwa with diaeresis
    {0x04EA, 0x04E8, 0x0308}, // cyrillic capital letter barred o with diaeresis
    {0x04EB, 0x04E9, 0x0308}, // cyrillic small letter barred o with diaeresis
    {0x1E38, 0x1E36, 0x0304}, // latin capital letter l with dot below and macron
    {0x1E39, 0x1E37, 0x0304}, // latin small letter l with dot below and macron
    {0x1E5C, 0x1E5A, 0x0304}, // latin capital letter r with dot below and macron
    {0x1E5D, 0x1E5B, 0x0304}, // latin small letter r with dot below and macron
    {0x1E68, 0x1E62, 0x0307}, // latin capital letter s with dot below and dot above
    {0x1E69, 0x1E63, 0x0307}, // latin small letter s with dot below and dot above
    {0x1EAC, 0x1EA0, 0x0302}, // latin capital letter a with circumflex and dot below
    {0x1EB6, 0x1EA0, 0x0306}, // latin capital letter a with breve and dot below
    {0x1EAD, 0x1EA1, 0x0302}, // latin small letter a with circumflex and dot below
    {0x1EB7, 0x1EA1, 0x0306}, // latin small letter a with breve and dot below
    {0x1EC6, 0x1EB8, 0x0302}, // latin capital letter e with circumflex and dot below
    {0x1EC7, 0x1EB9, 0x0302}, // latin small letter e with circumflex and dot below
    {0x1ED8, 0x1ECC, 0x0302}, // latin capital letter o with circumflex and dot below
    {0x1ED9, 0x1ECD, 0x0302}, // latin small letter o with circumflex and dot below
}};
// clang-format on

} // namespace

std::optional<std::pair<char32_t, char32_t>> decompose(char32_t c) {
    const auto at =
        std::lower_bound(ByComposed.begin(), ByComposed.end(), c,
                         [](const Decomposition& d, char32_t key) { return d.composed < key; });
    if (at == ByComposed.end() || at->composed != c) {
        return std::nullopt;
    }
    return std::pair{at->base, at->mark};
}

std::optional<char32_t> compose(char32_t base, char32_t mark) {
    const auto at =
        std::lower_bound(ByParts.begin(), ByParts.end(), std::pair{base, mark},
                         [](const Decomposition& d, const std::pair<char32_t, char32_t>& key) {
                             return std::pair{d.base, d.mark} < key;
                         });
    if (at == ByParts.end() || at->base != base || at->mark != mark) {
        return std::nullopt;
    }
    return at->composed;
}

bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

} // namespace gedcom
