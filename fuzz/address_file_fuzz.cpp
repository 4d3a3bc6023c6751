/*
 * Opens each input as a NAME file with an ADDRESS.DAT companion, then walks the first individuals
 * and asks for addresses 1 to 64, however many the file holds.
 */
#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto name = bench.openWithCompanion(data, size, "ADDRESS.DAT",
                                              database::address_layout::header::FileStampAt);
    if (name && database::openAddressFile(*name, bench.db)) {
        fuzzing::walkIndividuals(bench.db);
        for (std::int16_t n = 1; n <= 64; ++n) {
            database::readAddress(bench.db, n);
        }
    }
    return 0;
}
