#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// One line of a GEDCOM record: "level [@xref@] TAG [value]". The views point into the text the
// lines were parsed from, which must outlive them.
struct Line {
    int number = 0; // in the file, from 1
    int level = 0;
    std::string_view xref; // without its @ signs; empty when none
    std::string_view tag;
    std::string_view value; // everything after the one blank that follows the tag
    // The index of the first line after this line's substructures, in the record's lines.
    std::size_t end = 0;
};

// Why a file cannot be read as GEDCOM, and where.
struct LineFailure {
    int line = 0;
    std::string what;
};

// The longest line read; a longer one is taken for binary data or a damaged file.
inline constexpr std::size_t LongestLine = 32767;

// Where a record (a level-0 line and its substructures) begins in the text; kept small, as a
// large file has tens of thousands.
struct RecordStart {
    std::uint32_t offset = 0;
    int number = 0; // of its first line
};

// The longest text scanned, as a record's offset has 32 bits: far more than any GEDCOM file of
// a family a database can hold.
inline constexpr std::size_t LongestText = 0xFFFFFFFFu;

// A whole file checked, and where each of its records begins. Only the lines of the record
// being read are kept in memory at a time (recordLines), however large the file.
struct ScannedFile {
    std::vector<RecordStart> records; // 0 HEAD first, 0 TRLR last
    std::optional<LineFailure> failure;
};

// Splits the text at any line ending (CR, LF, CR LF or LF CR), skips blank lines and the
// blanks before a level, and checks that the lines form GEDCOM records: the first is 0 HEAD,
// levels rise by at most one, the last record is 0 TRLR. A control character other than a tab
// (a zero byte, for instance), an unreadable line or a line longer than LongestLine stop the
// scan with the line's number; a text longer than LongestText is refused whole.
ScannedFile scanRecords(std::string_view text);

// The lines of one record of a scanned text into `lines`: lines[0] is its level-0 line.
void recordLines(std::string_view text, RecordStart start, std::vector<Line>& lines);
std::vector<Line> recordLines(std::string_view text, RecordStart start);
// The record's level-0 line alone.
Line recordHead(std::string_view text, RecordStart start);

// Each substructure of lines[parent], in order.
template <typename Visit>
void forEachChild(const std::vector<Line>& lines, std::size_t parent, Visit&& visit) {
    for (std::size_t i = parent + 1; i < lines[parent].end; i = lines[i].end) {
        visit(i);
    }
}

} // namespace gedcom
