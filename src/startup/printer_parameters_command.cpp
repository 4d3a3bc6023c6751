/*
 * Lets the user edit the printer fields in place, then carries what was accepted into the session
 * block and the working copies. The fields are read back one after another through a single layout
 * walk, so the order of the reads has to match the order of the fields. A new setup number loads
 * its table entry first, and a typed width or length is then laid over what the table gave.
 */
#include "startup/printer_parameters_command.hpp"

#include "forms/field_editor.hpp"
#include "forms/field_value.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "startup/main_screen.hpp"
#include "startup/printer_setup_table.hpp"

namespace startup {
namespace {

constexpr forms::EditRegion PrinterRegion{6, 8, 53, 73};

// A width or length typed: kept only when positive and changed from what was shown, so a
// table load in the same edit keeps its value unless the user typed another. One byte holds it.
void storeFormsByte(Program& program, std::string_view typed, int shown, int byteNumber) {
    // With 80 shown and left alone, a table load that has just set 132 stands, because the typed
    // 80 equals the shown 80.
    const double value = forms::fieldNumber(typed);
    if (value > 0 && value != shown) {
        program.block.setPrinterByte(
            byteNumber, static_cast<std::uint8_t>(forms::roundedFieldNumber(typed) & 255));
    }
}

} // namespace

void changePrinterParameters(Program& program) {
    auto& console = program.console;
    forms::showStatus(console, 20, "Change PRINTER Parameters, then Press F1");
    // Nothing has been stored yet at this point, so Escape leaves the block and the working copies
    // as they were.
    if (forms::editRegion(console, PrinterRegion, 6, 54) == platform::EscapeChar) {
        showPrinterSettings(program);
        return;
    }
    forms::clearStatusLine(console);
    auto& block = program.block;
    auto& work = program.work;
    auto walk = layouts::printerFields();

    storeEditedName(block.fileNames[session::names::PrinterDestination],
                    forms::readNamedField(console, walk)->text);

    const long setup = forms::roundedFieldNumber(forms::readNamedField(console, walk)->text);
    if (setup > 0 && setup != block.printerByte(session::printer_byte::SetupNumber)) {
        loadSetupEntry(program, static_cast<int>(setup));
    }
    storeFormsByte(program, forms::readNamedField(console, walk)->text, work.formsWidth,
                   session::printer_byte::FormsWidth);
    storeFormsByte(program, forms::readNamedField(console, walk)->text, work.formsLength,
                   session::printer_byte::FormsLength);
    work.formsOffset = static_cast<int>(
        forms::roundedFieldNumber(forms::readNamedField(console, walk)->text) & 255);

    // The copies are refreshed last because the two width and length calls above need the values
    // that were on the screen before the load.
    work.setupNumber = block.printerByte(session::printer_byte::SetupNumber);
    work.formsWidth = block.printerByte(session::printer_byte::FormsWidth);
    work.formsLength = block.printerByte(session::printer_byte::FormsLength);
    showPrinterSettings(program);
}

} // namespace startup
