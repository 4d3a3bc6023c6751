#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto input = fuzzing::Input::split(data, size);
    if (!bench.openName(input.name)) {
        return 0;
    }
    const auto name = bench.companion("ADDRESS.DAT", input.companion,
                                      database::address_layout::header::FileStampAt);
    if (database::openAddressFile(bench.console, name, bench.db)) {
        fuzzing::walkIndividuals(bench.db);
        for (std::int16_t n = 1; n <= 64; ++n) {
            database::readAddress(bench.db, n);
        }
    }
    return 0;
}
