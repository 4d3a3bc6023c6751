#include "database/name_file.hpp"

#include "database/open_record_file.hpp"

#include <string>

namespace database {
namespace {

OpenResult invalid(std::string reason) {
    return OpenResult::failure(OpenOutcome::Invalid, 30, "Invalid NAME File...",
                               AfterKey::KeepStatus, std::move(reason));
}

} // namespace

std::string nameFileFault(std::uint64_t size, const NameHeader& header) {
    if (size == 0) {
        return "empty";
    }
    if (header.fileType != name_layout::FileType) {
        return "not a NAME file";
    }
    // A file that cannot be what its header says would read its missing records as empty
    // individuals, or count and select people who are not there.
    constexpr auto length = static_cast<std::uint64_t>(name_layout::RecordLength);
    if (size < length) {
        return "the header is cut short: " + std::to_string(size) + " of " +
               std::to_string(length) + " bytes";
    }
    const auto held = static_cast<long long>(size / length) - 1;
    if (header.individualCount > held) {
        return "the header counts " + std::to_string(header.individualCount) +
               " individuals but the file holds " + std::to_string(held);
    }
    return "";
}

OpenResult openNameFile(const platform::FixedText& storedName, Database& db) {
    db.individualCount = 0;
    auto& file = db.files.name;
    std::string reason;
    if (!openAndReadHeader(file, storedName, name_layout::RecordLength, db.nameBuffer, reason)) {
        return OpenResult::failure(OpenOutcome::Unreadable, 25,
                                   unableToOpen("Unable to open file ", storedName),
                                   AfterKey::KeepStatus, std::move(reason));
    }
    const auto header = NameHeader::from(db.nameBuffer);
    if (auto fault = nameFileFault(file.sizeInBytes(), header); !fault.empty()) {
        return invalid(std::move(fault));
    }
    // A negative count can only come from a damaged header; it sizes tables, so it counts as
    // an empty file.
    db.individualCount = header.individualCount > 0 ? header.individualCount : 0;
    db.fileStamp = header.fileStamp;
    return OpenResult::success();
}

IndividualRecord readIndividual(Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount || !db.files.name.read(id + 1L, db.nameBuffer)) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
    }
    return IndividualRecord::from(db.nameBuffer);
}

NameHeader readNameHeader(Database& db) {
    if (!db.files.name.read(1, db.nameBuffer)) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
    }
    return NameHeader::from(db.nameBuffer);
}

} // namespace database
