#include "export/report_rows.hpp"

#include "report/report_sink.hpp"
#include "selection/selection_state.hpp"

#include <algorithm>

namespace exports {
namespace {

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Keeps each main line's columns; the spouse, comment and address lines and the paging are
// the paged report's, not a list's.
class RowSink final : public report::ReportSink {
  public:
    explicit RowSink(ReportRows& rows) : rows_(rows) {}

    void begin(const report::ReportStart& start) override {
        for (const auto& column : start.layout.columns) {
            rows_.columns.push_back(column.kind);
        }
    }
    void line(const report::SinkLine& line) override {
        if (line.kind() == report::LineKind::Main) {
            ReportRow row{line.id(), rows_.cells.size(),
                          static_cast<std::size_t>(line.columnCount())};
            for (int i = 0; i < line.columnCount(); ++i) {
                const auto value = line.column(i);
                rows_.cells.push_back(kept(value.kind, value.text));
            }
            rows_.rows.push_back(row);
            spouseLines_ = 0;
        } else if (line.kind() == report::LineKind::Spouse && ++spouseLines_ == 1 &&
                   !rows_.rows.empty()) {
            takeLatestMarriage(line, rows_.rows.back());
        }
    }
    void end() override {}
    bool abandoned() const override { return false; }

  private:
    ReportRows::Cell kept(report::ColumnKind kind, std::string_view text) {
        const auto shown = withoutBlanks(text);
        ReportRows::Cell cell{kind, rows_.texts.size(), shown.size()};
        rows_.texts += shown;
        return cell;
    }

    // The options that print spouse lines leave the marriage off the listed individual's own
    // line; a row takes it from the first spouse line, the latest marriage.
    void takeLatestMarriage(const report::SinkLine& line, const ReportRow& row) {
        for (int i = 0; i < line.columnCount(); ++i) {
            const auto value = line.column(i);
            const bool marriage = value.kind == report::ColumnKind::SpouseId ||
                                  value.kind == report::ColumnKind::Married ||
                                  value.kind == report::ColumnKind::MarriedYears ||
                                  value.kind == report::ColumnKind::MarriagePlace;
            for (std::size_t c = row.firstCell; marriage && c < row.firstCell + row.cellCount;
                 ++c) {
                if (rows_.cells[c].kind == value.kind && rows_.cells[c].length == 0) {
                    rows_.cells[c] = kept(value.kind, value.text);
                }
            }
        }
    }

    ReportRows& rows_;
    int spouseLines_ = 0;
};

} // namespace

std::string_view ReportRows::text(const ReportRow& row, report::ColumnKind kind) const {
    for (std::size_t c = row.firstCell; c < row.firstCell + row.cellCount; ++c) {
        if (cells[c].kind == kind) {
            return std::string_view(texts).substr(cells[c].start, cells[c].length);
        }
    }
    return {};
}

ReportRows reportRows(database::Database& db, std::span<const std::int16_t> marks,
                      report::ReportRequest request, const platform::Clock& clock) {
    selection::SelectionState selection;
    selection.recreate(db.individualCount);
    const auto entries = std::min(marks.size(), selection.table.size());
    std::copy_n(marks.begin(), entries, selection.table.begin());
    // The engine lists every entry that is not 0, secondary marks as well.
    selection.selectedCount = static_cast<std::int16_t>(
        std::count_if(selection.table.begin() + 1, selection.table.end() - 1,
                      [](std::int16_t mark) { return mark != 0; }));
    request.widePage = report::WidePage::GoOn;
    // A row is made of the main line and the first spouse line: no comment list and no later
    // marriage is asked for, as none would be kept. Neither changes the columns.
    request.options.PCOM = false;
    request.options.marriageComments = false;
    request.options.everyMarriage = false;
    ReportRows rows;
    RowSink sink(rows);
    report::BatchReportControl control;
    rows.outcome = report::produceReport(db, selection, request, clock, control, sink).outcome;
    return rows;
}

} // namespace exports
