/*
 * Opens the fuzzer's bytes as a NAME file with a relationship work file, then reads the work's
 * root and each member's individual record.
 */
#include "database/relationship_work_file.hpp"
#include "database/work_records.hpp"
#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto name = bench.openWithCompanion(data, size, "RELATION.WRK",
                                              database::work_layout::header::FileStampAt);
    if (name && database::openRelationshipWorkFile(*name, bench.db)) {
        database::readWorkRoot(bench.db);
        database::forEachMember(bench.db, [&](const database::WorkMember& member) {
            // The member's ID comes from the input, so it may lie outside the NAME file.
            database::readIndividual(bench.db, member.memberId);
        });
    }
    return 0;
}
