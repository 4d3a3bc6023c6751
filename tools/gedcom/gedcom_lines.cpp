/*
 * Checks a GEDCOM text and splits it into records and lines. The scan walks the whole text once
 * and keeps just the offset and number of each level-0 line; the record readers later walk again
 * from such an offset. Both use the same line walker and parser, so numbers and rules agree
 * between the passes. The record readers report no errors, so they must be given a text that
 * passed the scan, and starts that came from it.
 */
#include "gedcom/gedcom_lines.hpp"

#include <algorithm>
#include <vector>

namespace gedcom {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isTagCharacter(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The DOS end-of-file mark some old programs leave after the last line.
constexpr char EndOfFileMark = '\x1A';

// The high four bits give the first digit and the low four the second: 26 is 1 * 16 + 10, so
// "0x1A".
std::string byteText(unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("0x") + Hex[byte >> 4] + Hex[byte & 15];
}

// What one physical line of the text is.
enum class LineKind { Blank, EndOfFileMark, Gedcom, Bad };

// `line` is filled in only when the kind is Gedcom.
struct ParsedLine {
    LineKind kind = LineKind::Blank;
    Line line;
    std::string what;    // why a Bad line is not GEDCOM
    bool binary = false; // a Bad line for its control characters
};

ParsedLine bad(std::string what, bool binary = false) {
    return {LineKind::Bad, {}, std::move(what), binary};
}

// Moves `i` once from left to right over blanks, level, optional cross-reference and tag; what is
// left is the value. The views in the result point into `text`.
ParsedLine parseLine(std::string_view text, int number) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i == text.size()) {
        return {};
    }
    // Tested before the control characters, as the mark is itself one and would make the line
    // binary. A mark with other text after it still does.
    if (text.substr(i).find_first_not_of(EndOfFileMark) == std::string_view::npos) {
        return {LineKind::EndOfFileMark, {}, "", false};
    }
    for (const char c : text) {
        // Unsigned, because where char is signed the bytes from 0x80 up are negative and would
        // pass for control characters. Tab and escape (0x1B) are let through.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\x1B') || byte == 0x7F) {
            return bad("a control character (" + byteText(byte) +
                           ") in the text: binary data, not a GEDCOM line",
                       true);
        }
    }
    ParsedLine parsed{LineKind::Gedcom, {}, "", false};
    auto& line = parsed.line;
    line.number = number;
    const std::size_t levelStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    // One or two digits and then a blank are required, so the level computed below is at most 99:
    // "12 DATE" gives 0 * 10 + 1, then 1 * 10 + 2.
    if (i == levelStart || i - levelStart > 2 || i == text.size() || text[i] != ' ') {
        return bad("not a GEDCOM line (it should begin with a level number and a tag)");
    }
    for (std::size_t d = levelStart; d < i; ++d) {
        line.level = line.level * 10 + (text[d] - '0');
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    // In "0 @I1@ INDI" the signs are at 2 and 5, so the name is the 5 - 2 - 1 = 2 characters from
    // 3 on, "I1". An empty "@@" is refused, as is a closing sign without a blank after it.
    if (i < text.size() && text[i] == '@') {
        const auto close = text.find('@', i + 1);
        if (close == std::string_view::npos || close == i + 1 || close + 1 >= text.size() ||
            text[close + 1] != ' ') {
            return bad("a cross-reference without its closing @ and tag");
        }
        line.xref = text.substr(i + 1, close - i - 1);
        i = close + 1;
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
    }
    const std::size_t tagStart = i;
    while (i < text.size() && isTagCharacter(text[i])) {
        ++i;
    }
    if (i == tagStart || (i < text.size() && text[i] != ' ')) {
        return bad("not a GEDCOM line (no tag after the level)");
    }
    line.tag = text.substr(tagStart, i - tagStart);
    // Just one blank is dropped, so further ones belong to the value: "1 NOTE  x" gives " x". A
    // line that ends with its tag has an empty value.
    if (i < text.size()) {
        line.value = text.substr(i + 1);
    }
    return parsed;
}

// Walks the physical lines of the text from `at`, numbering them from `number`; `visit` gets
// each line's offset, number and what it is, and returns false to stop.
template <typename Visit>
std::optional<LineFailure> walkLines(std::string_view text, std::size_t at, int number,
                                     Visit&& visit) {
    while (at < text.size()) {
        std::size_t stop = at;
        while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') {
            // Checked while still looking for the line end, so a long run of data without line
            // breaks is given up early instead of being walked to its end.
            if (stop - at > LongestLine) {
                return LineFailure{number, "a line longer than " + std::to_string(LongestLine) +
                                               " characters: not a GEDCOM text, or a damaged one"};
            }
            ++stop;
        }
        // A visitor that stops the walk gets the same empty result as a walk that reached the end,
        // so it must keep its own reason for stopping.
        if (!visit(at, number, parseLine(text.substr(at, stop - at), number))) {
            return std::nullopt;
        }
        // CR LF and LF CR end one line; CR CR or LF LF end two.
        if (stop < text.size()) {
            const char first = text[stop++];
            if (stop < text.size() && (text[stop] == '\r' || text[stop] == '\n') &&
                text[stop] != first) {
                ++stop;
            }
        }
        at = stop;
        ++number;
    }
    return std::nullopt;
}

