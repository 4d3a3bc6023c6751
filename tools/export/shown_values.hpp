#pragma once

#include "export/export_set.hpp"

#include <string>
#include <string_view>

namespace exports {

// The date as the report's date columns show it, without the blanks around it, and the
// qualifier mark after it when there is one: "5 Mar 1850?".
std::string shownDate(DateValue date, char mark = ' ');
// The same, written at the end of `out`.
void appendShownDate(std::string& out, DateValue date, char mark = ' ');

// The number in decimal, written at the end of `out`.
void appendNumber(std::string& out, int n);

// The word for a selection table entry: "selected", else its secondary mark ("child",
// "parent", "spouse", "parent of spouse", "spouse of child").
std::string_view markWord(std::int16_t mark);

// The individual's latest marriage, if the set holds it.
const ExportMarriage* latestMarriage(const ExportSet& set, const ExportPerson& person);

} // namespace exports
