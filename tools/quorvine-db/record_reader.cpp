#include "record_reader.hpp"

#include <string>

#include "platform/record_file.hpp"

namespace qdb {

std::optional<RecordSet> readRecordSet(const std::filesystem::path& path, int recordLength) {
    platform::RecordFile file;
    if (!file.open(path, recordLength)) {
        return std::nullopt;
    }
    RecordSet set;
    set.recordLength = recordLength;
    set.sizeInBytes = file.sizeInBytes();
    const long count = std::min(file.recordCount(), RecordSet::MaxRecords);
    set.records.resize(static_cast<std::size_t>(count));
    for (long n = 1; n <= count; ++n) {
        if (!file.read(n, set.records[static_cast<std::size_t>(n - 1)])) {
            return std::nullopt;
        }
    }
    return set;
}

void noteShape(const RecordSet& set, DumpOutput& dump) {
    const auto length = static_cast<std::uint64_t>(set.recordLength);
    const auto whole = set.sizeInBytes / length;
    if (whole >= static_cast<std::uint64_t>(RecordSet::MaxRecords)) {
        if (set.sizeInBytes > length * static_cast<std::uint64_t>(RecordSet::MaxRecords)) {
            dump.damage("the file holds more records than any database can; shown are the first " +
                        std::to_string(RecordSet::MaxRecords));
        }
        return;
    }
    if (set.sizeInBytes % length != 0) {
        dump.damage("record " + std::to_string(whole + 1) + " is cut short: " +
                    std::to_string(set.sizeInBytes % length) + " of " +
                    std::to_string(set.recordLength) + " bytes");
    }
}

} // namespace qdb
