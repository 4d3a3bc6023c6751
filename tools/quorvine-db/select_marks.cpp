/*
 * Turns a saved SELECT work file into a table of marks indexed by individual ID. The checks run
 * from the outside in: the file can be read, its header is usable for its size, and it matches the
 * open NAME file. Only then are the marks taken, since the table size and the record arithmetic
 * depend on the header values. Each refusal sets the error text and gives an empty result.
 */
#include "select_marks.hpp"

#include "plain_file.hpp"
#include "platform/shown_text.hpp"
#include "record_reader.hpp"
#include "selection/select_work_file.hpp"

namespace qdb {

std::optional<std::vector<std::int16_t>> readSelectMarks(const std::filesystem::path& path,
                                                         const database::Database& db,
                                                         std::string& error) {
    namespace sl = selection::select_layout;
    // The assignment also clears any older text in error when the file is readable.
    if (error = whyUnreadable(path); !error.empty()) {
        return std::nullopt;
    }
    const auto set = readRecordSet(path, sl::RecordLength);
    if (!set || !set->has(1)) {
        error = "cannot read " + platform::shown(path);
        return std::nullopt;
    }
    const auto header = selection::SelectHeader::from(set->record(1));
    if (!header.isUsable(set->sizeInBytes)) {
        error = platform::shown(path) + ": Invalid SELECT Work File (not a set of marks this "
                                        "program saved)";
        return std::nullopt;
    }
    // The size has to match as well as the stamp: the loop below runs to setSize, while the table
    // is sized from individualCount.
    if (header.fileStamp != db.fileStamp || header.setSize != db.individualCount) {
        error = platform::shown(path) +
                ": Unmatched NAME & Select Work Files (it was saved from another NAME file)";
        return std::nullopt;
    }
    // IDs index the table directly, with one spare entry at each end: 100 individuals need entries
    // 0 to 101.
    std::vector<std::int16_t> table(static_cast<std::size_t>(db.individualCount) + 2, 0);
    // Record 1 is the header and the rules follow, one record each. With 3 rules they fill records
    // 2 to 4, and the marks begin at record 5.
    const long firstSetRecord = 2 + header.ruleCount;
    for (int id = 1; id <= header.setSize; ++id) {
        const long n = firstSetRecord + selection::setRecordOf(id) - 1;
        // Where the file ends early, the individuals beyond it keep mark 0, which means not
        // selected.
        if (set->has(n)) {
            table[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(
                set->record(n)[static_cast<std::size_t>(selection::markByteOf(id))] &
                selection::StoredMarkBits);
        }
    }
    return table;
}

} // namespace qdb
