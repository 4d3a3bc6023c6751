/*
 * Turns the raw bytes of a GEDCOM file into Unicode text in two stages. First the opening bytes
 * are examined: UTF-16 is converted to UTF-8, a byte-order mark is cut off, and other text is
 * passed on as a view. Then single pieces of text are decoded in a given character set, counting
 * the bytes that have no meaning in it. ANSEL marks are held back until their letter arrives,
 * while marks in UTF-8 follow their letter and are joined as they are appended. Nothing is kept
 * between calls, so a mark never reaches from one piece of text into the next.
 */
#include "gedcom/charset.hpp"

#include "gedcom/ansel_table.hpp"
#include "gedcom/unicode_letters.hpp"
#include "platform/code_page_437.hpp"
#include "platform/utf8.hpp"

#include <array>
#include <cctype>

namespace gedcom {
namespace {

constexpr char32_t Replacement = U'\uFFFD';

// 80 to 9F of code page 1252; A0 to FF are those of Latin-1.
// clang-format off
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

std::string upperWord(std::string_view value) {
    // Case, blanks, hyphens and underscores do not count: "iso-8859-1" becomes "ISO88591". The
    // names compared in charsetNamed must be written in this reduced form.
    std::string word;
    for (const char c : value) {
        if (c != ' ' && c != '-' && c != '_') {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return word;
}

std::string utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
    };
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t c = unit(at);
        // The test on at + 3 makes sure that a whole second unit follows; a high surrogate at the
        // very end falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // U+1F600. The low unit is then stepped over.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                // The unit after it is not consumed; the next pass reads it as a character of its
                // own.
                c = Replacement;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        platform::appendUtf8(out, c);
    }
    if (bytes.size() % 2 != 0) {
        platform::appendUtf8(out, Replacement); // half a character at the end
    }
    return out;
}

// A combining mark joins the character before it when Unicode has the two as one.
void appendComposed(std::u32string& out, char32_t c) {
    if (isCombiningMark(c) && !out.empty()) {
        if (const auto joined = compose(out.back(), c)) {
            out.back() = *joined;
            return;
        }
    }
    out += c;
}

// The letter with as many of its marks as Unicode has a letter for, tried nearest mark first
// and then farthest first (ǖ is ü with a macron, not ū with a diaeresis); the marks left over
// follow it.
std::u32string joined(char32_t letter, std::u32string marks, bool nearestFirst) {
    // Every join starts the search again, because the new letter may take a mark that the old one
    // could not. The loop ends when no mark left fits.
    for (bool joinedOne = true; joinedOne && !marks.empty();) {
        joinedOne = false;
        for (std::size_t k = 0; k < marks.size(); ++k) {
            // ANSEL writes marks before the letter, so the last one in the list is the nearest.
            const std::size_t m = nearestFirst ? marks.size() - 1 - k : k;
            if (const auto composed = compose(letter, marks[m])) {
                letter = *composed;
                marks.erase(m, 1);
                joinedOne = true;
                break;
            }
        }
    }
    return letter + marks;
}

// The last character of the text must be the letter the marks belong to; decodeAnsel appends it
// just before calling.
void joinMarks(std::u32string& text, std::u32string& marks) {
    if (marks.empty()) {
        return;
    }
    const auto nearest = joined(text.back(), marks, true);
    const auto farthest = joined(text.back(), marks, false);
    text.pop_back();
    // The shorter result has absorbed more marks; on equal length the nearest-first one is taken.
    text += farthest.size() < nearest.size() ? farthest : nearest;
}

void decodeAnsel(std::string_view raw, DecodedText& decoded) {
    std::u32string marks;
    for (const char byte : raw) {
        const auto character = anselCharacter(static_cast<std::uint8_t>(byte));
        // A zero byte ends up here too, as its character is also 0. Marks already held stay held
        // for the next letter.
        if (character.character == 0) {
            ++decoded.undecodable;
            decoded.text += Replacement;
            continue;
        }
        if (character.combining) {
            marks += character.character;
            continue;
        }
        decoded.text += character.character;
        joinMarks(decoded.text, marks);
        marks.clear();
    }
    // Marks left without a letter stay as they are, for the conversion to report.
    decoded.text += marks;
}

} // namespace

std::string_view charsetName(Charset charset) {
    switch (charset) {
    case Charset::Ansel:
        return "ANSEL";
    case Charset::Utf8:
        return "UTF-8";
    case Charset::Ascii:
        return "ASCII";
    case Charset::Ansi:
        return "ANSI (Windows-1252)";
    case Charset::CodePage437:
        break;
    }
    return "IBM PC (code page 437)";
}

