/*
 * Prints chosen individuals as a table in two passes: the first collects the cross-references and
 * finds the widest, the second writes the rows with that width. The heading and the rows share the
 * same column widths, so a change to one needs the same change in the other.
 */
#include "people_table.hpp"

#include "displayed_name.hpp"
#include "platform/shown_text.hpp"
#include "platform/text_helpers.hpp"

#include <algorithm>

namespace qdb {
namespace {

// A number right-aligned in `width`, or blanks for 0 (nothing recorded).
std::string column(int value, int width) {
    return value == 0 ? std::string(static_cast<std::size_t>(width), ' ')
                      : platform::rightAligned(value, width);
}

std::string padded(std::string text, std::size_t width) {
    // The maximum keeps resize from cutting a text that is already longer than the column.
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

} // namespace

void printPeople(std::ostream& out, const People& people, std::span<const int> ids) {
    std::vector<std::string> xrefs;
    // Starts at the length of the heading XREF, so the column is never narrower than its title.
    std::size_t xrefWidth = 4;
    for (const int id : ids) {
        // Each ID must lie between 1 and the number of individuals; it is turned into an index
        // unchecked.
        const auto& xref = people.individuals[static_cast<std::size_t>(id - 1)].xref;
        xrefs.push_back(xref.empty() ? "" : "@" + platform::shown(xref) + "@");
        xrefWidth = std::max(xrefWidth, xrefs.back().size());
    }
    out << "   ID  " << (people.hasXrefs ? padded("XREF", xrefWidth) + "  " : "")
        << "BORN  DIED  FATHER  MOTHER  NAME\n";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& person = people.individuals[static_cast<std::size_t>(ids[i] - 1)].record;
        out << platform::rightAligned(ids[i], 5) << "  "
            << (people.hasXrefs ? padded(xrefs[i], xrefWidth) + "  " : "")
            << column(person.birthDate.year, 4) << "  " << column(person.deathDate.year, 4) << "  "
            << column(person.fatherId, 6) << "  " << column(person.motherId, 6) << "  "
            << displayedName(person) << '\n';
    }
}

} // namespace qdb
