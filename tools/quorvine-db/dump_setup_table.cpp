/*
 * Prints a printer setup table record by record. Records before the first setup are shown as plain
 * text without their fill; later ones are decoded through SetupTableRecord and listed with their
 * control sequences. A record that is not initialised is no damage in itself, only a table in
 * which none is filled in.
 */
#include "dump_setup_table.hpp"

#include "dump_text.hpp"
#include "platform/shown_text.hpp"
#include "record_reader.hpp"
#include "startup/printer_setup_record.hpp"

namespace qdb {
namespace {

namespace layout = startup::setup_record;

// The slots as stored, fill included, so a missing end marker shows.
std::string slotText(const std::vector<std::uint8_t>& record, const layout::Slot& slot) {
    // The offset counts from 0, and offset plus length must lie within the record, as subspan
    // requires.
    return quoted(std::span(record).subspan(slot.offset, slot.length));
}

// Records 1 and 2 are mostly fill; their trailing zeros and blanks say nothing.
std::span<const std::uint8_t> withoutFill(const std::vector<std::uint8_t>& record) {
    // Cuts from the end only, so blanks and zeros between other bytes stay. A record of nothing
    // but fill gives an empty span. The result points into the record, which must outlive it.
    std::size_t used = record.size();
    while (used > 0 && (record[used - 1] == 0 || record[used - 1] == ' ')) {
        --used;
    }
    return std::span(record).first(used);
}

} // namespace

bool dumpSetupTable(const std::filesystem::path& path, DumpOutput& dump) {
    const auto set = readRecordSet(path, layout::Length);
    if (!set) {
        return false;
    }
    auto& out = dump.line();
    out << "printer setup table " << platform::shown(path) << ", " << layout::Length
        << "-byte records, " << set->count() << " records\n";
    bool anyFilledIn = false;
    for (long n = 1; n <= set->count(); ++n) {
        const auto& record = set->record(n);
        if (n < layout::FirstSetupRecord) {
            out << "record " << n << " (not read by quorvine) " << quoted(withoutFill(record))
                << '\n';
            continue;
        }
        const startup::SetupTableRecord setup(record);
        // Setups are numbered from 1 at the first setup record: the record after that one is SETUP
        // # 2.
        out << "SETUP # " << n - layout::FirstSetupRecord + 1 << " (record " << n << ")";
        if (!setup.initialised()) {
            // The first five bytes show what is there instead of a filled-in setup; the remaining
            // fields are skipped.
            out << " not initialised: starts " << quoted(std::span(record).first(5)) << '\n';
            continue;
        }
        anyFilledIn = true;
        out << " printerByte=" << int{setup.printerByte()}
            << " formsWidth=" << int{setup.formsWidth()}
            << " formsLength=" << int{setup.formsLength()};
        for (std::size_t i = 0; i < layout::ControlSequences.size(); ++i) {
            out << " control" << i + 1 << '=' << slotText(record, layout::ControlSequences[i]);
        }
        out << '\n';
    }
    noteShape(*set, dump);
    // Also noted when the table ends before the first setup record, as the flag is then never set.
    if (!anyFilledIn) {
        dump.damage("no SETUP # is filled in");
    }
    return true;
}

} // namespace qdb
