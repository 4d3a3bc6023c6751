/*
 * Tests a session block for the entries the program indexes later, since BoundedArray's operator[]
 * does no bounds check, and stops at the first gap.
 */
#include "session/session_block.hpp"

namespace session {

const char* missingSessionMember(const SessionBlock& block) {
    if (block.frameChars.width() < 8) {
        return "the frame characters need 8 characters";
    }
    // An array has no holes, so its first and last needed elements prove those between: lower 0
    // with 12 entries gives upper 11 and passes.
    if (!block.foregroundColours.has(1) || !block.foregroundColours.has(11) ||
        !block.backgroundColours.has(1) || !block.backgroundColours.has(11)) {
        return "the colour table needs elements 1 to 11";
    }
    // The has() tests stand before width(), so that an absent entry is not read.
    if (!block.printerSettings.has(PrinterBytesEntry) ||
        !block.printerSettings.has(LastPrinterControlEntry) ||
        block.printerSettings[PrinterBytesEntry].width() < printer_byte::Count) {
        return "the printer settings need entries 0 to 5, entry 0 of 4 bytes or more";
    }
    if (!block.fileNames.has(0) || !block.fileNames.has(names::RelationshipWorkFile)) {
        return "the file name table needs entries 0 to 14";
    }
    if (!block.programSettings.has(DateFormatEntry) ||
        !block.programSettings.has(ReportOptionsEntry) ||
        block.programSettings[DateFormatEntry].width() < 1) {
        return "the program settings need entries 0 and 5, entry 0 of 1 byte or more";
    }
    return "";
}

} // namespace session
