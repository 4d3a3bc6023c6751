#pragma once

#include "export/csv_export.hpp"
#include "options/report_options.hpp"
#include "platform/clock.hpp"
#include "report/column_kind.hpp"

#include <span>
#include <string>
#include <string_view>

namespace exports {

struct HtmlSource {
    ListSource list;
    // The report's columns, as the options choose them, left to right.
    std::span<const report::ColumnKind> columns;
    const options::ReportOptions& options;
    std::string_view title; // UTF-8
    const platform::Clock& clock;
};

// One self-contained HTML5 page: the title, a table with a header row and one row per
// individual of the order that the set holds (its ID the row's anchor, links to the rows of
// father, mother and spouse when they are on the page), the comments in a row under it, the
// date of the export, and a style sheet for print. It loads nothing and runs nothing.
std::string htmlExport(const HtmlSource& source);

// A comment's lines for the page: the forced breaks split it, and bracketed parts are shown,
// shown without their braces or left out as the report's option says.
std::vector<std::string> commentLines(std::string_view comments,
                                      options::BracketedComments brackets);

} // namespace exports
