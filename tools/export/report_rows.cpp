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

bool isMarriageColumn(report::ColumnKind kind) {
    return kind == report::ColumnKind::SpouseId || kind == report::ColumnKind::Married ||
           kind == report::ColumnKind::MarriedYears || kind == report::ColumnKind::MarriagePlace;
}

// Keeps each main line's columns until the row is whole: at the next main line or the end.
// The spouse, comment and address lines and the paging are the paged report's, not a list's.
class RowSink final : public report::ReportSink {
  public:
    explicit RowSink(RowReceiver& receiver) : receiver_(receiver) {}

    void begin(const report::ReportStart& start) override {
        for (const auto& column : start.layout.columns) {
            columns_.push_back(column.kind);
        }
        receiver_.begin(columns_);
    }
    void line(const report::SinkLine& line) override {
        if (line.kind() == report::LineKind::Main) {
            handOver();
            row_.id = line.id();
            for (int i = 0; i < line.columnCount(); ++i) {
                const auto value = line.column(i);
                row_.cells.push_back(kept(value.kind, value.text));
            }
            pending_ = true;
            spouseLines_ = 0;
        } else if (line.kind() == report::LineKind::Spouse && ++spouseLines_ == 1 && pending_) {
            takeLatestMarriage(line);
        }
    }
    void end() override { handOver(); }
    bool abandoned() const override { return false; }

  private:
    void handOver() {
        if (pending_) {
            receiver_.row(row_);
        }
        pending_ = false;
        row_.cells.clear();
        row_.texts.clear();
    }

    ReportRow::Cell kept(report::ColumnKind kind, std::string_view text) {
        const auto shown = withoutBlanks(text);
        ReportRow::Cell cell{kind, row_.texts.size(), shown.size()};
        row_.texts += shown;
        return cell;
    }

    // The options that print spouse lines leave the marriage off the listed individual's own
    // line; a row takes it from the first spouse line, the latest marriage.
    void takeLatestMarriage(const report::SinkLine& line) {
        for (int i = 0; i < line.columnCount(); ++i) {
            const auto value = line.column(i);
            if (!isMarriageColumn(value.kind)) {
                continue;
            }
            for (auto& cell : row_.cells) {
                if (cell.kind == value.kind && cell.length == 0) {
                    cell = kept(value.kind, value.text);
                }
            }
        }
    }

    RowReceiver& receiver_;
    std::vector<report::ColumnKind> columns_;
    ReportRow row_;
    bool pending_ = false;
    int spouseLines_ = 0;
};

} // namespace

std::string_view ReportRow::text(report::ColumnKind kind) const {
    for (const auto& cell : cells) {
        if (cell.kind == kind) {
            return std::string_view(texts).substr(cell.start, cell.length);
        }
    }
    return {};
}

void forEachReportRow(database::Database& db, std::span<const std::int16_t> marks,
                      report::ReportRequest request, const platform::Clock& clock,
                      RowReceiver& receiver) {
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
    RowSink sink(receiver);
    report::BatchReportControl control;
    // Whatever the outcome, the rows made are all there is: with GoOn nothing is refused, and
    // with no one marked there are none.
    (void)report::produceReport(db, selection, request, clock, control, sink);
}

} // namespace exports
