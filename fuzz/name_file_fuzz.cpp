/*
 * Opens the fuzzer's bytes as a NAME file and, once accepted, reads its header and first
 * individuals.
 */
#include "fuzz_bench.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzBench bench;
    if (bench.openName(platform::ByteSpan(data, size))) {
        database::readNameHeader(bench.db);
        fuzzing::walkIndividuals(bench.db);
    }
    return 0;
}
