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

// The report's columns (the phone and address among them when the layout moved them to a line
// of their own) and one listed individual's row as the report engine made its main line: each
// column's text as the report prints it, in code page 437, without the blanks around it. Where
// the options put the marriage on spouse lines, the latest marriage's columns come from the
// first of them. One row is held at a time, its texts in one buffer that every row reuses.
struct ReportRow {
    struct Cell {
        report::ColumnKind kind;
        std::size_t start = 0; // in texts
        std::size_t length = 0;
    };
    std::int16_t id = 0;
    std::vector<Cell> cells;
    std::string texts;

    // The text of the column of `kind`; empty when the line has none.
    std::string_view text(report::ColumnKind kind) const;
};

// Where the rows go, each as soon as it is whole.
class RowReceiver {
  public:
    virtual ~RowReceiver() = default;
    // Before the first row, with the columns the layout chose.
    virtual void begin(std::span<const report::ColumnKind> columns) = 0;
    virtual void row(const ReportRow& row) = 0;
};

// Runs the report engine over the individuals marked in `marks` (entries 0 to
// individualCount + 1) and hands `receiver` each main line's columns, and never asks a
// question: a line wider than the page goes on. Nothing reaches `receiver` when no one is
// marked. The files the engine reads must be open in `db`.
void forEachReportRow(database::Database& db, std::span<const std::int16_t> marks,
                      report::ReportRequest request, const platform::Clock& clock,
                      RowReceiver& receiver);

} // namespace exports
