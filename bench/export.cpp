// `quorvine-db export` of the selection benchmark's 32767 people, everyone kept, in each format:
// the whole command, from opening the files to the output put in place through the safe save.
// Beside it, one whole read of the NAME, MISC and ADDRESS files measured in the same run, and
// the heap the export needs at its peak.

#include "fixtures/counted_heap.hpp"
#include "fixtures/written_family.hpp"
#include "quorvine-db/tool.hpp"
#include "selection_family.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;

const bench::WrittenFamily& exportDatabase() {
    static const bench::WrittenFamily written(
        "quorvine-bench-export",
        bench::FamilyGrower(bench::SelectionFamily, bench::SelectionFamilyPeople).grow());
    return written;
}

// The best of ten whole reads: one preempted read would otherwise move the ratio.
double wholeReadMilliseconds() {
    double best = 0;
    for (int n = 0; n < 10; ++n) {
        const double ms = bench::readFilesOnceMs(exportDatabase());
        best = n == 0 ? ms : std::min(best, ms);
    }
    return best;
}

void BM_Export(benchmark::State& state, const char* format) {
    const auto& large = exportDatabase();
    if (!large.error().empty()) {
        state.SkipWithError(large.error().c_str());
        return;
    }
    const double readMs = wholeReadMilliseconds();
    if (readMs <= 0) {
        state.SkipWithError("the files could not be read");
        return;
    }
    const auto output = large.folder() / (std::string("export.") + format);
    const std::vector<std::string> args = {
        "export", large.folder().string(), "--format", format, "--living", "keep",
        "-o",     output.string(),         "--force"};
    double runMs = 0;
    std::size_t heapPeakAboveStart = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const auto heapAtStart = heapInUse.load();
        heapPeak = heapAtStart;
        const auto start = Clock::now();
        const int status = qdb::runTool(args, {out, err});
        runMs += millisecondsSince(start);
        heapPeakAboveStart = std::max(heapPeakAboveStart, heapPeak.load() - heapAtStart);
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(output, ec);
    const double perRun = runMs / static_cast<double>(state.iterations());
    state.counters["read_ms"] = readMs;
    state.counters["ratio_to_read"] = perRun / readMs;
    state.counters["export_heap_peak_MB"] = static_cast<double>(heapPeakAboveStart) / 1048576.0;
    state.counters["output_MB"] = ec ? 0 : static_cast<double>(bytes) / 1048576.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            bench::SelectionFamilyPeople);
}
BENCHMARK_CAPTURE(BM_Export, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gedcom, "gedcom")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, html, "html")->Unit(benchmark::kMillisecond);

} // namespace
