#include "dbkit/session_defaults.hpp"

#include "dbkit/setup_table.hpp"
#include "startup/printer_setup_record.hpp"

#include <string>

namespace dbkit {
namespace {

using platform::FixedText;

constexpr int NameWidth = 14;
constexpr int DestinationWidth = 5;

// Foreground and background of colour elements 0 to 15; the PC palette is black 0, blue 1,
// green 2, cyan 3, red 4, magenta 5, brown 6, light grey 7, and 8 to 15 their bright forms.
struct ElementColours {
    int foreground;
    int background;
};
constexpr ElementColours Palette[16] = {
    {7, 0},  {7, 0}, {7, 0}, {7, 0}, {14, 0}, // 4 shown values: yellow
    {15, 4},                                  // 5 highlighted choice: white on red
    {11, 0},                                  // 6 headings: light cyan
    {0, 7},                                   // 7 text fields: black on light grey
    {15, 1},                                  // 8 upper-case fields: white on blue
    {0, 3},                                   // 9 number fields: black on cyan
    {8, 0},                                   // 10 frame not in use: dark grey
    {15, 0},                                  // 11 frame in use: white
    {7, 0},  {7, 0}, {7, 0}, {7, 0},
};

session::TextArray texts(int count, std::size_t width) {
    session::TextArray array;
    array.entries.assign(static_cast<std::size_t>(count), FixedText(width));
    return array;
}

// The block names SETUP # 1 of the standard table, so it carries what loading that entry
// would copy into it.
void useSetup1(session::SessionBlock& block) {
    const auto bytes = setupRecord(standardSetupEntries().front());
    const startup::SetupTableRecord setup(bytes);
    block.printerSettings = texts(6, 0);
    namespace byte = session::printer_byte;
    block.printerSettings[session::PrinterBytesEntry] =
        FixedText::of(std::string(byte::Count, '\0'));
    block.setPrinterByte(byte::SetupNumber, 1);
    block.setPrinterByte(byte::Printer, setup.printerByte());
    block.setPrinterByte(byte::FormsWidth, setup.formsWidth());
    block.setPrinterByte(byte::FormsLength, setup.formsLength());
    for (int i = session::FirstPrinterControlEntry; i <= session::LastPrinterControlEntry; ++i) {
        block.printerSettings[i] = FixedText::of(setup.controlSequence(i));
    }
}

} // namespace

session::SessionBlock defaultSessionBlock() {
    session::SessionBlock block;
    block.toneFrequency = 800;
    block.toneDuration = 2;
    block.frameChars = FixedText::of("\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC");

    for (const auto& colours : Palette) {
        block.foregroundColours.entries.push_back(static_cast<std::int16_t>(colours.foreground));
        block.backgroundColours.entries.push_back(static_cast<std::int16_t>(colours.background));
    }

    useSetup1(block);

    block.fileNames = texts(16, NameWidth);
    block.fileNames[session::names::PrinterDestination] = FixedText(DestinationWidth, "LPT1:");
    block.fileNames[session::names::PrinterSetupTable] = "PRINTER.TBL";
    block.fileNames[session::names::NameFile] = "NAME.DAT";
    block.fileNames[session::names::AddressFile] = "ADDRESS.DAT";
    block.fileNames[session::names::MiscFile] = "MISC.DAT";
    block.fileNames[session::names::IndexFile] = "INDEX.DAT";
    block.fileNames[session::names::SelectWorkFile] = "SELECT.WRK";
    block.fileNames[session::names::ReportFile] = "REPORT.TXT";
    block.fileNames[session::names::RelationshipWorkFile] = "RELATION.WRK";

    block.programSettings = texts(10, 0);
    block.programSettings[session::DateFormatEntry] = FixedText::of(std::string(1, '\x01'));
    return block;
}

} // namespace dbkit
