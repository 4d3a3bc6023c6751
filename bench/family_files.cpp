// Reading the family files the way a report or a selection walks them: every individual of a
// 32000-person database, with its children, marriages, residence and comments.

#include "database/married_surname.hpp"
#include "fixtures/large_database.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using bench::Companions;
using bench::OpenDatabase;

// Times walks over the records of one large database, with a full pass over its people in each
// iteration. The first benchmark opens the database inside the timed loop; the others open it
// beforehand through OpenDatabase, with the companion files their walk needs, and return early
// when it is not usable. Results are either handed to DoNotOptimize or counted, so the reads
// cannot be dropped as unused. After the loop everyIndividual turns iterations and people into an
// item rate, and perPass shows how much a counting walk found.
void everyIndividual(benchmark::State& state, std::int16_t count) {
    // The product is formed in 64 bits: 32000 people over 100000 iterations make 3.2 billion, past
    // a 32-bit int.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

// How often a walk found something, per pass over the file.
void perPass(benchmark::State& state, const char* name, double total) {
    // The total runs over all iterations and the counter divides it by their number, so 150000
    // finds in 5 iterations show as 30000.
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void BM_OpenNameFileAndReadEveryIndividual(benchmark::State& state) {
    // The files are written at the first use, which must not be timed.
    if (const auto& error = bench::LargeDatabase::instance().error(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Kept outside the loop because each iteration's database is gone by the time the item count
    // is reported.
    std::int16_t count = 0;
    for (auto _ : state) {
        // New handles and a new database each time, so every iteration pays for a complete
        // opening. The database is built on the handles and so comes after them, which also means
        // it is destroyed before them.
        platform::FileHandles files;
        database::Database db(files);
        const auto error = bench::openLargeDatabase(db, Companions::None);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        count = db.individualCount;
        // Ids start at 1 and are held in 16 bits. The count has to stay below 32767, or id could
        // not step past it to end the loop; 32000 people leave room.
        for (std::int16_t id = 1; id <= count; ++id) {
            benchmark::DoNotOptimize(database::readIndividual(db, id));
        }
    }
    everyIndividual(state, count);
}
BENCHMARK(BM_OpenNameFileAndReadEveryIndividual)->Unit(benchmark::kMillisecond);

// Makes the same pass as the benchmark before it, but with the opening left out of the timing, so
// the two figures set side by side show what the opening costs.
void BM_ReadIndividual(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    if (!open.usable(state)) {
        return;
    }
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            benchmark::DoNotOptimize(database::readIndividual(open.db, id));
        }
    }
    everyIndividual(state, open.count());
}
BENCHMARK(BM_ReadIndividual)->Unit(benchmark::kMillisecond);

// An "INDEXed List" visits the NAME file in name order, one index entry per individual.
void BM_ReadInIndexOrder(benchmark::State& state) {
    OpenDatabase open(Companions::Index);
    if (!open.usable(state)) {
        return;
    }
    // The walk is bounded by the index's own entry count, not by the number of individuals, and
    // the same count is reported as items, so it must fit the 16-bit parameter of everyIndividual.
    const auto entries = open.db.index.entryCount;
    for (auto _ : state) {
        for (long i = 1; i <= entries; ++i) {
            // Each step costs an index lookup and then a record read, at an id that follows the
            // names rather than the file.
            benchmark::DoNotOptimize(
                database::readIndividual(open.db, database::indexEntry(open.db, i)));
        }
    }
    everyIndividual(state, entries);
}
BENCHMARK(BM_ReadInIndexOrder)->Unit(benchmark::kMillisecond);

void BM_ForEachChild(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    if (!open.usable(state)) {
        return;
    }
    // Never reset between iterations, because perPass expects the total of the whole run.
    long children = 0;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            database::forEachChild(open.db, id, [&](std::int16_t, const auto&) { ++children; });
        }
    }
    everyIndividual(state, open.count());
    perPass(state, "children", static_cast<double>(children));
}
BENCHMARK(BM_ForEachChild)->Unit(benchmark::kMillisecond);

