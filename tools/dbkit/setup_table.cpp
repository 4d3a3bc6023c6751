/*
 * Builds the printer setup table in memory and saves it. setupRecord turns one entry into a record
 * of fixed length, encodeSetupTable puts the leading records in front of those, and
 * writeSetupTable hands the finished bytes to the safe save. The standard entries join their
 * control sequences from the strings defined at the top.
 */
#include "dbkit/setup_table.hpp"

#include "platform/bytes.hpp"
#include "platform/safe_save.hpp"
#include "startup/printer_setup_record.hpp"

namespace dbkit {
namespace {

namespace layout = startup::setup_record;

constexpr char Escape = '\x1B';
// The braces make a string of exactly these two characters.
const std::string Reset{Escape, '@'};
const std::string LineEnd = "\r\n";
const std::string FormFeed = "\f";

} // namespace

std::vector<std::uint8_t> setupRecord(const std::optional<SetupEntry>& entry) {
    std::vector<std::uint8_t> record(layout::Length, 0);
    // Without an entry the record stays all zero, so it lacks even the PRINT signature.
    if (!entry) {
        return record;
    }
    platform::writeText(record, layout::Signature, 5, "PRINT");
    platform::writeByte(record, layout::PrinterByte, entry->printerByte);
    platform::writeByte(record, layout::FormsWidth, entry->formsWidth);
    platform::writeByte(record, layout::FormsLength, entry->formsLength);
    for (std::size_t i = 0; i < layout::ControlSequences.size(); ++i) {
        const auto& slot = layout::ControlSequences[i];
        const auto& sequence = entry->sequences[i];
        const std::size_t used = std::min(sequence.size(), slot.length);
        for (std::size_t j = 0; j < used; ++j) {
            record[slot.offset + j] = static_cast<std::uint8_t>(sequence[j]);
        }
        // A sequence that fills its slot exactly gets no end byte, because that byte would land
        // outside the slot.
        if (used < slot.length) {
            record[slot.offset + used] = layout::SequenceEnd;
        }
    }
    return record;
}

std::vector<std::uint8_t> encodeSetupTable(const std::vector<std::optional<SetupEntry>>& entries) {
    // The records before SETUP # 1 belong to the program that edits the table.
    std::vector<std::uint8_t> table(layout::Length, ' ');
    platform::writeText(table, 0, layout::Length, "PRINTER SETUP TABLE");
    // FirstSetupRecord counts from 1: when it is 3, the table is padded with zeros to 2 * 80 = 160
    // bytes and SETUP # 1 starts there.
    table.resize(layout::Length * (layout::FirstSetupRecord - 1), 0);
    for (const auto& entry : entries) {
        const auto record = setupRecord(entry);
        table.insert(table.end(), record.begin(), record.end());
    }
    return table;
}

bool writeSetupTable(const std::filesystem::path& path,
                     const std::vector<std::optional<SetupEntry>>& entries, std::string& error) {
    // The error text is set only on failure; after a successful save it keeps what it held before.
    const auto saved = platform::saveFileSafely(path, encodeSetupTable(entries));
    if (!saved) {
        error = saved.reason;
    }
    return saved.saved;
}

std::vector<std::optional<SetupEntry>> standardSetupEntries() {
    // Both pitch strings begin with Reset, which also undoes line spacing, so the spacing has to
    // be sent after them, as sequence 2.
    const std::string pica = Reset + Escape + 'P';         // 10 characters to the inch
    const std::string condensed = Reset + '\x0F';          // about 17 characters to the inch
    const std::string sixLines = std::string{Escape, '2'}; // 6 lines to the inch
    const std::string eightLines = std::string{Escape, '0'};
    return {
        SetupEntry{0, 80, 66, {pica, sixLines, LineEnd, FormFeed, Reset}},
        SetupEntry{1, 132, 66, {pica, sixLines, LineEnd, FormFeed, Reset}},
        // Single sheets: the form feed is followed by 254, so the report waits at each page.
        SetupEntry{2, 132, 88, {condensed, eightLines, LineEnd, FormFeed + '\xFE', Reset + '\x12'}},
        std::nullopt,
    };
}

} // namespace dbkit
