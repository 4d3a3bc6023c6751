#pragma once

#include "database/database.hpp"
#include "platform/clock.hpp"
#include "report/column_kind.hpp"
#include "report/report_engine.hpp"
#include "report/report_request.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace exports {

// One listed individual as the report engine made its main line: each column's text as the
// report prints it, in code page 437, without the blanks around it. Where the options put the
// marriage on spouse lines, the latest marriage's columns come from the first of them.
struct ReportRow {
    struct Cell {
        report::ColumnKind kind;
        std::string text;
    };
    std::int16_t id = 0;
    std::vector<Cell> cells;

    // The text of the column of `kind`; empty when the line has none.
    std::string_view text(report::ColumnKind kind) const;
};

// The report's rows: the columns its layout chose (the phone and address among them when the
// layout moved them to a line of their own) and one row per listed individual, in its order.
struct ReportRows {
    report::ReportOutcome outcome = report::ReportOutcome::Finished;
    std::vector<report::ColumnKind> columns;
    std::vector<ReportRow> rows;
};

// Runs the report engine over the individuals marked in `marks` (entries 0 to
// individualCount + 1) with a sink that keeps every main line's columns, and never a question:
// a line wider than the page goes on. The files the engine reads must be open in `db`.
ReportRows reportRows(database::Database& db, std::span<const std::int16_t> marks,
                      report::ReportRequest request, const platform::Clock& clock);

} // namespace exports
