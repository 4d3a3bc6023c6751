#include "report/report_engine.hpp"

#include "database/chain_guard.hpp"
#include "database/index_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "report/comment_block.hpp"
#include "report/listed_ids.hpp"
#include "report/run_state.hpp"
#include "report/set_up_columns.hpp"

#include <algorithm>
#include <optional>

namespace report {

ColumnValue SinkLine::column(int i) const {
    const auto& planned = columns_[static_cast<std::size_t>(i)];
    const auto& whole = line_.whole();
    const int first = std::clamp(planned.column, 1, ReportLineLength + 1) - 1;
    const int last = std::clamp(planned.column - 1 + planned.width, first, ReportLineLength);
    return {planned.kind,
            std::string_view(whole.data() + first, static_cast<std::size_t>(last - first))};
}

namespace {

// Copies individual `id`'s NAME record as the line's facts; an ID outside the file reads as an
// empty record.
void loadFacts(ReportRun& run, std::int16_t id) {
    const auto bytes = database::nameRecordOf(run.db, id).bytes();
    auto& record = run.factsRecord;
    const auto n = std::min(bytes.size(), record.size());
    std::copy_n(bytes.begin(), n, record.begin());
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(n), record.end(), 0);
}

// The lines of one listed individual: the own line and, as asked, one per marriage.
void listIndividual(ReportRun& run, std::int16_t id) {
    auto& db = run.db;
    const auto& o = run.options;
    run.mainId = id;
    run.lineId = id;
    run.onSpouseLine = false;
    loadFacts(run, id);
    run.marriage.mainDeathDate = run.facts().deathDate();
    // A damaged chain of marriages may loop: it ends at the first marriage met again.
    auto& marriages = db.marriageWalk;
    marriages.startWalk(db.miscItems());
    (void)marriages.firstVisit(run.facts().marriageRec()); // the first is always new
    fillMarriageInfo(db, run.marriage, run.facts().marriageRec(), run.mainId, o);
    for (;;) {
        startLine(run);
        const auto facts = run.facts();
        run.shownSurname.assign(facts.surname());
        run.husbandSurnameUsed = false;
        if (!run.onSpouseLine) {
            if (facts.isFemale() && !facts.keepsOwnSurname() && o.husbandSurnameFlag &&
                run.marriage.spouseId > 0) {
                run.shownSurname.assign(
                    database::nameRecordOf(db, run.marriage.spouseId).surname());
                run.husbandSurnameUsed = true;
            }
            if (o.BBT) {
                run.emit(LineKind::Separator);
            }
        }
        buildLine(run);
        run.emit(run.onSpouseLine ? LineKind::Spouse : LineKind::Main);
        if (o.PCOM) {
            printCommentBlock(run);
        }
        if (run.layout.addressOnOwnLine && o.PRES && !run.onSpouseLine) {
            printAddressLine(run);
        }
        if (run.abandoned() || !o.PSPN) {
            return;
        }
        if (run.onSpouseLine) {
            if (!marriages.firstVisit(run.marriage.nextMarriageRecNo)) {
                return;
            }
            fillMarriageInfo(db, run.marriage, run.marriage.nextMarriageRecNo, run.mainId, o);
        }
        if (run.marriage.spouseId <= 0) {
            return;
        }
        run.onSpouseLine = true;
        run.lineId = run.marriage.spouseId;
        loadFacts(run, run.lineId);
    }
}

void walk(ReportRun& run) {
    forEachListedId(run.db, run.selection.table, run.selection.individualCount, run.request.order,
                    [&](std::int16_t id) {
                        listIndividual(run, id);
                        return !run.abandoned();
                    });
}

} // namespace

ReportResult produceReport(database::Database& db, const selection::SelectionState& selection,
                           const ReportRequest& request, const platform::Clock& clock,
                           ReportControl& control, ReportSink& sink) {
    if (selection.selectedCount == 0) {
        return {ReportOutcome::NothingSelected};
    }
    ReportRun run(db, selection, request, clock, sink);
    const auto fit =
        setUpColumns(run.options, request.order, db.index, request.widePage, run.layout);
    if (!fit.fitted) {
        return {ReportOutcome::TooWide, fit.pageWidth, fit.neededWidth};
    }
    run.linePlan = planLine(run.layout, run.options);
    // The abandon starts clear with the run, not with the walk: a write error given up in the
    // first page's header already ends the report.
    sink.begin({request, run.options, run.layout, control});
    walk(run);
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
