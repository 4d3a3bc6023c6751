// The whole report run (F5) on the selection benchmark's 32767 people: everyone selected, every
// column, a spouse line for every marriage with its comments, places, residences and
// relationships, written to the REPORT file. Beside it, sampled as often in the same run, the
// floors a disk sets: a bare read of the NAME, MISC and ADDRESS files, and the same number of
// bytes written through the same safe save; and the heap the run needs at its peak.

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/scratch_folder.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/work_writer.hpp"
#include "fixtures/heap_count.hpp"
#include "fixtures/large_family.hpp"
#include "fixtures/written_family.hpp"
#include "kinship/build_relative_index.hpp"
#include "options/option_layout.hpp"
#include "options/option_string.hpp"
#include "platform/clock.hpp"
#include "report/output_channel.hpp"
#include "report/paged_text_sink.hpp"
#include "report/report_engine.hpp"
#include "selection/selection_state.hpp"
#include "selection_family.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::Clock;
using bench::median;
using bench::millisecondsSince;

// A work file numbers its records in 16 bits too, its list and block headers among them: the
// last people are left out of it so that it can hold the rest.
constexpr int WorkFileRoom = 1000;

// The selection benchmark's family with comments of their own on one person in twenty and on
// one marriage in forty, and occupations on one in twelve.
dbkit::Family reportFamily() {
    using namespace bench::family_words;
    auto family = bench::FamilyGrower(bench::SelectionFamily, bench::SelectionFamilyPeople).grow();
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        auto& person = family.people[i];
        if (i % 20 == 0) {
            const auto first = 2 * (i / 20 % 3);
            person.comments = {std::string(CommentPieces[first]),
                               std::string(CommentPieces[first + 1])};
        }
        if (i % 12 == 0) {
            person.occupation = Occupations[i / 12 % std::size(Occupations)];
        }
    }
    for (std::size_t i = 0; i < family.marriages.size(); i += 40) {
        family.marriages[i].comments = {std::string(CommentPieces[i / 40 % 6])};
    }
    return family;
}

constexpr auto ReportPeople = static_cast<std::int16_t>(bench::SelectionFamilyPeople);

// The family written once per program run, with a relationship work file over all but the last
// thousand of them.
const bench::WrittenFamily& reportDatabase() {
    static const bench::WrittenFamily written(
        "quorvine-bench-report", reportFamily(),
        bench::relationshipLists(ReportPeople - WorkFileRoom, ReportPeople / 2));
    return written;
}

// The finished REPORT file's bytes, to be written again as the write floor.
std::vector<std::uint8_t> reportBytes() {
    std::ifstream in("REPORT.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pieces a report is written in.
constexpr std::size_t ReportPiece = 64 * 1024;

// Everything on: every column (the phone and address then go to a line of their own), every
// marriage with its comments, places, residences and relationships, on a 255-character page.
void everythingOn(platform::FixedText& optionString) {
    for (const auto* name : {"PRID", "PPID", "PSND", "PREL", "PSEX", "PAGE", "PBDT", "PMDT", "PDDT",
                             "PNCH", "POCC", "PPLN", "PRES"}) {
        options::setOptionValue(optionString, *options::optionNamed(name), 'Y');
    }
    options::setOptionValue(optionString, *options::optionNamed("PCOM"), 'A');
    options::setOptionValue(optionString, *options::optionNamed("PSPN"), 'A');
    options::setOptionValue(optionString, *options::optionNamed("PW"), 255);
}

void BM_ReportToFile(benchmark::State& state) {
    const auto& large = reportDatabase();
    if (!large.error().empty()) {
        state.SkipWithError(large.error().c_str());
        return;
    }
    // The program finds its files by name in the working folder, the REPORT file too.
    std::filesystem::current_path(large.folder());

    auto block = dbkit::defaultSessionBlock();
    const auto& names = large.names();
    block.fileNames[session::names::NameFile] = names.name;
    block.fileNames[session::names::AddressFile] = names.address;
    block.fileNames[session::names::MiscFile] = names.misc;
    block.fileNames[session::names::RelationshipWorkFile] = names.work;
    auto& optionString = block.programSettings[session::ReportOptionsEntry];
    optionString = options::defaultOptionString(80);
    everythingOn(optionString);

    platform::FileHandles files;
    database::Database db(files);
    selection::SelectionState selection;
    selection.recreate(ReportPeople);
    selection.selectAll();
    const platform::SystemClock clock;
    const auto devices = platform::systemDeviceEnvironment();

    std::vector<double> runMs;
    std::vector<double> readMs;
    std::vector<double> writeMs;
    std::vector<std::uint8_t> written;
    std::size_t heapPeakAboveStart = 0;
    for (auto _ : state) {
        const bench::HeapPeakWatch heap;
        const auto start = Clock::now();
        // What the F5 run does around its walk: the opens, the relative index, the REPORT file
        // opened, in ID order from the beginning with the title as it is.
        const auto& stored = block.fileNames;
        report::ReportRequest request;
        request.title = "Search/Select Listing";
        request.today = "22 Dec 2026";
        request.printer = {80, 66, 0};
        report::OutputChannel channel;
        report::prepareChannel(channel, report::ReportDestination::File, "REPORT.TXT", 80, block);
        const bool opened =
            database::openNameFile(stored[session::names::NameFile], db) &&
            kinship::buildRelativeIndex(stored[session::names::RelationshipWorkFile], db,
                                        request.relatives) &&
            report::openChannel(channel, devices, block, nullptr) &&
            database::openMiscFile(stored[session::names::MiscFile], db) &&
            database::openAddressFile(stored[session::names::AddressFile], db);
        if (!opened) {
            state.SkipWithError("the files could not be opened");
            return;
        }
        request.options = report::reportOptionsFor(optionString, request.order, db);
        report::BatchReportControl control;
        report::PagedTextSink sink(channel, report::printerControl(block, 4));
        const auto result = report::produceReport(db, selection, request, clock, control, sink);
        db.files.closeAll();
        const double ms = millisecondsSince(start);
        heapPeakAboveStart = std::max(heapPeakAboveStart, heap.peakAboveStart());
        state.SetIterationTime(ms / 1000.0);
        if (!result.finished() || control.failed()) {
            state.SkipWithError("the report did not finish");
            return;
        }
        if (written.empty()) {
            written = reportBytes();
        }
        runMs.push_back(ms);
        readMs.push_back(bench::readFilesOnceMs(large));
        writeMs.push_back(bench::safeSaveFloorMs("REPORT.TXT", written, ReportPiece));
    }
    const auto failed = [](double ms) { return ms <= 0; };
    if (std::ranges::any_of(readMs, failed) || std::ranges::any_of(writeMs, failed)) {
        state.SkipWithError("the files could not be read or the report written again");
        return;
    }
    const double run = median(runMs);
    const double read = median(readMs);
    const double write = median(writeMs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["run_ms"] = run;
    state.counters["read_ms"] = read;
    state.counters["ratio_to_read"] = run / read;
    state.counters["write_floor_ms"] = write;
    state.counters["ratio_to_floor"] = run / (read + write);
    state.counters["ratio_without_write"] = (run - write) / read;
    state.counters["report_heap_peak_MB"] = static_cast<double>(heapPeakAboveStart) / 1048576.0;
    state.counters["process_max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["report_MB"] = static_cast<double>(written.size()) / 1048576.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            selection.individualCount);
}
BENCHMARK(BM_ReportToFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
