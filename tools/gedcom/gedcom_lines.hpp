#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// One line of a GEDCOM file: "level [@xref@] TAG [value]". The views point into the text the
// lines were parsed from, which must outlive them.
struct Line {
    int number = 0; // in the file, from 1
    int level = 0;
    std::string_view xref; // without its @ signs; empty when none
    std::string_view tag;
    std::string_view value; // everything after the one blank that follows the tag
    // The index of the first line after this line's substructures.
    std::size_t end = 0;
};

// Why a file cannot be read as GEDCOM, and where.
struct LineFailure {
    int line = 0;
    std::string what;
};

// The longest line read; a longer one is taken for binary data or a damaged file.
inline constexpr std::size_t LongestLine = 32767;

struct ParsedLines {
    std::vector<Line> lines;
    std::optional<LineFailure> failure;
};

// Splits the text at any line ending (CR, LF, CR LF or LF CR), skips blank lines and the
// blanks before a level, and checks that the lines form GEDCOM records: the first is 0 HEAD,
// levels rise by at most one, the last record is 0 TRLR. A control character other than a tab
// (a zero byte, for instance), an unreadable line or a line longer than LongestLine stop the
// parse with the line's number.
ParsedLines parseLines(std::string_view text);

// Each substructure of lines[parent], in order.
template <typename Visit>
void forEachChild(const std::vector<Line>& lines, std::size_t parent, Visit&& visit) {
    for (std::size_t i = parent + 1; i < lines[parent].end; i = lines[i].end) {
        visit(i);
    }
}

} // namespace gedcom
