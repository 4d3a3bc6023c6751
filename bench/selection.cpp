// Applying nine selection rules with every secondary option to a 32767-person database,
// beside a bare read of the three files the pass reads, sampled as often in the same run, and
// the heap the pass needs at its peak.

#include "database/address_file.hpp"
#include "database/address_record.hpp"
#include "database/misc_file.hpp"
#include "database/misc_layout.hpp"
#include "database/name_file.hpp"
#include "database/name_record.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/scratch_folder.hpp"
#include "dbkit/session_defaults.hpp"
#include "fixtures/heap_count.hpp"
#include "fixtures/written_family.hpp"
#include "platform/record_file.hpp"
#include "selection/rule_match.hpp"
#include "selection/rule_pass.hpp"
#include "selection_family.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::readFilesOnceMs;
using selection::SelectionRule;

// The family written once per program run.
const bench::WrittenFamily& selectionDatabase() {
    // Google Benchmark may call the benchmark function several times while it settles the number
    // of iterations; the static makes only the first call pay for growing and writing the family.
    static const bench::WrittenFamily written(
        "quorvine-bench-selection",
        bench::FamilyGrower(bench::SelectionFamily, bench::SelectionFamilyPeople).grow());
    return written;
}

// The batch control, counting how often the pass asks it.
class CountingControl final : public selection::PassControl {
  public:
    // Answering false lets the pass run on to its end, so every timed pass does the whole work;
    // the count goes on growing over all iterations of a run.
    bool stopAfter(int) override {
        ++asks;
        return false;
    }
    long asks = 0;
};

// The files the pass reads, opened as a caller of the engine opens them; false when one fails.
bool openPassFiles(const session::SessionBlock& block, database::Database& db) {
    const auto& names = block.fileNames;
    // The NAME file goes first because opening it fills the stamp in db that its companion files
    // are checked against; the chain stops at the first file that fails.
    return database::openNameFile(names[session::names::NameFile], db) &&
           database::openAddressFile(names[session::names::AddressFile], db) &&
           database::openMiscFile(names[session::names::MiscFile], db);
}

SelectionRule ruleWith(const std::function<void(SelectionRule&)>& edit) {
    SelectionRule rule;
    edit(rule);
    // The mask is taken after the edit and against an untouched rule; a field changed later would
    // leave it out of date.
    rule.fieldMask = selection::fieldMaskOf(rule, SelectionRule{});
    return rule;
}

selection::RuleSet nineRules() {
    using namespace selection::status;
    const SelectionRule rules[] = {
        ruleWith([](auto& r) { r.surname = "~SMITH"; }),
        ruleWith([](auto& r) { r.surname = "^^~THOM"; }),
        ruleWith([](auto& r) { r.surname = "^^~JOHN", r.given = "#^Mary"; }),
        ruleWith([](auto& r) {
            r.lowbirth = {1700, 0}, r.hibirth = {1705, 9999};
        }),
        ruleWith([](auto& r) {
            r.lowdeath = {1800, 601}, r.hideath = {1810, 831};
        }),
        ruleWith([](auto& r) { r.bplace = "^bridg"; }),
        ruleWith([](auto& r) { r.dplace = "=Halifax"; }),
        ruleWith([](auto& r) { r.statusCodes = MarriedCurrent | ChildrenYes; }),
        ruleWith([](auto& r) { r.statusCodes = ResidenceCurrent; }),
    };
    selection::RuleSet set;
    for (const auto& rule : rules) {
        // Rules are numbered from 1: the count is raised before it serves as the index, so the
        // first rule lands in set[1], the ninth in set[9], and ruleCount ends at 9.
        set[++set.ruleCount] = rule;
    }
    return set;
}

