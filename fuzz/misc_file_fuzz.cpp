#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto input = fuzzing::Input::split(data, size);
    if (!bench.openName(input.name)) {
        return 0;
    }
    const auto name =
        bench.companion("MISC.DAT", input.companion, database::misc_layout::header::FileStampAt);
    if (database::openMiscFile(bench.console, name, bench.db)) {
        fuzzing::walkIndividuals(bench.db);
    }
    return 0;
}
