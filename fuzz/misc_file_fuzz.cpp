/*
 * Opens the fuzzer's bytes as a NAME file with its MISC companion and, if both are accepted, walks
 * the first individuals' links.
 */
#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    const auto name =
        bench.openWithCompanion(data, size, "MISC.DAT", database::misc_layout::header::FileStampAt);
    if (name && database::openMiscFile(*name, bench.db)) {
        fuzzing::walkIndividuals(bench.db);
    }
    return 0;
}
