// The family database readers, each fed from memory through its own open.
#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/relationship_work_file.hpp"
#include "database/work_records.hpp"
#include "export_pass.hpp"
#include "memory_database.hpp"
#include "targets.hpp"

#include <algorithm>

namespace fuzzing {

// The input is the NAME file.
Outcome runNameFile(platform::ByteSpan input) {
    MemoryDatabase bench;
    if (!bench.openName(input)) {
        return Outcome::Refused;
    }
    database::readNameHeader(bench.db);
    walkIndividuals(bench.db);
    return Outcome::Opened;
}

// The inputs below are a NAME file and a companion (CompanionInput).
Outcome runAddressFile(platform::ByteSpan input) {
    MemoryDatabase bench;
    if (!bench.openWithCompanion(input, bench.files.address,
                                 database::address_layout::header::FileStampAt) ||
        !database::openAddressFile(MemoryDatabase::storedName(), bench.db)) {
        return Outcome::Refused;
    }
    walkIndividuals(bench.db);
    // Every item reads the same way; the first few and one past them are enough.
    for (std::int16_t n = 1; n <= 17; ++n) {
        database::readAddress(bench.db, n);
    }
    exportEveryone(bench.db);
    return Outcome::Opened;
}

Outcome runMiscFile(platform::ByteSpan input) {
    MemoryDatabase bench;
    if (!bench.openWithCompanion(input, bench.files.misc,
                                 database::misc_layout::header::FileStampAt) ||
        !database::openMiscFile(MemoryDatabase::storedName(), bench.db)) {
        return Outcome::Refused;
    }
    walkIndividuals(bench.db);
    exportEveryone(bench.db);
    return Outcome::Opened;
}

Outcome runIndexFile(platform::ByteSpan input) {
    MemoryDatabase bench;
    // An incomplete index is opened as a user who answers yes would have it.
    if (!bench.openWithCompanion(input, bench.files.index,
                                 database::index_layout::header::FileStampAt) ||
        !database::openIndexFile(MemoryDatabase::storedName(), bench.db,
                                 database::WhenIncomplete::Continue)) {
        return Outcome::Refused;
    }
    const long last = std::min<long>(bench.db.index.entryCount, 256);
    for (long i = 1; i <= last; ++i) {
        database::readIndividual(bench.db, database::indexEntry(bench.db, i));
    }
    return Outcome::Opened;
}

Outcome runRelationshipWorkFile(platform::ByteSpan input) {
    MemoryDatabase bench;
    if (!bench.openWithCompanion(input, bench.files.work,
                                 database::work_layout::header::FileStampAt) ||
        !database::openRelationshipWorkFile(MemoryDatabase::storedName(), bench.db)) {
        return Outcome::Refused;
    }
    database::readWorkRoot(bench.db);
    database::forEachMember(bench.db, [&](const database::WorkMember& member) {
        database::readIndividual(bench.db, member.memberId);
    });
    return Outcome::Opened;
}

} // namespace fuzzing
