#include "startup/main_menu.hpp"

#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "forms/text_helpers.hpp"
#include "layouts/main_menu_layout.hpp"
#include "options/options_editor.hpp"
#include "startup/file_names_command.hpp"
#include "startup/printer_parameters_command.hpp"

namespace startup {
namespace {

bool isMenuCommand(platform::Key key) {
    return key.extended && ((key.code >= platform::scan::F1 && key.code <= platform::scan::F6) ||
                            key.code == platform::scan::F9);
}

// The "Fn" of a function key's label, in the current colour: highlighted while its command
// runs, normal again afterwards.
void writeKeyLabel(Program& program, int scanCode) {
    forms::hideCursorAt(program.console, layouts::keyLabelRow(scanCode), layouts::KeyLabelColumn);
    program.console.screen.writeAtCursor("F" + forms::numberText(scanCode - platform::scan::F1 + 1));
}

void runCommand(Program& program, int scanCode) {
    switch (scanCode) {
    case platform::scan::F1:
        changeFileNames(program);
        break;
    case platform::scan::F2:
        changePrinterParameters(program);
        break;
    case platform::scan::F4:
        options::editReportOptions(program.console, program.options,
                                   program.block.programSettings[session::ReportOptionsEntry]);
        break;
    default:
        break; // F3 to F6 come with their own commands
    }
}

// True when the program may end; false when the user chose to stay.
bool leaveProgram(Program& program) {
    auto& console = program.console;
    forms::useElement(console, session::element::Normal);
    if (!program.selection.resultsSaved &&
        !forms::askYesNo(console, 13, "Selection Results have not been Saved...continue? (Y/N)")) {
        writeKeyLabel(program, platform::scan::F9);
        program.work.lastMenuKey = 0;
        return false;
    }
    forms::useElement(console, session::element::FrameActive);
    forms::drawFrame(console, layouts::OuterFrame);
    while (!program.handover.handOverToMenu(program.block)) {
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 22, "Put PROGRAM disk in default drive...");
        forms::waitAnyKey(console);
    }
    return true;
}

} // namespace

void runMainMenu(Program& program) {
    auto& console = program.console;
    auto& work = program.work;
    for (;;) {
        program.files.closeAll();
        forms::clearStatusLine(console);
        if (work.lastMenuKey != 0) {
            writeKeyLabel(program, work.lastMenuKey);
        }
        forms::useElement(console, session::element::Heading);
        platform::Key key = console.keys.wait();
        while (!isMenuCommand(key)) {
            forms::errorTone(console);
            key = console.keys.wait();
        }
        work.lastMenuKey = key.code;
        writeKeyLabel(program, key.code);
        if (key.code == platform::scan::F9) {
            if (leaveProgram(program)) {
                return;
            }
            continue;
        }
        forms::useElement(console, session::element::Normal);
        runCommand(program, key.code);
    }
}

} // namespace startup
