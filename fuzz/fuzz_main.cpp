// One libFuzzer harness: the target named by QUORVINE_FUZZ_TARGET, built once for each.
#include "targets.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

const fuzzing::Target& theTarget() {
    static const fuzzing::Target* target = fuzzing::findTarget(QUORVINE_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", QUORVINE_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

} // namespace

// Bounds the memory a long run holds: the sanitizer keeps freed blocks out of use to catch a
// late use, up to 256 MB of them unless told otherwise; a few MB catch a use within one input.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& target = theTarget();
    if (target.run(platform::ByteSpan(data, size)) == fuzzing::Outcome::CheckFailed) {
        std::fprintf(stderr, "fuzz target %.*s: a check failed\n",
                     static_cast<int>(target.name.size()), target.name.data());
        std::abort();
    }
    return 0;
}
