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
// report prints it, in code page 437, without the blanks around it, kept in its ReportRows.
// Where the options put the marriage on spouse lines, the latest marriage's columns come from
// the first of them.
struct ReportRow {
    std::int16_t id = 0;
    std::size_t firstCell = 0; // in ReportRows::cells
    std::size_t cellCount = 0;
};

// The report's rows: the columns its layout chose (the phone and address among them when the
// layout moved them to a line of their own) and one row per listed individual, in its order.
// The texts of all rows lie in one buffer, so that a row costs no allocation of its own.
struct ReportRows {
    struct Cell {
        report::ColumnKind kind;
        std::size_t start = 0; // in texts
        std::size_t length = 0;
    };
    report::ReportOutcome outcome = report::ReportOutcome::Finished;
    std::vector<report::ColumnKind> columns;
    std::vector<ReportRow> rows;
    std::vector<Cell> cells;
    std::string texts;

    // The text of the row's column of `kind`; empty when the line has none.
    std::string_view text(const ReportRow& row, report::ColumnKind kind) const;
};

// Runs the report engine over the individuals marked in `marks` (entries 0 to
// individualCount + 1) with a sink that keeps every main line's columns, and never a question:
// a line wider than the page goes on. The files the engine reads must be open in `db`.
ReportRows reportRows(database::Database& db, std::span<const std::int16_t> marks,
                      report::ReportRequest request, const platform::Clock& clock);

} // namespace exports
