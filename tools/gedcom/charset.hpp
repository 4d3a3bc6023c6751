#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gedcom {

// The character sets a GEDCOM file may be written in. UTF-16 files are turned into UTF-8
// before their lines are read, so the lines themselves are always in one of these.
enum class Charset { Ansel, Utf8, Ascii, Ansi, CodePage437 };

std::string_view charsetName(Charset charset);

// The character set a HEAD's CHAR value names; nullopt for one not known here.
std::optional<Charset> charsetNamed(std::string_view value);

// The whole file as text whose lines can be read byte by byte: a UTF-16 file (told by its
// byte-order mark or by the zero bytes around its first "0") becomes UTF-8, and a byte-order
// mark is removed. `encoding` then names what the bytes were, and `charset` is set when the
// bytes themselves decide it. Any other text is not copied: text() views the bytes given,
// which must outlive it.
struct PreparedText {
    std::optional<std::string> converted;
    std::string_view unconverted;
    std::optional<Charset> charset;
    std::string_view encoding;
    std::string_view text() const { return converted ? std::string_view(*converted) : unconverted; }
};
PreparedText prepareText(std::string_view bytes);

// One text in Unicode, with the bytes that could not be decoded in its character set (invalid
// UTF-8, a byte ANSEL or ANSI leaves undefined) counted. ANSEL's combining marks, which come
// before their letter, are put after it and joined to it where Unicode has the accented letter.
struct DecodedText {
    std::u32string text;
    int undecodable = 0;
};
DecodedText decodeText(std::string_view raw, Charset charset);

// Windows code page 1252, the ANSI character set; 0 for its five undefined bytes.
char32_t windows1252Character(std::uint8_t byte);

} // namespace gedcom
