// The readers of the session block and of the printer setup table it names.
#include "dbkit/session_defaults.hpp"
#include "options/option_string.hpp"
#include "options/report_options.hpp"
#include "platform/record_file.hpp"
#include "session/session_block.hpp"
#include "session/session_block_file.hpp"
#include "startup/printer_setup_record.hpp"
#include "startup/printer_setup_table.hpp"
#include "targets.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace fuzzing {
namespace {

// What start-up and a report read of a block it accepts: the printer bytes, the date format
// and the report options handed over.
void readAsStartUpDoes(const session::SessionBlock& block) {
    for (int n = 1; n <= session::printer_byte::Count; ++n) {
        block.printerByte(n);
    }
    static_cast<void>(block.programSettings[session::DateFormatEntry][0]);
    const auto& options = block.programSettings[session::ReportOptionsEntry];
    if (options.width() == options::OptionStringLength) {
        options::decodeReportOptions(options);
    }
}

// A loaded entry must have set what the table gave and nothing longer than its slot.
bool loadedAsTheTableSays(const session::SessionBlock& block, int n) {
    if (block.printerByte(session::printer_byte::SetupNumber) != static_cast<std::uint8_t>(n)) {
        return false;
    }
    for (int i = session::FirstPrinterControlEntry; i <= session::LastPrinterControlEntry; ++i) {
        const auto& slot = startup::setup_record::ControlSequences[static_cast<std::size_t>(
            i - session::FirstPrinterControlEntry)];
        const auto& sequence = block.printerSettings[i].str();
        if (sequence.size() > slot.length ||
            (slot.endsAtMarker && sequence.find(static_cast<char>(
                                      startup::setup_record::SequenceEnd)) != std::string::npos)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The input is the block's file. A block refused says why; a block taken gives back its own
// bytes when encoded again, and start-up can read it when nothing it relies on is missing.
Outcome runSessionBlock(platform::ByteSpan input) {
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    std::string error;
    auto block = session::decodeSessionBlock(bytes, error);
    if (!block) {
        return error.empty() ? Outcome::CheckFailed : Outcome::Refused;
    }
    if (session::encodeSessionBlock(*block) != bytes) {
        return Outcome::CheckFailed;
    }
    if (std::string_view(session::missingSessionMember(*block)).empty()) {
        readAsStartUpDoes(*block);
    }
    return Outcome::Opened;
}

// The input is the printer setup table. Every SETUP # it holds is loaded into the default
// block, then a few far past its end; a table opens when one of them loads.
Outcome runPrinterSetupTable(platform::ByteSpan input) {
    platform::RecordFile table;
    table.openInMemory(input, startup::setup_record::Length);
    auto block = dbkit::defaultSessionBlock();
    const long held = table.recordCount() - startup::setup_record::FirstSetupRecord + 1;
    const int last = static_cast<int>(std::clamp(held, 0L, 64L)) + 1;
    constexpr std::array<int, 3> FarPastTheEnd = {255, 256, 32767};
    std::vector<int> setups;
    for (int n = 1; n <= last; ++n) {
        setups.push_back(n);
    }
    setups.insert(setups.end(), FarPastTheEnd.begin(), FarPastTheEnd.end());
    bool loadedOne = false;
    for (const int n : setups) {
        switch (startup::loadSetupRecord(table, n, block)) {
        case startup::SetupLoad::Loaded:
            if (!loadedAsTheTableSays(block, n)) {
                return Outcome::CheckFailed;
            }
            loadedOne = true;
            break;
        case startup::SetupLoad::NotInitialised:
            break;
        case startup::SetupLoad::Unreadable:
            return Outcome::CheckFailed; // bytes in memory always read
        }
    }
    return loadedOne ? Outcome::Opened : Outcome::Refused;
}

} // namespace fuzzing
