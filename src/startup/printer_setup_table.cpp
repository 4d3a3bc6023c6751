/*
 * Fetches one numbered entry of the printer setup table and copies it into the session block,
 * asking for the diskette until the file can be read or the user presses Escape. The retry loop
 * calls a single attempt, which opens the table, has the record copied and closes the file again.
 * Failing to reach or read the file leads to another attempt, while an entry that is not filled in
 * is reported and counts as done.
 */
#include "startup/printer_setup_table.hpp"

#include "forms/status_line.hpp"
#include "platform/record_file.hpp"
#include "platform/text_helpers.hpp"
#include "startup/printer_setup_record.hpp"

namespace startup {
namespace {

enum class Outcome { Done, FileFailed };

Outcome tryLoad(Program& program, int n) {
    const auto path = platform::resolveFileName(
        program.block.fileNames[session::names::PrinterSetupTable].view());
    // Opening for reading first, so the record-mode open never creates the file.
    if (!platform::canRead(path)) {
        return Outcome::FileFailed;
    }
    platform::RecordFile table;
    if (!table.open(path, setup_record::Length)) {
        return Outcome::FileFailed;
    }
    const auto loaded = loadSetupRecord(table, n, program.block);
    table.close();
    if (loaded == SetupLoad::Unreadable) {
        return Outcome::FileFailed;
    }
    if (loaded == SetupLoad::NotInitialised) {
        forms::useElement(program.console, session::element::Normal);
        forms::showStatus(program.console, 18,
                          "Table for SETUP " + platform::numberText(n) +
                              "  has not been initialized...");
        forms::waitAnyKey(program.console);
    }
    return Outcome::Done;
}

} // namespace

SetupLoad loadSetupRecord(const platform::RecordFile& table, int n, session::SessionBlock& block) {
    std::vector<std::uint8_t> bytes;
    // SETUP 1 is read from record 1 + 3 - 1 = 3.
    if (!table.read(n + long{setup_record::FirstSetupRecord} - 1, bytes)) {
        return SetupLoad::Unreadable;
    }
    const SetupTableRecord record(bytes);
    // This test stands before the first write to the block, so an unfilled entry cannot leave the
    // settings half replaced.
    if (!record.initialised()) {
        return SetupLoad::NotInitialised;
    }
    block.setPrinterByte(session::printer_byte::SetupNumber, static_cast<std::uint8_t>(n));
    block.setPrinterByte(session::printer_byte::Printer, record.printerByte());
    block.setPrinterByte(session::printer_byte::FormsWidth, record.formsWidth());
    block.setPrinterByte(session::printer_byte::FormsLength, record.formsLength());
    // The index serves both as settings entry and as sequence number, and controlSequence looks up
    // slot i - 1 of five, so the bounds have to stay within 1 to 5.
    for (int i = session::FirstPrinterControlEntry; i <= session::LastPrinterControlEntry; ++i) {
        block.printerSettings[i] = platform::FixedText::of(record.controlSequence(i));
    }
    return SetupLoad::Loaded;
}

void loadSetupEntry(Program& program, int n) {
    while (tryLoad(program, n) == Outcome::FileFailed) {
        program.files.closeAll();
        forms::useElement(program.console, session::element::Normal);
        forms::showStatus(program.console, 13,
                          "Place diskette with " +
                              program.block.fileNames[session::names::PrinterSetupTable].str() +
                              " in default drive...");
        if (forms::waitAnyKey(program.console).isEscape()) {
            return;
        }
    }
}

} // namespace startup
