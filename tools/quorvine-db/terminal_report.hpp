#pragma once

#include <string>
#include <string_view>

namespace qdb {

// A report's bytes as a terminal is to show them: each code page 437 byte as the glyph the PC
// screen shows for it, in UTF-8, so that neither a name's control bytes nor the printer's own
// sequences can act on the terminal. Line ends stay; a form feed, where a new page begins, is
// an empty line.
std::string reportForTerminal(std::string_view reportBytes);

} // namespace qdb