std::optional<Charset> charsetNamed(std::string_view value) {
    const auto word = upperWord(value);
    if (word == "ANSEL") {
        return Charset::Ansel;
    }
    // UNICODE names UTF-16, which is read from the bytes; a file of single bytes that says so
    // was converted to UTF-8 on its way.
    if (word == "UTF8" || word == "UNICODE" || word == "UTF16") {
        return Charset::Utf8;
    }
    if (word == "ASCII" || word == "USASCII") {
        return Charset::Ascii;
    }
    if (word == "ANSI" || word == "WINDOWS" || word == "CP1252" || word == "WINDOWS1252" ||
        word == "ISO88591" || word == "LATIN1" || word == "IBMWINDOWS") {
        return Charset::Ansi;
    }
    if (word == "IBMPC" || word == "IBMDOS" || word == "CP437" || word == "MSDOS" ||
        word == "DOS" || word == "IBM437") {
        return Charset::CodePage437;
    }
    return std::nullopt;
}

PreparedText prepareText(std::string_view bytes) {
    const auto byteAt = [&](std::size_t i) {
        // Past the end the value is 0x100, which no byte can equal, so empty or very short input
        // simply fails the tests below.
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u;
    };
    if (byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        return {utf16ToUtf8(bytes.substr(2), true), {}, Charset::Utf8, "UTF-16 little-endian"};
    }
    if (byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        return {utf16ToUtf8(bytes.substr(2), false), {}, Charset::Utf8, "UTF-16 big-endian"};
    }
    // Without a byte-order mark nothing is cut off here: the "0" is the level number of the first
    // line and belongs to the text.
    if (byteAt(0) == '0' && byteAt(1) == 0) {
        return {utf16ToUtf8(bytes, true), {}, Charset::Utf8, "UTF-16 little-endian"};
    }
    if (byteAt(0) == 0 && byteAt(1) == '0') {
        return {utf16ToUtf8(bytes, false), {}, Charset::Utf8, "UTF-16 big-endian"};
    }
    if (byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        return {std::nullopt, bytes.substr(3), Charset::Utf8, "UTF-8 with a byte-order mark"};
    }
    return {std::nullopt, bytes, std::nullopt, ""};
}

char32_t windows1252Character(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return Windows1252High[byte - 0x80];
    }
    return byte;
}

DecodedText decodeText(std::string_view raw, Charset charset) {
    DecodedText decoded;
    // No branch yields more characters than there are bytes, so this is enough for all of them.
    decoded.text.reserve(raw.size());
    switch (charset) {
    case Charset::Ansel:
        decodeAnsel(raw, decoded);
        return decoded;
    case Charset::Utf8:
        for (std::size_t at = 0; at < raw.size();) {
            const auto byte = static_cast<unsigned char>(raw[at]);
            if (byte < 0x80) {
                decoded.text += byte;
                ++at;
                continue;
            }
            const auto found = platform::decodeUtf8(raw.substr(at));
            char32_t c = found.character;
            std::size_t length = found.length;
            if (length == 0) {
                // Most often a file said to be UTF-8 that holds a few ANSI bytes.
                ++decoded.undecodable;
                // A lone E9 becomes U+00E9 and is counted once. Just that byte is consumed, so
                // decoding resumes at the very next one.
                c = windows1252Character(byte);
                length = 1;
            }
            appendComposed(decoded.text, c == 0 ? Replacement : c);
            at += length;
        }
        return decoded;
    case Charset::Ascii:
    case Charset::Ansi:
        for (const char byte : raw) {
            const auto b = static_cast<std::uint8_t>(byte);
            if (b < 0x80) {
                decoded.text += b;
                continue;
            }
            char32_t c = windows1252Character(b);
            // For ANSI only the undefined bytes count as undecodable; for ASCII each high byte
            // does, even when it yields a character.
            if (c == 0 || (charset == Charset::Ascii && b >= 0x80)) {
                ++decoded.undecodable; // an ASCII file's high bytes are read as ANSI
                c = c == 0 ? Replacement : c;
            }
            appendComposed(decoded.text, c);
        }
        return decoded;
    case Charset::CodePage437:
        break;
    }
    // Code page 437 has no combining marks, so each byte is one character and nothing is joined or
    // counted.
    for (const char byte : raw) {
        decoded.text += platform::codePage437Glyph(static_cast<std::uint8_t>(byte));
    }
    return decoded;
}

} // namespace gedcom
