/*
 * Takes a program from its session block to the painted main screen with the full file selected.
 * The working copies of the printer bytes are filled first, since the report options take the
 * forms width from them.
 */
#include "startup/start_up.hpp"

#include "forms/layout.hpp"
#include "kinship/long_date.hpp"
#include "kinship/years_between.hpp"
#include "layouts/main_menu_layout.hpp"
#include "options/init_report_options.hpp"
#include "screens/selection/reset_selection.hpp"
#include "startup/main_screen.hpp"

namespace startup {

void startProgram(Program& program) {
    auto& block = program.block;
    auto& work = program.work;
    work.todayText = kinship::formatLongDate(kinship::today(program.clock)).view();
    work.dateFormat = static_cast<std::uint8_t>(block.programSettings[session::DateFormatEntry][0]);
    work.setupNumber = block.printerByte(session::printer_byte::SetupNumber);
    work.formsWidth = block.printerByte(session::printer_byte::FormsWidth);
    work.formsLength = block.printerByte(session::printer_byte::FormsLength);
    work.formsOffset = 0;
    options::initReportOptions(block, program.options, work.formsWidth);

    forms::clearInsideFrame(program.console, layouts::OuterFrame);
    paintMainScreen(program);
    // On a fresh program no menu key has been pressed, so interactive() is false here and the
    // reset runs without file messages.
    selection::resetSelectionToFullFile(program.console, program.selection, program.database,
                                        program.work.interactive());
}

} // namespace startup
