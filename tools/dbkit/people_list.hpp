#pragma once

#include "dbkit/family.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbkit {

// PEOPLE.TSV, the import's list of who is who: one line per individual in ID order under a
// header line, the fields separated by tabs, in UTF-8. Users know the GEDCOM cross-references
// and names; the tool takes either where it asks for an individual.
inline constexpr std::string_view PeopleListName = "PEOPLE.TSV";
inline constexpr std::string_view PeopleListHeader = "id\txref\tsurname\tgiven\tbirth\tdeath";

struct PeopleRow {
    int id = 0;
    std::string xref; // without its @ signs
    std::string surname;
    std::string given;
    int birthYear = 0; // 0 where none is recorded
    int deathYear = 0;
};

// The list of `family`, whose individual n has the cross-reference xrefs[n - 1]. The names are
// the database's (code page 437) in UTF-8; a control character in a cross-reference is written
// visibly, so that no field can hold a tab or a line break.
std::string peopleListText(const Family& family, const std::vector<std::string>& xrefs);

// The rows of a list's text; nullopt, with the line and what is wrong, when it is no such list
// or its IDs do not run 1, 2, 3 ... in order.
std::optional<std::vector<PeopleRow>> parsePeopleList(std::string_view text, std::string& error);

} // namespace dbkit
