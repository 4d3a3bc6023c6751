// `quorvine-db import` of royal92 (3,010 people), of a generated 32,000-person GEDCOM file and of
// a generated 32,767-person one that fills the MISC file, and `work-file` for a root with some
// 1,600 relatives. Each also reports, as `read_ms`, one whole read of the file it starts from,
// and its own time over that as `ratio_to_read`; the imports the heap they need at their peak.

#include "gedcom/gedcom_import.hpp"

#include "dbkit/scratch_folder.hpp"
#include "dbkit/whole_file.hpp"
#include "dbkit/work_builder.hpp"
#include "fixtures/family_gedcom.hpp"
#include "fixtures/heap_count.hpp"
#include "fixtures/large_family.hpp"
#include "quorvine-db/tool.hpp"
#include "selection_family.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The fastest of several whole reads of the file, in milliseconds.
double readMilliseconds(const fs::path& path) {
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        benchmark::DoNotOptimize(dbkit::readWholeFile(path, error));
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Times the loop itself, so that the ratio is of wall-clock times as the benchmark shows them.
class LoopClock {
  public:
    LoopClock() : start_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state, const fs::path& readFile) const {
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start_;
        const double readMs = readMilliseconds(readFile);
        state.counters["read_ms"] = readMs;
        state.counters["ratio_to_read"] =
            took.count() /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) /
            readMs;
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

int run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    return qdb::runTool(args, {out, err});
}

const fs::path Royal92 = fs::path(QUORVINE_TEST_DATA) / "gedcom" / "royal92.ged";

// The generated file, written once per program run.
const fs::path& largeGedcom() {
    static dbkit::ScratchFolder folder("quorvine-bench-gedcom");
    static const fs::path path = [] {
        const auto family =
            bench::FamilyGrower(bench::LargeFamily, bench::LargeFamilyPeople).grow();
        const auto file = folder / "large.ged";
        std::ofstream(file, std::ios::binary) << bench::familyGedcom(family);
        return file;
    }();
    return path;
}

// As many people as a NAME file holds, each with a birth place of his own and a one-line note:
// more places and comments than the MISC file can number, so the import leaves some out.
const fs::path& fullGedcom() {
    static dbkit::ScratchFolder folder("quorvine-bench-gedcom-full");
    static const fs::path path = [] {
        auto family =
            bench::FamilyGrower(bench::SelectionFamily, bench::SelectionFamilyPeople).grow();
        for (std::size_t i = 0; i < family.people.size(); ++i) {
            auto& person = family.people[i];
            person.birthPlace = "Parish " + std::to_string(i + 1) + ", Kent";
            person.comments = {"Noted in the parish register as number " + std::to_string(i + 1)};
        }
        const auto file = folder / "full.ged";
        std::ofstream(file, std::ios::binary) << bench::familyGedcom(family);
        return file;
    }();
    return path;
}

void importEach(benchmark::State& state, const fs::path& gedcom) {
    dbkit::ScratchFolder folder("quorvine-bench-import");
    const auto target = (folder / "db").string();
    if (run({"import", gedcom.string(), target}) != 0) {
        state.SkipWithError("the import failed");
        return;
    }
    std::size_t heapPeak = 0;
    const LoopClock clock;
    for (auto _ : state) {
        const bench::HeapPeakWatch heap;
        if (run({"import", gedcom.string(), target, "--force"}) != 0) {
            state.SkipWithError("the import failed");
            return;
        }
        heapPeak = std::max(heapPeak, heap.peakAboveStart());
    }
    clock.report(state, gedcom);
    state.counters["import_heap_peak_MB"] = bench::megabytes(heapPeak);
}

void BM_ImportRoyal92(benchmark::State& state) {
    importEach(state, Royal92);
}
BENCHMARK(BM_ImportRoyal92)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportGenerated32000(benchmark::State& state) {
    importEach(state, largeGedcom());
}
BENCHMARK(BM_ImportGenerated32000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportFullMisc32767(benchmark::State& state) {
    importEach(state, fullGedcom());
}
BENCHMARK(BM_ImportFullMisc32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// The import without its files: reading, decoding and mapping the GEDCOM text alone.
void readGedcomEach(benchmark::State& state, const fs::path& path) {
    std::string error;
    const auto bytes = dbkit::readWholeFile(path, error);
    if (!bytes) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The heap the reading needs at its peak, beside the file's own size.
    std::size_t heapPeak = 0;
    const LoopClock clock;
    for (auto _ : state) {
        const bench::HeapPeakWatch heap;
        benchmark::DoNotOptimize(gedcom::readGedcom(*bytes));
        heapPeak = std::max(heapPeak, heap.peakAboveStart());
    }
    clock.report(state, path);
    state.counters["read_heap_peak_MB"] = bench::megabytes(heapPeak);
    state.counters["file_MB"] = bench::megabytes(bytes->size());
}

void BM_ReadGedcomRoyal92(benchmark::State& state) {
    readGedcomEach(state, Royal92);
}
BENCHMARK(BM_ReadGedcomRoyal92)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGedcomGenerated32000(benchmark::State& state) {
    readGedcomEach(state, largeGedcom());
}
BENCHMARK(BM_ReadGedcomGenerated32000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGedcomFullMisc32767(benchmark::State& state) {
    readGedcomEach(state, fullGedcom());
}
BENCHMARK(BM_ReadGedcomFullMisc32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// George V: 1,591 relatives in 244 lists.
void BM_WorkFileRoyal92(benchmark::State& state) {
    dbkit::ScratchFolder folder("quorvine-bench-work");
    const auto target = folder / "db";
    if (run({"import", Royal92.string(), target.string()}) != 0) {
        state.SkipWithError("the import failed");
        return;
    }
    const auto name = (target / "NAME.DAT").string();
    const auto work = (target / "GEORGE.WRK").string();
    const LoopClock clock;
    for (auto _ : state) {
        if (run({"work-file", name, "14", "-o", work, "--force"}) != 0) {
            state.SkipWithError("work-file failed");
            return;
        }
    }
    clock.report(state, name);
}
BENCHMARK(BM_WorkFileRoyal92)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lists alone, from the NAME file's parent links to the encoded file, without its write.
void BM_WorkListsRoyal92(benchmark::State& state) {
    dbkit::ScratchFolder folder("quorvine-bench-work");
    const auto target = folder / "db";
    if (run({"import", Royal92.string(), target.string()}) != 0) {
        state.SkipWithError("the import failed");
        return;
    }
    const auto name = target / "NAME.DAT";
    const LoopClock clock;
    for (auto _ : state) {
        std::string error;
        const auto lineage = dbkit::readLineage(name, error);
        benchmark::DoNotOptimize(dbkit::encodeWork(dbkit::buildWork(*lineage, 14).spec));
    }
    clock.report(state, name);
}
BENCHMARK(BM_WorkListsRoyal92)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
