/*
 * Drives the program from function keys: each pass of the loop waits for one, highlights its
 * label, and runs its command to the end before the next wait. work.lastMenuKey links the passes,
 * holding the key whose label must be written again in the normal colour, or 0 when there is none.
 * Labels are written in whichever colour is current, so the order of the useElement calls matters.
 * F9 alone can end the loop, through leaveProgram.
 */
#include "startup/main_menu.hpp"

#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "platform/text_helpers.hpp"
#include "screens/options/options_editor.hpp"
#include "screens/report/report_command.hpp"
#include "screens/selection/select_command.hpp"
#include "screens/selection/selection_set_command.hpp"
#include "startup/file_names_command.hpp"
#include "startup/main_screen.hpp"
#include "startup/printer_parameters_command.hpp"

#include <algorithm>
#include <string>

namespace startup {
namespace {

constexpr const char* HandoverFailed = "Put PROGRAM disk in default drive...";
constexpr int HandoverFailedColumn = 22;
constexpr int StatusEndColumn = 78;

// The code counts only together with the extended flag, as an ordinary character may have the same
// number. F7 and F8 lie between the accepted keys and are refused.
bool isMenuCommand(platform::Key key) {
    return key.extended && ((key.code >= platform::scan::F1 && key.code <= platform::scan::F6) ||
                            key.code == platform::scan::F9);
}

// The "Fn" of a function key's label, in the current colour: highlighted while its command
// runs, normal again afterwards.
void writeKeyLabel(Program& program, int scanCode) {
    forms::hideCursorAt(program.console, layouts::keyLabelRow(scanCode), layouts::KeyLabelColumn);
    // The label's number is the distance from F1 plus 1, so F3 gives 2 + 1 = 3. This relies on
    // consecutive scan codes.
    program.console.screen.writeAtCursor("F" +
                                         platform::numberText(scanCode - platform::scan::F1 + 1));
}

// Gets only codes that isMenuCommand has accepted, without F9, which runMainMenu handles itself. A
// code with no case here would do nothing.
void runCommand(Program& program, int scanCode) {
    switch (scanCode) {
    case platform::scan::F1:
        changeFileNames(program);
        break;
    case platform::scan::F2:
        changePrinterParameters(program);
        break;
    case platform::scan::F3: {
        selection::SelectCommand command{program.console,
                                         program.selection,
                                         program.rules,
                                         program.database,
                                         program.options,
                                         program.clock,
                                         kinship::dateFormatFromCode(program.work.dateFormat),
                                         program.secondaryOptions};
        selection::runSelectCommand(command);
        break;
    }
    case platform::scan::F4:
        options::editReportOptions(program.console, program.options,
                                   program.block.programSettings[session::ReportOptionsEntry]);
        break;
    case platform::scan::F5: {
        const auto& work = program.work;
        // The last member lets the report code repaint the main screen without knowing about
        // Program. It refers to `program` rather than copying it.
        report::ReportContext context{program.console,
                                      program.block,
                                      program.database,
                                      program.selection,
                                      program.clock,
                                      program.devices,
                                      program.pageRange,
                                      program.work.reportTitle,
                                      work.todayText,
                                      {work.formsWidth, work.formsLength, work.formsOffset},
                                      [&program] { paintMainScreen(program); }};
        report::runReport(context);
        break;
    }
    case platform::scan::F6: {
        selection::SelectionSetContext sets{program.console,  program.clock,
                                            program.database, program.selection,
                                            program.rules,    program.secondaryOptions};
        // program.saves must be set before F6 can be chosen, since it is dereferenced without a
        // test.
        selection::runSelectionSetCommand(sets, *program.saves);
        break;
    }
    }
}

// The message at its column with the system's reason after it; the whole moves left as far as
// the reason needs, so that it ends by the last column the status line blanks.
void showHandoverFailure(forms::Console& console, const std::string& reason) {
    std::string text = HandoverFailed;
    if (!reason.empty()) {
        text += " " + reason;
    }
    // Cut to 78 characters, the longest text for which the column worked out next is still 1.
    text.resize(std::min<std::size_t>(text.size(), StatusEndColumn));
    // The message alone has 36 characters and stays at column 22. With a reason of 30 the text has
    // 67, and 78 - 67 + 1 = 12 makes it fill columns 12 to 78. Reasons of up to 20 characters
    // cause no move.
    const int column =
        std::min(HandoverFailedColumn, StatusEndColumn - static_cast<int>(text.size()) + 1);
    forms::showStatus(console, column, text);
}

// True when the program may end; false when the user chose to stay.
bool leaveProgram(Program& program) {
    auto& console = program.console;
    forms::useElement(console, session::element::Normal);
    // Asked before the hand-over, because a successful one leaves no way back to the unsaved
    // results.
    if (!program.selection.resultsSaved &&
        !forms::askYesNo(console, 13, "Selection Results have not been Saved...continue? (Y/N)")) {
        writeKeyLabel(program, platform::scan::F9);
        // The label has just been set back to normal, so 0 keeps runMainMenu from writing it once
        // more.
        program.work.lastMenuKey = 0;
        return false;
    }
    forms::useElement(console, session::element::FrameActive);
    forms::drawFrame(console, layouts::OuterFrame);
    // Each pass writes the block again as well as looking for the menu program, so a retry can
    // succeed after either kind of failure. Any key but Escape retries.
    for (;;) {
        const auto handedOver = program.handover.handOverToMenu(program.block);
        if (handedOver) {
            return true;
        }
        forms::useElement(console, session::element::Normal);
        showHandoverFailure(console, handedOver.reason);
        // Escape gives the user the menu back, edits and all, to put right what failed. The
        // outer frame drawn for the hand-over went over the inner panel's corners.
        if (forms::waitAnyKey(console).isEscape()) {
            forms::useElement(console, session::element::FrameIdle);
            forms::drawFrame(console, layouts::InnerPanel);
            forms::useElement(console, session::element::Normal);
            writeKeyLabel(program, platform::scan::F9);
            program.work.lastMenuKey = 0;
            return false;
        }
    }
}

} // namespace

void runMainMenu(Program& program) {
    auto& console = program.console;
    auto& work = program.work;
    for (;;) {
        // Done at the top of the loop, so it also follows a command that has just returned and a
        // refused F9.
        program.files.closeAll();
        forms::clearStatusLine(console);
        if (work.lastMenuKey != 0) {
            writeKeyLabel(program, work.lastMenuKey);
        }
        // Chosen before the wait, so that the label of the key pressed next is written
        // highlighted.
        forms::useElement(console, session::element::Heading);
        platform::Key key = console.keys.wait();
        while (!isMenuCommand(key)) {
            forms::errorTone(console);
            key = console.keys.wait();
        }
        // Noted before the command runs, so that the next pass knows which label to set back.
        work.lastMenuKey = key.code;
        writeKeyLabel(program, key.code);
        if (key.code == platform::scan::F9) {
            if (leaveProgram(program)) {
                return;
            }
            continue;
        }
        // Ends the highlight colour before the command writes anything; leaveProgram does the same
        // for F9.
        forms::useElement(console, session::element::Normal);
        runCommand(program, key.code);
    }
}

} // namespace startup
