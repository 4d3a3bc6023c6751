// `quorvine-db select` with one rule over royal92 (3,010 people): as a whole process, as the
// command called in the program, and the rule pass alone, each beside one whole read of the
// three files the pass reads.

#include "database/address_file.hpp"
#include "database/address_record.hpp"
#include "database/misc_file.hpp"
#include "database/misc_layout.hpp"
#include "database/name_file.hpp"
#include "database/name_record.hpp"
#include "dbkit/scratch_folder.hpp"
#include "platform/record_file.hpp"
#include "quorvine-db/rule_words.hpp"
#include "quorvine-db/tool.hpp"
#include "selection/rule_pass.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#ifndef QUORVINE_DB_BINARY
#error "the benchmark needs QUORVINE_DB_BINARY"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* OneRule = "given=^^~VICTOR";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    return qdb::runTool(args, {out, err});
}

// royal92 imported once per program run.
const fs::path& royal92() {
    static dbkit::ScratchFolder folder("quorvine-bench-select");
    static const fs::path database = [] {
        const auto target = folder / "royal92";
        const auto gedcom = fs::path(QUORVINE_TEST_DATA) / "gedcom" / "royal92.ged";
        return run({"import", gedcom.string(), target.string()}) == 0 ? target : fs::path();
    }();
    return database;
}

// One whole read of the NAME, MISC and ADDRESS files through the record files the pass reads
// them with, every record once, none decoded; the fastest of twenty, in milliseconds.
double readFilesOnceMs(const fs::path& folder) {
    const struct {
        const char* name;
        int recordLength;
    } files[] = {
        {"NAME.DAT", database::name_layout::RecordLength},
        {"MISC.DAT", database::misc_layout::RecordLength},
        {"ADDRESS.DAT", database::address_layout::WideRecordLength},
    };
    double best = 1e9;
    std::vector<std::uint8_t> record;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        for (const auto& f : files) {
            platform::RecordFile file;
            if (!file.open(folder / f.name, f.recordLength)) {
                return 0;
            }
            for (long n = 1, last = file.recordCount(); n <= last; ++n) {
                file.read(n, record);
                benchmark::DoNotOptimize(record.data());
            }
        }
        best = std::min(best, millisecondsSince(start));
    }
    return best;
}

// The mean time of the loop over that read.
void reportRatio(benchmark::State& state, Clock::time_point loopStart, const fs::path& folder) {
    const double loopMs = millisecondsSince(loopStart);
    const double readMs = readFilesOnceMs(folder);
    state.counters["read_ms"] = readMs;
    state.counters["ratio_to_read"] =
        loopMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) /
        readMs;
}

// The tool started as its own program, its output thrown away; its exit status.
int spawnSelect(const fs::path& folder) {
    const std::string binary = QUORVINE_DB_BINARY;
    std::vector<std::string> words{binary, "select", folder.string(), "--rule", OneRule};
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `select` with the one rule over royal92 once a loop, by `runSelect` (0 when it went well).
void timeSelect(benchmark::State& state, int (*runSelect)(const fs::path&), const char* failure) {
    const auto& folder = royal92();
    if (folder.empty()) {
        state.SkipWithError("the import failed");
        return;
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        if (runSelect(folder) != 0) {
            state.SkipWithError(failure);
            return;
        }
    }
    reportRatio(state, start, folder);
}

// The command called in the program.
int callSelect(const fs::path& folder) {
    return run({"select", folder.string(), "--rule", OneRule});
}

void BM_SelectOneRuleRoyal92Process(benchmark::State& state) {
    timeSelect(state, spawnSelect, "quorvine-db select failed");
}
BENCHMARK(BM_SelectOneRuleRoyal92Process)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectOneRuleRoyal92Command(benchmark::State& state) {
    timeSelect(state, callSelect, "select failed");
}
BENCHMARK(BM_SelectOneRuleRoyal92Command)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pass alone on files already open, from the whole file as base A.
void BM_SelectOneRuleRoyal92Engine(benchmark::State& state) {
    const auto& folder = royal92();
    platform::FileHandles files;
    database::Database db(files);
    auto stored = [&](const char* name) {
        return platform::FixedText::of((folder / name).string());
    };
    if (folder.empty() || !database::openNameFile(stored("NAME.DAT"), db) ||
        !database::openAddressFile(stored("ADDRESS.DAT"), db) ||
        !database::openMiscFile(stored("MISC.DAT"), db)) {
        state.SkipWithError("royal92 could not be opened");
        return;
    }
    selection::RuleSet rules;
    rules[1] = qdb::parseRuleWords(OneRule).rule;
    rules.ruleCount = 1;
    selection::SelectionState base;
    base.recreate(db.individualCount);
    base.selectAll();
    base.selectionBase = selection::Base::FullFile;
    selection::BatchPassControl control;
    long selected = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto result = selection::applyRulePass(db, rules, base, {}, control);
        selected = result.selection.selectedCount;
        benchmark::DoNotOptimize(selected);
    }
    reportRatio(state, start, folder);
    state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_SelectOneRuleRoyal92Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
