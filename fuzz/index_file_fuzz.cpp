#include "database/index_file.hpp"
#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto name = bench.openWithCompanion(data, size, "INDEX.DAT",
                                              database::index_layout::header::FileStampAt);
    // An incomplete index is opened as a user who answers yes would have it.
    if (name && database::openIndexFile(*name, bench.db, database::WhenIncomplete::Continue)) {
        const long last = std::min<long>(bench.db.index.entryCount, 256);
        for (long i = 1; i <= last; ++i) {
            database::readIndividual(bench.db, database::indexEntry(bench.db, i));
        }
    }
    return 0;
}
