#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qdb {

// The bytes between double quotes; a byte that is not printable ASCII, a quote or a backslash
// shows as \xNN, so a dump never sends a control sequence to the terminal.
std::string quoted(std::string_view bytes);
std::string quoted(std::span<const std::uint8_t> bytes);

// The bytes as two hex digits each, separated by blanks.
std::string hexBytes(std::span<const std::uint8_t> bytes);

} // namespace qdb