// Links every line to the end of its substructures.
void linkEnds(std::vector<Line>& lines) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        while (!open.empty() && lines[open.back()].level >= lines[i].level) {
            lines[open.back()].end = i;
            open.pop_back();
        }
        open.push_back(i);
    }
    for (const auto i : open) {
        lines[i].end = lines.size();
    }
}

} // namespace

ScannedFile scanRecords(std::string_view text) {
    ScannedFile scanned;
    if (text.size() > LongestText) {
        scanned.failure = LineFailure{0, "a text of 4 GB or more, not a GEDCOM file of a family"};
        return scanned;
    }
    std::optional<LineFailure> failure;
    bool afterTrailer = false;
    bool trailingMark = false;
    // -1 means that no GEDCOM line has been seen yet, which is how the first one is told from the
    // rest.
    int previousLevel = -1;
    int lastNumber = 0;
    // Returns false so that the visitor can store the failure and stop the walk in one statement.
    auto fail = [&](int number, std::string what) {
        failure = LineFailure{number, std::move(what)};
        return false;
    };
    const auto walked = walkLines(text, 0, 1, [&](std::size_t at, int number, ParsedLine parsed) {
        lastNumber = number;
        if (parsed.kind == LineKind::Blank) {
            return true;
        }
        // A mark alone is no failure; it is remembered, and the next line that is neither blank
        // nor a mark fails.
        if (parsed.kind == LineKind::EndOfFileMark) {
            trailingMark = true;
            return true;
        }
        // Comes before the trailer test, so that binary data after the trailer is reported as what
        // it is.
        if (parsed.kind == LineKind::Bad && parsed.binary) {
            return fail(number, std::move(parsed.what));
        }
        if (trailingMark || afterTrailer) {
            return fail(number, "more lines after the end of the file (0 TRLR)");
        }
        if (parsed.kind == LineKind::Bad) {
            return fail(number, std::move(parsed.what));
        }
        const auto& line = parsed.line;
        if (previousLevel < 0 && (line.level != 0 || line.tag != "HEAD")) {
            return fail(line.number, "not a GEDCOM file: it does not begin with 0 HEAD");
        }
        // Level 1 followed by 3 fails, while a fall of any size, such as 3 to 0, just closes the
        // open structures.
        if (line.level > previousLevel + 1 && previousLevel >= 0) {
            return fail(line.number, "level " + std::to_string(line.level) + " follows level " +
                                         std::to_string(previousLevel) +
                                         " (a level may rise by one only)");
        }
        previousLevel = line.level;
        if (line.level == 0) {
            scanned.records.push_back({static_cast<std::uint32_t>(at), line.number});
            // Any GEDCOM line after the trailer fails above, even one of level 1, so the trailer
            // is the last record and has no substructures.
            afterTrailer = line.tag == "TRLR";
        }
        return true;
    });
    // The walk's own failure is an overlong line; when the visitor stopped it, `failure` already
    // holds the reason.
    if (!failure) {
        failure = walked;
    }
    if (!failure && scanned.records.empty()) {
        failure = LineFailure{1, "an empty file, not a GEDCOM file"};
    }
    if (!failure && !afterTrailer) {
        failure = LineFailure{std::max(lastNumber, 1),
                              "the file ends without its closing 0 TRLR line: it seems cut short"};
    }
    if (failure) {
        // A failed scan gives no records, so a caller cannot go on with part of a file.
        scanned.records.clear();
        scanned.failure = std::move(failure);
    }
    return scanned;
}

void recordLines(std::string_view text, RecordStart start, std::vector<Line>& lines) {
    lines.clear();
    walkLines(text, start.offset, start.number, [&](std::size_t, int, ParsedLine parsed) {
        if (parsed.kind != LineKind::Gedcom) {
            return parsed.kind == LineKind::Blank; // a scanned record ends at its TRLR
        }
        // The record's own level-0 line comes while `lines` is still empty; the next one begins
        // another record and ends this one.
        if (parsed.line.level == 0 && !lines.empty()) {
            return false;
        }
        lines.push_back(parsed.line);
        return true;
    });
    // Linked only once the record is complete, as the ends are indexes into the full list.
    linkEnds(lines);
}

std::vector<Line> recordLines(std::string_view text, RecordStart start) {
    std::vector<Line> lines;
    recordLines(text, start, lines);
    return lines;
}

// Stops after one line and links nothing, so the `end` of the result stays 0 and it cannot be used
// to walk substructures.
Line recordHead(std::string_view text, RecordStart start) {
    Line head;
    walkLines(text, start.offset, start.number, [&](std::size_t, int, ParsedLine parsed) {
        head = parsed.line;
        return false;
    });
    return head;
}

} // namespace gedcom
