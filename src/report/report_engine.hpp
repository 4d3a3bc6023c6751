#pragma once

#include "database/database.hpp"
#include "platform/clock.hpp"
#include "report/line_makers.hpp"
#include "report/report_control.hpp"
#include "report/report_request.hpp"
#include "report/report_sink.hpp"
#include "selection/selection_state.hpp"

#include <string>

namespace report {

enum class ReportOutcome {
    Finished,
    Abandoned,       // stopped at a pause or a write error; the sink has ended
    NothingSelected, // no one is selected: no line was made
    TooWide,         // the line is wider than the page and the request refuses that
};

struct [[nodiscard]] ReportResult {
    ReportOutcome outcome = ReportOutcome::Finished;
    // For TooWide: the page width and the width the line needs, margins included.
    int pageWidth = 0;
    int neededWidth = 0;

    bool finished() const { return outcome == ReportOutcome::Finished; }
};

// The report run: the columns set up from the request, then one main line for every marked
// individual in the request's order, with its spouse, comment and address lines as the options
// ask, handed to `sink` between its begin and its end. The NAME file (and for an INDEXed list
// the INDEX file), the MISC file and, when the options print residences, the ADDRESS file must
// be open. Asks nobody anything: `control` decides at the sink's pauses and write errors. The
// lines are made ahead of the sink as `making` says, on other threads too; the sink is only
// ever called on the caller's.
ReportResult produceReport(database::Database& db, const selection::SelectionState& selection,
                           const ReportRequest& request, const platform::Clock& clock,
                           ReportControl& control, ReportSink& sink,
                           const LineMaking& making = LineMaking::forThisMachine());

// The report options of the option string for `order`: an INDEXed list takes whether women
// show under their husbands' surnames from the open INDEX file.
options::ReportOptions reportOptionsFor(const platform::FixedText& optionString, ListOrder order,
                                        const database::Database& db);

} // namespace report
