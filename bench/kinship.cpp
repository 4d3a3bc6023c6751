// The report's per-line texts for a 32000-person database: the relative index built from the
// relationship work file, relationship words, names, long dates and ages.

#include "database/married_surname.hpp"
#include "fixtures/large_database.hpp"
#include "kinship/build_relative_index.hpp"
#include "kinship/long_date.hpp"
#include "kinship/name_display.hpp"
#include "kinship/relationship_word.hpp"
#include "kinship/years_between.hpp"
#include "platform/clock.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using bench::Companions;
using bench::OpenDatabase;

// Times the texts and lookups a report line is made of, separately from reading the records. Each
// benchmark opens the large database, gathers its inputs before the loop and then times one
// kinship call over all of them; building the relative index is itself the timed work in the first
// and only preparation in the second. Afterwards perItem multiplies the iterations by the inputs
// handled in a pass. Benchmarks that take an argument run once with 0 and once with 1 to compare
// two variants.
void perItem(benchmark::State& state, std::size_t items) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(items));
}

platform::FixedText workFileName() {
    const auto& large = bench::LargeDatabase::instance();
    return platform::FixedText::of(large.file(large.names().work).string());
}

// Every individual's record, read before the timing so that only the texts are measured.
std::vector<database::IndividualRecord> everyIndividual(OpenDatabase& open) {
    std::vector<database::IndividualRecord> records;
    for (std::int16_t id = 1; id <= open.count(); ++id) {
        // Appended in id order from 1, so the record at position i belongs to id i + 1. The
        // relationship and name benchmarks count on this when they turn a position back into an
        // id.
        records.push_back(database::readIndividual(open.db, id));
    }
    return records;
}

void BM_BuildRelativeIndex(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    if (!open.usable(state)) {
        return;
    }
    const auto name = workFileName();
    // Lives across the iterations, so from the second one on the build is given an index that has
    // already been filled.
    kinship::RelativeIndex index;
    for (auto _ : state) {
        if (!kinship::buildRelativeIndex(name, open.db, index)) {
            state.SkipWithError("the relationship work file did not open");
            return;
        }
        benchmark::DoNotOptimize(index);
    }
    // The items are the members of the work file, not the people in the database.
    perItem(state, static_cast<std::size_t>(bench::LargeDatabase::instance().workMembers()));
}
BENCHMARK(BM_BuildRelativeIndex)->Unit(benchmark::kMillisecond);

void BM_RelationshipWord(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    kinship::RelativeIndex index;
    if (!open.usable(state)) {
        return;
    }
    if (!kinship::buildRelativeIndex(workFileName(), open.db, index)) {
        state.SkipWithError("the relationship work file did not open");
        return;
    }
    const auto people = everyIndividual(open);
    const auto rule =
        state.range(0) == 0 ? kinship::CousinRule::Common : kinship::CousinRule::Civil;
    for (auto _ : state) {
        for (std::size_t i = 0; i < people.size(); ++i) {
            // Positions start at 0 and ids at 1, so people[0] is looked up as id 1.
            benchmark::DoNotOptimize(
                kinship::relationshipWord(index, static_cast<int>(i + 1), people[i].sex, rule));
        }
    }
    perItem(state, people.size());
}
BENCHMARK(BM_RelationshipWord)->ArgName("civil")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Surname first in capitals, as the listings show names, or given names first.
void BM_FormatName(benchmark::State& state) {
    OpenDatabase open(Companions::Misc);
    if (!open.usable(state)) {
        return;
    }
    // Married women under their husbands' surnames, as the husband-surname order shows them.
    const auto people = everyIndividual(open);
    std::vector<std::optional<platform::FixedText>> husbandSurnames;
    for (std::size_t i = 0; i < people.size(); ++i) {
        husbandSurnames.push_back(
            database::husbandsSurname(open.db, people[i], static_cast<std::int16_t>(i + 1)));
    }
    // Filled in a second loop, once husbandSurnames is complete: the parts are made from views
    // into it, and a later push_back could move the texts they refer to. Both people and
    // husbandSurnames must stay unchanged while names is in use.
    std::vector<kinship::NameParts> names;
    for (std::size_t i = 0; i < people.size(); ++i) {
        const auto& person = people[i];
        const auto& husbands = husbandSurnames[i];
        // With a husband's surname Ward and an own surname Lee the parts are Ward, true, Lee;
        // without one they are Lee, false, Lee. The given names come last either way.
        names.push_back({husbands ? husbands->view() : person.surname.view(), husbands.has_value(),
                         person.surname.view(), person.given.view()});
    }
    const kinship::NameStyle style =
        state.range(0) == 0 ? kinship::NameStyle{true, true} : kinship::NameStyle{false, false};
    for (auto _ : state) {
        for (const auto& name : names) {
            benchmark::DoNotOptimize(kinship::formatName(name, style));
        }
    }
    perItem(state, names.size());
}
BENCHMARK(BM_FormatName)->ArgName("givenFirst")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FormatLongDate(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    if (!open.usable(state)) {
        return;
    }
    // Two dates for each person, empty ones included, so 32000 people give 64000 items in a pass.
    std::vector<database::DateValue> dates;
    for (const auto& person : everyIndividual(open)) {
        dates.push_back(person.birthDate);
        dates.push_back(person.deathDate);
    }
    for (auto _ : state) {
        for (const auto date : dates) {
            benchmark::DoNotOptimize(kinship::formatLongDate(date));
        }
    }
    perItem(state, dates.size());
}
BENCHMARK(BM_FormatLongDate)->Unit(benchmark::kMillisecond);

// Ages: at death where a death is recorded, otherwise up to today, which reads the system
// clock at every call as a report does.
void BM_YearsBetween(benchmark::State& state) {
    OpenDatabase open(Companions::None);
    if (!open.usable(state)) {
        return;
    }
    const bool untilToday = state.range(0) != 0;
    std::vector<database::IndividualRecord> people;
    for (const auto& person : everyIndividual(open)) {
        // Keeps those whose missing death date matches the argument. With 0, a recorded death
        // gives false == false and is kept; with 1, an empty death date gives true == true and is
        // kept. Nobody falls into both runs, and birth dates are not checked, so empty ones are
        // passed on too.
        if (person.deathDate.isEmpty() == untilToday) {
            people.push_back(person);
        }
    }
    const platform::SystemClock clock;
    for (auto _ : state) {
        for (const auto& person : people) {
            benchmark::DoNotOptimize(
                kinship::yearsBetween(person.birthDate, person.deathDate, clock));
        }
    }
    // Counts only the people kept for this argument, so the item rate stays comparable between two
    // groups of different size.
    perItem(state, people.size());
}
BENCHMARK(BM_YearsBetween)->ArgName("untilToday")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
