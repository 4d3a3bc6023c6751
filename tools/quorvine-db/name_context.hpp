#pragma once

#include "database/name_record.hpp"
#include "dump_output.hpp"
#include "record_reader.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qdb {

// The individuals of a NAME file, for following and checking the links that lead into it.
struct NameContext {
    std::filesystem::path path;
    database::NameHeader header;
    // The IDs the file really holds: 1 to individualCount, fewer when it is cut short.
    std::vector<database::IndividualRecord> individuals;

    int count() const { return static_cast<int>(individuals.size()); }
    bool hasId(int id) const { return id >= 1 && id <= count(); }
    const database::IndividualRecord& individual(int id) const {
        return individuals[static_cast<std::size_t>(id - 1)];
    }
    // "12 Smith, John", or the bare ID of one the file does not hold.
    std::string label(int id) const;
};

// Empty when the records are not a NAME file.
std::optional<NameContext> nameContextOf(const std::filesystem::path& path, const RecordSet& set);
// Empty with `error` set when the file cannot be read or is not a NAME file.
std::optional<NameContext> loadNameContext(const std::filesystem::path& path, std::string& error);

// Says whether a companion file's copy of the stamp matches the NAME file's.
void showStampMatch(const NameContext& names, const database::FileStamp& stamp, DumpOutput& dump);

} // namespace qdb
