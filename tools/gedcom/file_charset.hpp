#pragma once

#include "gedcom/charset.hpp"
#include "gedcom/gedcom_lines.hpp"
#include "gedcom/import_log.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// The GEDCOM version the header's GEDC.VERS gives, as its first number; 5 when it gives none.
// `header` is the lines of the HEAD record.
int gedcomMajorVersion(const std::vector<Line>& header);

// How a file's texts are read, and how the summary says so.
struct FileCharset {
    Charset charset = Charset::Ansel;
    std::string encoding;
};

// The character set to read a file in, by its HEAD record's lines and its text; each choice
// the header does not make is logged:
// - UTF-16 and a UTF-8 byte-order mark (`prepared`) decide whatever the header says;
// - a GEDCOM 7 file is UTF-8;
// - else the header's CHAR, ANSEL when it names none or one not known here; but a file said
//   (or taken) to be ANSEL whose bytes are well-formed UTF-8 with at least one character
//   beyond ASCII is read as UTF-8, as the program that wrote it meant.
FileCharset chooseCharset(const std::vector<Line>& header, const PreparedText& prepared,
                          ImportLog& log);

// Whether the text holds a character beyond ASCII and every byte beyond ASCII belongs to a
// well-formed UTF-8 character. Such a text cannot be ANSEL: an ANSEL mark comes before a letter,
// where UTF-8 has a continuation byte.
bool looksLikeUtf8(std::string_view text);

} // namespace gedcom