// What the pass holds in memory besides the table: the three files, read whole.
double filesMb(const bench::WrittenFamily& database) {
    std::uintmax_t bytes = 0;
    for (const auto* name :
         {&database.names().name, &database.names().misc, &database.names().address}) {
        // Joined to the folder because the benchmark has already gone back to its previous current
        // folder when it asks for these sizes.
        bytes += std::filesystem::file_size(database.folder() / *name);
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double peakMemoryMb() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, as the highest mark since the process began, so growing
    // the family can count in it too; pass_heap_peak_MB covers only opening, pass and closing.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ApplyNineRulesWithSecondaryOptions(benchmark::State& state) {
    const auto& database = selectionDatabase();
    if (!database.error().empty()) {
        state.SkipWithError(database.error().c_str());
        return;
    }
    const auto previousFolder = std::filesystem::current_path();
    // The names put into the session block below are relative to the database folder, so opening
    // the files depends on this change.
    std::filesystem::current_path(database.folder());

    auto block = dbkit::defaultSessionBlock();
    block.fileNames[session::names::NameFile] = database.names().name;
    block.fileNames[session::names::AddressFile] = database.names().address;
    block.fileNames[session::names::MiscFile] = database.names().misc;
    platform::FileHandles files;
    database::Database db(files);
    const auto rules = nineRules();
    selection::SelectionState selection;
    selection::SecondaryOptions options;
    for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
        options.bits |= selection::SecondaryOptions::bitOf(letter);
    }
    CountingControl control;

    std::vector<double> passMs;
    std::vector<double> openMs;
    std::vector<double> readMs;
    std::size_t heapPeakAboveStart = 0;
    long selected = 0;
    long secondary = 0;
    for (auto _ : state) {
        // The last pass left its result in the selection, so everyone is selected again before
        // each pass; this happens before the clock and the heap watch start and counts in neither.
        selection.recreate(bench::SelectionFamilyPeople);
        selection.selectAll();
        selection.selectionBase = selection::Base::FullFile;
        const bench::HeapPeakWatch heap;
        const auto start = Clock::now();
        if (!openPassFiles(block, db)) {
            state.SkipWithError("the files could not be opened");
            return;
        }
        openMs.push_back(millisecondsSince(start));
        auto pass = selection::applyRulePass(db, rules, std::move(selection), options, control);
        selection = std::move(pass.selection);
        // Closing counts in the time and makes the next iteration open the files afresh; pass_ms
        // therefore holds opening, rules and closing, and open_ms is a part of it.
        db.files.closeAll();
        const double ms = millisecondsSince(start);
        heapPeakAboveStart = std::max(heapPeakAboveStart, heap.peakAboveStart());
        state.SetIterationTime(ms / 1000.0);
        passMs.push_back(ms);
        // Read after the iteration's time is set, so it adds nothing to the reported time; one
        // read beside each pass lets a slow spell of the machine touch both medians.
        readMs.push_back(readFilesOnceMs(database));
        selected = selection.selectedCount;
        secondary = selection.secondaryCount;
    }
    std::filesystem::current_path(previousFolder);

    if (selection.selectionBase != selection::Base::FullFile || selected == 0) {
        state.SkipWithError("the rules selected nobody");
        return;
    }
    // A time of zero or less counts as a failed read; stopping here also keeps it out of the
    // division below.
    if (std::ranges::any_of(readMs, [](double ms) { return ms <= 0; })) {
        state.SkipWithError("the files could not be read");
        return;
    }
    state.counters["read_ms"] = median(readMs);
    state.counters["pass_ms"] = median(passMs);
    state.counters["open_ms"] = median(openMs);
    // Medians of 30 ms for the pass and 10 ms for the read give 3; a single slow sample barely
    // moves either.
    state.counters["ratio_to_read"] = median(passMs) / median(readMs);
    state.counters["pass_heap_peak_MB"] = static_cast<double>(heapPeakAboveStart) / 1048576.0;
    state.counters["selected"] = static_cast<double>(selected);
    state.counters["secondary"] = static_cast<double>(secondary);
    // The count covers the whole run and kAvgIterations divides it: 500 asks over 10 iterations
    // are shown as 50.
    state.counters["control_asks"] =
        benchmark::Counter(static_cast<double>(control.asks), benchmark::Counter::kAvgIterations);
    state.counters["peak_memory_mb"] = peakMemoryMb();
    state.counters["files_mb"] = filesMb(database);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            bench::SelectionFamilyPeople);
}
BENCHMARK(BM_ApplyNineRulesWithSecondaryOptions)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
