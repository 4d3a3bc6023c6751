#pragma once

#include "dump_output.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace qdb {

// A whole file of fixed-length records in memory. Item numbers and IDs are 16-bit, so no
// sound file holds more records than MaxRecords; a larger one is read only that far.
struct RecordSet {
    static constexpr long MaxRecords = 32769;

    int recordLength = 0;
    std::vector<std::vector<std::uint8_t>> records; // record n at [n - 1]
    std::uint64_t sizeInBytes = 0;

    long count() const { return static_cast<long>(records.size()); }
    bool has(long n) const { return n >= 1 && n <= count(); }
    const std::vector<std::uint8_t>& record(long n) const {
        return records[static_cast<std::size_t>(n - 1)];
    }
    // Item n is record n + 1, and the header is not an item.
    long itemCount() const { return count() > 0 ? count() - 1 : 0; }
};

// Empty when the file cannot be opened or read.
std::optional<RecordSet> readRecordSet(const std::filesystem::path& path, int recordLength,
                                       long maxRecords = RecordSet::MaxRecords);

// Notes a last record that is cut short and a file longer than was read.
void noteShape(const RecordSet& set, DumpOutput& dump, long maxRecords = RecordSet::MaxRecords);

} // namespace qdb
