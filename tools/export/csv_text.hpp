#pragma once

#include <span>
#include <string>
#include <string_view>

namespace exports {

// One field of a CSV row (RFC 4180): quoted when it holds a comma, a quote, a line break or a
// blank at either end, its quotes doubled. A text that a spreadsheet would take for a formula
// (it starts with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, so that
// opening the file never runs what a name or a note holds.
std::string csvField(std::string_view text);
void appendCsvField(std::string& out, std::string_view text);
// The same for a field already written at the end of `out`, from `start`: made a field there.
void finishCsvField(std::string& out, std::size_t start);

// The fields joined by commas and ended with CR LF.
std::string csvRow(std::span<const std::string> fields);
void appendCsvRow(std::string& out, std::span<const std::string> fields);

} // namespace exports
