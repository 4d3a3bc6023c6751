// `quorvine-db export` of the selection benchmark's 32767 people, everyone kept, in each format:
// the whole command, from opening the files to the output put in place through the safe save.
// Beside each run, one bare whole read of the NAME, MISC and ADDRESS files, compared by medians,
// and the heap the export needs at its peak.

#include "fixtures/floors.hpp"
#include "fixtures/heap_count.hpp"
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

void BM_Export(benchmark::State& state, const char* format) {
    const auto& large = exportDatabase();
    if (!large.error().empty()) {
        state.SkipWithError(large.error().c_str());
        return;
    }
    const auto output = large.folder() / (std::string("export.") + format);
    const std::vector<std::string> args = {
        "export", large.folder().string(), "--format", format, "--living", "keep",
        "-o",     output.string(),         "--force"};
    std::vector<double> runMs;
    std::vector<double> readMs;
    std::size_t heapPeakAboveStart = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const bench::HeapPeakWatch heap;
        const auto start = Clock::now();
        const int status = qdb::runTool(args, {out, err});
        runMs.push_back(millisecondsSince(start));
        heapPeakAboveStart = std::max(heapPeakAboveStart, heap.peakAboveStart());
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        readMs.push_back(bench::readFilesOnceMs(large));
    }
    if (std::ranges::any_of(readMs, [](double ms) { return ms <= 0; })) {
        state.SkipWithError("the files could not be read");
        return;
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(output, ec);
    const double run = bench::median(runMs);
    const double read = bench::median(readMs);
    state.counters["run_ms"] = run;
    state.counters["read_ms"] = read;
    state.counters["ratio_to_read"] = run / read;
    state.counters["export_heap_peak_MB"] = bench::megabytes(heapPeakAboveStart);
    state.counters["output_MB"] = ec ? 0 : bench::megabytes(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            bench::SelectionFamilyPeople);
}
BENCHMARK_CAPTURE(BM_Export, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gedcom, "gedcom")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, html, "html")->Unit(benchmark::kMillisecond);

} // namespace
