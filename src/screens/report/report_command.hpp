#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "platform/clock.hpp"
#include "platform/fixed_text.hpp"
#include "platform/text_output.hpp"
#include "report/report_request.hpp"
#include "selection/selection_state.hpp"
#include "session/session_block.hpp"

#include <functional>

namespace report {

// What a report run needs of the program. The run changes the REPORT file name, the title and
// the page-range answers; they outlive it.
struct ReportContext {
    forms::Console& console;
    session::SessionBlock& block;
    database::Database& db;
    const selection::SelectionState& selection;
    const platform::Clock& clock;
    const platform::DeviceEnvironment& devices;
    PageRange& pageRange;
    platform::FixedText& reportTitle;
    const platform::FixedText& todayText;
    PrinterGeometry printer;
    // Paints the main screen again after a report on the screen.
    std::function<void()> repaintMainScreen;
};

// F5: the questions, then the report engine with a paged text sink on the chosen output and the
// keyboard deciding at pauses and write errors, and the report's end. Returns to the main menu
// in every case.
void runReport(ReportContext& context);

} // namespace report
