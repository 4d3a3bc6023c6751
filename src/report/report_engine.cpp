#include "report/report_engine.hpp"

#include "report/line_makers.hpp"
#include "report/listed_ids.hpp"
#include "report/run_state.hpp"
#include "report/set_up_columns.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace report {

ColumnValue SinkLine::column(int i) const {
    const auto& planned = columns_[static_cast<std::size_t>(i)];
    // A line ends after its last column, so only a column cut off at the line's length is short.
    const int length = static_cast<int>(text_.size());
    const int first = std::clamp(planned.column, 1, length + 1) - 1;
    const int last = std::clamp(planned.column - 1 + planned.width, first, length);
    return {planned.kind,
            std::string_view(text_.data() + first, static_cast<std::size_t>(last - first))};
}

namespace {

// The IDs the report lists, in its order.
std::vector<std::int16_t> listedIds(database::Database& db, const ReportRequest& request,
                                    const selection::SelectionState& selection) {
    std::vector<std::int16_t> ids;
    ids.reserve(static_cast<std::size_t>(std::max<int>(selection.selectedCount, 0)));
    forEachListedId(db, selection.table, selection.individualCount, request.order,
                    [&](std::int16_t id) { ids.push_back(id); });
    return ids;
}

} // namespace

ReportResult produceReport(database::Database& db, const selection::SelectionState& selection,
                           const ReportRequest& request, const platform::Clock& clock,
                           ReportControl& control, ReportSink& sink, const LineMaking& making) {
    if (selection.selectedCount == 0) {
        return {ReportOutcome::NothingSelected};
    }
    ReportRun run(db, selection, request, clock);
    const auto fit =
        setUpColumns(run.options, request.order, db.index, request.widePage, run.layout);
    if (!fit.fitted) {
        return {ReportOutcome::TooWide, fit.pageWidth, fit.neededWidth};
    }
    run.linePlan = planLine(run.layout, run.options);
    // The abandon starts clear with the run, not with the walk: a write error given up in the
    // first page's header already ends the report.
    sink.begin({request, run.options, run.layout, control});
    makeLinesInOrder(run, listedIds(db, request, selection), making, [&](const MadeLines& lines) {
        return lines.sendTo(sink, run.linePlan.columns);
    });
    sink.end();
    return {sink.abandoned() ? ReportOutcome::Abandoned : ReportOutcome::Finished};
}

options::ReportOptions reportOptionsFor(const platform::FixedText& optionString, ListOrder order,
                                        const database::Database& db) {
    return options::decodeReportOptions(optionString,
                                        order == ListOrder::IndexedList
                                            ? std::optional<bool>(db.index.husbandSurnameFlag)
                                            : std::nullopt);
}

} // namespace report
