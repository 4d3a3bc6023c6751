#pragma once

#include "export/export_output.hpp"
#include "export/export_set.hpp"
#include "export/report_rows.hpp"
#include "options/report_options.hpp"
#include "platform/clock.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace exports {

struct HtmlSource {
    const ExportSet& set;
    const options::ReportOptions& options;
    std::string_view title; // UTF-8
    const platform::Clock& clock;
    std::size_t individuals = 0; // the rows the page will have, counted before the first
};

// One self-contained HTML5 page, written as the report engine's rows come (its columns, its
// order and the text of each column): the title, a table with the report's columns under a
// header row and one row per individual the report lists that the set holds, the columns'
// texts as the report prints them (its ID the row's anchor, the IDs of father, mother and
// spouse links to their rows when they are on the page, nothing private of the masked
// living), the comments in a row under it, the date of the export, and a style sheet for
// print. It loads nothing and runs nothing.
class HtmlPage final : public RowReceiver {
  public:
    HtmlPage(const HtmlSource& source, ExportOutput& output);
    void begin(std::span<const report::ColumnKind> columns) override;
    void row(const ReportRow& row) override;
    // After the last row: the page's end, after its head when no row came.
    void finish();

  private:
    const HtmlSource& source_;
    ExportOutput& output_;
    std::vector<report::ColumnKind> columns_;
    bool begun_ = false;
};

// A comment's lines for the page: the forced breaks split it, and bracketed parts are shown,
// shown without their braces or left out as the report's option says.
std::vector<std::string> commentLines(std::string_view comments,
                                      options::BracketedComments brackets);

} // namespace exports
