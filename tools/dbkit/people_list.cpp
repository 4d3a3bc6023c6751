/*
 * Writes a family as tab-separated lines and reads such text back into rows. Both directions share
 * the header line and the order of the six fields. The writer numbers people by position and the
 * reader insists on the same run, so the row at index n - 1 has ID n. Reading stops at the first
 * bad line, with the reason in `error` and no rows returned.
 */
#include "dbkit/people_list.hpp"

#include "platform/code_page_437.hpp"
#include "platform/shown_text.hpp"

#include <charconv>

namespace dbkit {
namespace {

// Year 0 means none recorded and becomes an empty field, which numberIn turns back into 0 for the
// two year fields.
std::string yearText(int year) {
    return year == 0 ? std::string() : std::to_string(year);
}

// The fields are views into the line, so its text must outlive them. Empty fields are kept: a line
// with n tabs gives n + 1 fields, and an empty line gives one.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// A whole number, or nothing; an empty field is 0 when `emptyIsZero`.
std::optional<int> numberIn(std::string_view field, bool emptyIsZero) {
    if (field.empty()) {
        return emptyIsZero ? std::optional<int>(0) : std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" must be refused by where
    // it ended; a number too large for int shows up in ec.
    if (ec != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string peopleListText(const Family& family, const std::vector<std::string>& xrefs) {
    std::string text(PeopleListHeader);
    text += '\n';
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto& p = family.people[i];
        text += std::to_string(i + 1) + '\t' + (i < xrefs.size() ? platform::shown(xrefs[i]) : "") +
                '\t' + platform::codePage437ToUtf8(p.surname) + '\t' +
                platform::codePage437ToUtf8(p.given) + '\t' + yearText(p.birth.year) + '\t' +
                yearText(p.death.year) + '\n';
    }
    return text;
}

std::optional<std::vector<PeopleRow>> parsePeopleList(std::string_view text, std::string& error) {
    std::vector<PeopleRow> rows;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Moves on before the line is examined, so that `continue` cannot loop on the header. A
        // final line break starts no further line.
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (++lineNumber == 1) {
            if (line != PeopleListHeader) {
                error = "line 1 is not the header of a list of people";
                return std::nullopt;
            }
            continue;
        }
        const auto fields = fieldsOf(line);
        // The count is tested before indexing, since a short line has no fields[4] or fields[5].
        const auto id = fields.size() == 6 ? numberIn(fields[0], false) : std::nullopt;
        const auto birth = fields.size() == 6 ? numberIn(fields[4], true) : std::nullopt;
        const auto death = fields.size() == 6 ? numberIn(fields[5], true) : std::nullopt;
        if (!id || !birth || !death) {
            error = "line " + std::to_string(lineNumber) + " is not ID, xref, surname, given " +
                    "names, birth and death year";
            return std::nullopt;
        }
        // After two rows the next ID must be 3, which refuses gaps, repeats and lines out of
        // order.
        if (*id != static_cast<int>(rows.size()) + 1) {
            error = "line " + std::to_string(lineNumber) + " has ID " + std::to_string(*id) +
                    " where " + std::to_string(rows.size() + 1) + " belongs";
            return std::nullopt;
        }
        rows.push_back({*id, std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                        *birth, *death});
    }
    // Reached only for empty text; a header alone succeeds with no rows.
    if (lineNumber == 0) {
        error = "it is empty";
        return std::nullopt;
    }
    return rows;
}

} // namespace dbkit
