#include "gedcom/transliteration.hpp"

#include "gedcom/unicode_letters.hpp"
#include "platform/code_page_437.hpp"

#include <algorithm>
#include <array>

namespace gedcom {
namespace {

struct Spelling {
    char32_t from;
    const char* to;
};

// Greek letters, small and capital, as the usual Latin transliteration writes them.
constexpr std::array<const char*, 25> GreekSmall = {
    "a", "v", "g", "d", "e", "z", "i", "th", "i", "k",  "l",  "m", "n",
    "x", "o", "p", "r", "s", "s", "t", "y",  "f", "ch", "ps", "o"}; // 03B1 to 03C9
// Cyrillic 0430 to 044F, then 0450 to 045F.
constexpr std::array<const char*, 32> CyrillicSmall = {
    "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k",  "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "\"", "y", "'", "e", "yu", "ya"};
constexpr std::array<const char*, 16> CyrillicExtraSmall = {
    "e", "e", "dj", "g", "ye", "dz", "i", "yi", "j", "lj", "nj", "c", "k", "i", "u", "dz"};

// Letters and signs without a mark to take off, and marks of punctuation the code page lacks.
constexpr std::array<Spelling, 62> Specials = {{
    {0x00A0, " "},    {0x00A4, "*"},    {0x00A6, "|"},   {0x00A8, "\""},   {0x00A9, "(c)"},
    {0x00AD, "-"},    {0x00AE, "(R)"},  {0x00AF, "-"},   {0x00B3, "3"},    {0x00B4, "'"},
    {0x00B8, ","},    {0x00B9, "1"},    {0x00BE, "3/4"}, {0x00D0, "D"},    {0x00D7, "x"},
    {0x00D8, "\x99"}, {0x00DE, "Th"},   {0x00F0, "d"},   {0x00F8, "\x94"}, {0x00FE, "th"},
    {0x0110, "D"},    {0x0111, "d"},    {0x0126, "H"},   {0x0127, "h"},    {0x0131, "i"},
    {0x0132, "IJ"},   {0x0133, "ij"},   {0x0138, "k"},   {0x013F, "L"},    {0x0140, "l"},
    {0x0141, "L"},    {0x0142, "l"},    {0x0149, "'n"},  {0x014A, "N"},    {0x014B, "n"},
    {0x0152, "OE"},   {0x0153, "oe"},   {0x017F, "s"},   {0x02B9, "'"},    {0x02BA, "\""},
    {0x02BB, "'"},    {0x02BC, "'"},    {0x02C6, "^"},   {0x02DC, "~"},    {0x2013, "-"},
    {0x2014, "-"},    {0x2018, "'"},    {0x2019, "'"},   {0x201A, ","},    {0x201C, "\""},
    {0x201D, "\""},   {0x201E, "\""},   {0x2020, "+"},   {0x2021, "+"},    {0x2022, "*"},
    {0x2026, "..."},  {0x2030, "o/oo"}, {0x2032, "'"},   {0x2033, "\""},   {0x20AC, "EUR"},
    {0x2122, "TM"},   {0x2212, "-"},
}};

const char* special(char32_t c) {
    const auto at = std::lower_bound(Specials.begin(), Specials.end(), c,
                                     [](const Spelling& s, char32_t key) { return s.from < key; });
    return at != Specials.end() && at->from == c ? at->to : nullptr;
}

std::string capitalised(const char* small) {
    std::string text = small;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// Greek and Cyrillic letters always go into Latin letters, even the few Greek ones the code
// page shows (as mathematical signs), so that a name is never half in one script.
const char* smallLatinOf(char32_t c, bool& capital) {
    capital = false;
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) {
        capital = true;
        return GreekSmall[c - 0x0391];
    }
    if (c >= 0x03B1 && c <= 0x03C9) {
        return GreekSmall[c - 0x03B1];
    }
    if (c >= 0x0410 && c <= 0x042F) {
        capital = true;
        return CyrillicSmall[c - 0x0410];
    }
    if (c >= 0x0430 && c <= 0x044F) {
        return CyrillicSmall[c - 0x0430];
    }
    if (c >= 0x0400 && c <= 0x040F) {
        capital = true;
        return CyrillicExtraSmall[c - 0x0400];
    }
    if (c >= 0x0450 && c <= 0x045F) {
        return CyrillicExtraSmall[c - 0x0450];
    }
    if (c == 0x0490 || c == 0x0491) {
        capital = c == 0x0490;
        return "g";
    }
    return nullptr;
}

std::optional<std::uint8_t> pcByte(char32_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return static_cast<std::uint8_t>(c);
    }
    const auto byte = platform::codePage437Byte(c);
    if (byte && *byte >= 0x80) {
        return byte;
    }
    return std::nullopt;
}

// The code page 437 form of one character; false when it had to change.
bool convert(char32_t c, std::string& out) {
    if (c == '\t') {
        out += ' ';
        return false;
    }
    bool capital = false;
    if (const char* latin = smallLatinOf(c, capital)) {
        out += capital ? capitalised(latin) : std::string(latin);
        return false;
    }
    if (const char* spelled = special(c)) {
        out += spelled;
        return false;
    }
    if (const auto byte = pcByte(c)) {
        out += static_cast<char>(*byte);
        return true;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        out += ' ';
        return false;
    }
    if (isCombiningMark(c)) {
        return false; // a mark with no letter it joins: the letter stands without it
    }
    if (const auto parts = decompose(c)) {
        const auto [letter, mark] = *parts;
        // The code page has the umlauts but none of the double acutes.
        if (mark == 0x030B) {
            if (const auto umlaut = compose(letter, 0x0308)) {
                if (const auto byte = pcByte(*umlaut)) {
                    out += static_cast<char>(*byte);
                    return false;
                }
            }
        }
        // Of two marks, the one the code page has is kept (ṻ as ü).
        if (const auto inner = decompose(letter)) {
            if (const auto other = compose(inner->first, mark)) {
                if (const auto byte = pcByte(*other)) {
                    out += static_cast<char>(*byte);
                    return false;
                }
            }
        }
        convert(letter, out);
        return false;
    }
    out += '?';
    return false;
}

} // namespace

std::string toCodePage437(std::u32string_view text, std::vector<Transliteration>& changes) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        // Greek ου is one sound, written ou.
        char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        if (const auto parts = decompose(next)) {
            next = parts->first;
        }
        if ((c == U'ο' || c == U'Ο') && (next == U'υ' || next == U'Υ')) {
            out += c == U'Ο' ? (next == U'Υ' ? "OU" : "Ou") : "ou";
            changes.push_back({c, out.substr(out.size() - 2, 1)});
            changes.push_back({text[i + 1], out.substr(out.size() - 1)});
            ++i;
            continue;
        }
        const auto before = out.size();
        if (!convert(c, out)) {
            changes.push_back({c, out.substr(before)});
        }
    }
    return out;
}

std::string keepCodePage437(std::string_view raw, std::vector<Transliteration>& changes) {
    std::string out(raw);
    for (auto& byte : out) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x20 || b == 0x7F) {
            changes.push_back({platform::codePage437Glyph(b), " "});
            byte = ' ';
        }
    }
    return out;
}

} // namespace gedcom