void BM_ForEachMarriage(benchmark::State& state) {
    OpenDatabase open(Companions::Misc);
    if (!open.usable(state)) {
        return;
    }
    long marriages = 0;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            database::forEachMarriage(
                open.db, id, [&](std::int16_t, const auto&, std::int16_t) { ++marriages; });
        }
    }
    everyIndividual(state, open.count());
    perPass(state, "marriages", static_cast<double>(marriages));
}
BENCHMARK(BM_ForEachMarriage)->Unit(benchmark::kMillisecond);

// The residence the address line shows: the own address against the latest marriage's.
void BM_FindLatestResidence(benchmark::State& state) {
    OpenDatabase open(Companions::MiscAndAddress);
    if (!open.usable(state)) {
        return;
    }
    long found = 0;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            const auto person = database::readIndividual(open.db, id);
            // The comparison adds 1 or 0, so a result of zero or less counts as no residence. The
            // record read just before is part of the timed work.
            found += database::findLatestResidence(open.db, person, person.marriageRec) > 0;
        }
    }
    everyIndividual(state, open.count());
    perPass(state, "residences", static_cast<double>(found));
}
BENCHMARK(BM_FindLatestResidence)->Unit(benchmark::kMillisecond);

void BM_CommentChains(benchmark::State& state) {
    OpenDatabase open(Companions::Misc);
    if (!open.usable(state)) {
        return;
    }
    long pieces = 0;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            // The chain starts at a number held in the person's record, so every person costs a
            // record read even when there is no comment to follow.
            const auto first = database::readIndividual(open.db, id).commentRec;
            database::forEachCommentPiece(open.db, first, [&](const platform::FixedText& text) {
                benchmark::DoNotOptimize(text);
                // Counts pieces, not people: a comment in two pieces adds 2.
                ++pieces;
            });
        }
    }
    everyIndividual(state, open.count());
    perPass(state, "pieces", static_cast<double>(pieces));
}
BENCHMARK(BM_CommentChains)->Unit(benchmark::kMillisecond);

// The surname a married woman is shown under: her latest marriage and her husband's record.
void BM_HusbandsSurname(benchmark::State& state) {
    OpenDatabase open(Companions::Misc);
    if (!open.usable(state)) {
        return;
    }
    long substituted = 0;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            const auto person = database::readIndividual(open.db, id);
            // Asked for everybody, whatever their sex; only those who get a surname back add 1.
            substituted += database::husbandsSurname(open.db, person, id).has_value();
        }
    }
    everyIndividual(state, open.count());
    perPass(state, "substituted", static_cast<double>(substituted));
}
BENCHMARK(BM_HusbandsSurname)->Unit(benchmark::kMillisecond);

// All of the above for each individual in one pass, as a report line with its comment
// block, address line and spouse lines needs them.
void BM_ReportWalk(benchmark::State& state) {
    OpenDatabase open(Companions::MiscAndAddress);
    if (!open.usable(state)) {
        return;
    }
    auto& db = open.db;
    for (auto _ : state) {
        for (std::int16_t id = 1; id <= open.count(); ++id) {
            const auto person = database::readIndividual(db, id);
            // Starts at zero for each person, and the finished count goes to DoNotOptimize so that
            // the child walk has a visible result.
            int children = 0;
            database::forEachChild(db, id, [&](std::int16_t, const auto&) { ++children; });
            benchmark::DoNotOptimize(children);
            database::forEachCommentPiece(db, person.commentRec,
                                          [](const auto& text) { benchmark::DoNotOptimize(text); });
            benchmark::DoNotOptimize(database::findLatestResidence(db, person, person.marriageRec));
            database::forEachMarriage(db, id, [&](std::int16_t, const auto&, std::int16_t spouse) {
                // Reads the spouse's record on top of the marriage, so a person with two marriages
                // costs two further record reads here.
                benchmark::DoNotOptimize(database::readIndividual(db, spouse));
            });
        }
    }
    everyIndividual(state, open.count());
}
BENCHMARK(BM_ReportWalk)->Unit(benchmark::kMillisecond);

} // namespace
