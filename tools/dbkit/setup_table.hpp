#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dbkit {

// One filled-in SETUP # of the printer setup table.
struct SetupEntry {
    std::uint8_t printerByte = 0;
    std::uint8_t formsWidth = 80;
    std::uint8_t formsLength = 66;
    // Control sequences 1 to 5: 1 and 2 start a report, 3 ends a line, 4 ends a page.
    std::array<std::string, 5> sequences;
};

// The 80 bytes of one SETUP # record; an empty entry gives a record that is not initialised.
// A sequence shorter than its slot is ended by a byte 255; one too long is cut to the slot.
std::vector<std::uint8_t> setupRecord(const std::optional<SetupEntry>& entry);

// The table: two records the program does not read, then SETUP # 1, 2, ... in turn.
std::vector<std::uint8_t> encodeSetupTable(const std::vector<std::optional<SetupEntry>>& entries);
// Saves the table safely; `error` gets the system's reason when it cannot.
bool writeSetupTable(const std::filesystem::path& path,
                     const std::vector<std::optional<SetupEntry>>& entries, std::string& error);

// SETUP # 1 an 80-column printer, 2 a 132-column wide carriage, 3 compressed print on single
// sheets, 4 not initialised.
std::vector<std::optional<SetupEntry>> standardSetupEntries();

} // namespace dbkit
