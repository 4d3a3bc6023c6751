// `quorvine-db export` of the selection benchmark's 32767 people, everyone kept, in each format:
// the whole command, from opening the files to the output put in place through the safe save.
// Beside each run, sampled as often, the floors a disk sets: a bare whole read of the NAME, MISC
// and ADDRESS files, and the output's bytes written again through the same safe save; compared
// by medians. And the heap the export needs at its peak.

#include "fixtures/floors.hpp"
#include "fixtures/heap_count.hpp"
#include "fixtures/written_family.hpp"
#include "quorvine-db/tool.hpp"
#include "selection_family.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The finished output's bytes, to be written again as the write floor.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pieces the export's output goes out in.
constexpr std::size_t ExportPiece = 64 * 1024;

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
    std::vector<double> writeMs;
    std::vector<std::uint8_t> written;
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
        if (written.empty()) {
            written = fileBytes(output);
        }
        readMs.push_back(bench::readFilesOnceMs(large));
        writeMs.push_back(bench::safeSaveFloorMs(output, written, ExportPiece));
    }
    const auto failed = [](double ms) { return ms <= 0; };
    if (std::ranges::any_of(readMs, failed) || std::ranges::any_of(writeMs, failed)) {
        state.SkipWithError("the files could not be read or the output written again");
        return;
    }
    const double run = bench::median(runMs);
    const double read = bench::median(readMs);
    const double write = bench::median(writeMs);
    state.counters["run_ms"] = run;
    state.counters["read_ms"] = read;
    state.counters["ratio_to_read"] = run / read;
    state.counters["write_floor_ms"] = write;
    state.counters["ratio_to_floor"] = run / (read + write);
    state.counters["export_heap_peak_MB"] = bench::megabytes(heapPeakAboveStart);
    state.counters["output_MB"] = bench::megabytes(written.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            bench::SelectionFamilyPeople);
}
BENCHMARK_CAPTURE(BM_Export, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gedcom, "gedcom")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, html, "html")->Unit(benchmark::kMillisecond);

} // namespace
