#pragma once

#include "database/date_value.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qdb {

// The bytes between double quotes; a byte that is not printable ASCII, a quote or a backslash
// shows as \xNN, so a dump never sends a control sequence to the terminal.
std::string quoted(std::string_view bytes);
std::string quoted(std::span<const std::uint8_t> bytes);
// Exact for a std::string, so that std::quoted, found by argument lookup, never wins.
inline std::string quoted(const std::string& bytes) {
    return quoted(std::string_view(bytes));
}

// The same without the quotes, for names inside a line.
std::string escaped(std::string_view bytes);
std::string escaped(std::span<const std::uint8_t> bytes);

// Stored text (names, places, comments) as the PC showed it: each byte as its code page 437
// glyph in UTF-8, except that control bytes (0 to 31 and 127), the double quote and the
// backslash show as \xNN, so the text cannot act on a terminal and its quotes stay clear.
std::string quotedText(std::string_view pcText);
std::string escapedText(std::string_view pcText);

// The bytes as two hex digits each, separated by blanks.
std::string hexBytes(std::span<const std::uint8_t> bytes);

// A date as stored, year/monthday, then in the report's long form: 1850/0315 "15 Mar 1850".
// No date at all is just 0/0.
std::string dateText(database::DateValue date);

} // namespace qdb
