/*
 * Reads a file of fixed-length records into memory up to a limit, and reports separately when the
 * file's size does not fit whole records or exceeds that limit. noteShape relies on the size and
 * record length that readRecordSet stored.
 */
#include "record_reader.hpp"

#include "platform/record_file.hpp"

#include <algorithm>
#include <string>

namespace qdb {

std::optional<RecordSet> readRecordSet(const std::filesystem::path& path, int recordLength,
                                       long maxRecords) {
    platform::RecordFile file;
    if (!file.open(path, recordLength)) {
        return std::nullopt;
    }
    RecordSet set;
    set.recordLength = recordLength;
    set.sizeInBytes = file.sizeInBytes();
    const long count = std::min(file.recordCount(), maxRecords);
    set.records.resize(static_cast<std::size_t>(count));
    for (long n = 1; n <= count; ++n) {
        if (!file.read(n, set.records[static_cast<std::size_t>(n - 1)])) {
            // One failed read gives up the whole set, so a caller never gets one with gaps.
            return std::nullopt;
        }
    }
    return set;
}

void noteShape(const RecordSet& set, DumpOutput& dump, long maxRecords) {
    const auto length = static_cast<std::uint64_t>(set.recordLength);
    const auto whole = set.sizeInBytes / length;
    const auto most = static_cast<std::uint64_t>(maxRecords);
    // At the limit, leftover bytes lie beyond what was read, so they count as excess and not as a
    // cut record.
    if (whole >= most) {
        if (set.sizeInBytes > length * most) {
            dump.damage("the file holds more records than any database can; shown are the first " +
                        std::to_string(maxRecords));
        }
        return;
    }
    // With records of 100 bytes and a file of 250, `whole` is 2 and the note says that record 3
    // has 50 of 100 bytes.
    if (set.sizeInBytes % length != 0) {
        dump.damage("record " + std::to_string(whole + 1) +
                    " is cut short: " + std::to_string(set.sizeInBytes % length) + " of " +
                    std::to_string(set.recordLength) + " bytes");
    }
}

} // namespace qdb
