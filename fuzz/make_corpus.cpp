// Writes the seed corpus, one folder per fuzz target, from the demo database and the test
// families: small inputs that open and reach the reading behind every check.
#include "dbkit/database_writer.hpp"
#include "dbkit/demo_database.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/select_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "dbkit/work_writer.hpp"
#include "kinship/kin_family.hpp"
#include "memory_database.hpp"
#include "options/option_file.hpp"
#include "options/option_string.hpp"
#include "session/session_block_file.hpp"
#include "startup/printer_setup_record.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// `count` of the demo's people from `first` on, numbered from 1, with the links that leave
// them dropped.
dbkit::Family somePeople(const dbkit::Family& all, std::size_t first, std::size_t count) {
    // IDs count from 1, so `first` must be at least 1. Capping it at one past the last person
    // makes a start beyond the end give an empty range instead of an iterator outside the vector.
    const auto from = static_cast<long>(std::min(first, all.people.size() + 1));
    const auto to = std::min<long>(from + static_cast<long>(count) - 1, long(all.people.size()));
    // With first 21 and count 20, IDs 21 to 40 become 1 to 20, and 41 becomes 0. An ID of 0, no
    // link, lies below the range and stays 0.
    const auto renumbered = [&](std::int16_t id) {
        return static_cast<std::int16_t>(id >= from && id <= to ? id - from + 1 : 0);
    };
    dbkit::Family family;
    family.people.assign(all.people.begin() + (from - 1), all.people.begin() + to);
    for (auto& person : family.people) {
        person.fatherId = renumbered(person.fatherId);
        person.motherId = renumbered(person.motherId);
    }
    // Each marriage is copied before its partners are renumbered, so the demo's own stays as it
    // was. It is kept only when both partners are in the range; one with a single partner left is
    // dropped whole.
    for (auto marriage : all.marriages) {
        marriage.partner1Id = renumbered(marriage.partner1Id);
        marriage.partner2Id = renumbered(marriage.partner2Id);
        if (marriage.partner1Id != 0 && marriage.partner2Id != 0) {
            family.marriages.push_back(marriage);
        }
    }
    return family;
}

// The index's order kept for the people somePeople keeps.
dbkit::IndexSpec someEntries(dbkit::IndexSpec index, std::size_t first, std::size_t count) {
    // The renumbering must match that of somePeople, or the entries would name the wrong people:
    // with first 21, entry 25 becomes 5. The spec comes in by value, so its other fields pass
    // through unchanged.
    std::vector<std::int16_t> kept;
    for (const auto id : index.entries) {
        if (id >= long(first) && id < long(first + count)) {
            kept.push_back(static_cast<std::int16_t>(id - long(first) + 1));
        }
    }
    index.entries = kept;
    return index;
}

// The test family with the items the demo gives only some people: comments, places, an
// occupation and residences.
dbkit::Family richTestFamily() {
    auto family = kin_family::family();
    // IDs count from 1 and the vector from 0, hence the subtraction.
    auto& adam = family.people[kin_family::id::Adam - 1];
    adam.birth = {1820, 0x0503};
    adam.death = {1890, 0x0B1C};
    adam.birthPlace = "Hollow Creek";
    adam.occupation = "Miller";
    adam.comments = dbkit::commentPieces(
        "Came over in 1848 with two brothers; the mill stood until the flood of 1871.");
    dbkit::Address home;
    home.from = {1850, 0x0101};
    home.street1 = "Mill Lane 2";
    home.city = "Hollow Creek";
    home.phone = "555-0100";
    adam.address = home;
    auto& marriage = family.marriages.front();
    marriage.date = {1845, 0x0612};
    marriage.place = "Old Parish";
    marriage.comments = {"Banns read three Sundays."};
    marriage.address = home;
    return family;
}

// A companion file's input: the NAME file's length in quarter records, the NAME file, then the
// companion file.
std::optional<Bytes> companionInput(const Bytes& name, const Bytes& companion) {
    constexpr auto step = fuzzing::CompanionInput::NameBytesPerStep;
    // The length must fit one byte as a count of steps: at 25 bytes a step, 500 bytes are stored
    // as 20, and 6375 is the longest NAME file possible. A remainder would make
    // CompanionInput::split cut the two files at the wrong place, so such a file is turned down.
    if (name.size() % step != 0 || name.size() / step > 255) {
        return std::nullopt;
    }
    // The braces make a vector holding this one byte; parentheses would take the value as a
    // length.
    Bytes input{static_cast<std::uint8_t>(name.size() / step)};
    input.insert(input.end(), name.begin(), name.end());
    input.insert(input.end(), companion.begin(), companion.end());
    return input;
}

// The table as the suite writes it: two records the program does not read, then the entries.
Bytes setupTable(const std::vector<std::optional<dbkit::SetupEntry>>& entries) {
    Bytes table(2 * startup::setup_record::Length, 0);
    // An entry without a value is still encoded rather than skipped, because an entry's place in
    // the table is its SETUP #.
    for (const auto& entry : entries) {
        const auto record = dbkit::setupRecord(entry);
        table.insert(table.end(), record.begin(), record.end());
    }
    return table;
}

// Writes each input to FOLDER/target/name. A failure is reported and remembered in ok_, but does
// not stop the inputs that follow; main turns it into the exit code.
class CorpusWriter {
  public:
    explicit CorpusWriter(fs::path folder) : folder_(std::move(folder)) {}

    void add(const std::string& target, const std::string& name,
             const std::optional<Bytes>& bytes) {
        // Callers pass no value when an input could not be built, so that all failures are
        // reported and counted here.
        if (!bytes) {
            std::fprintf(stderr, "%s/%s does not fit an input\n", target.c_str(), name.c_str());
            ok_ = false;
            return;
        }
        // The error code is not looked at: without the folder the stream fails to open, and the
        // check after the flush catches that.
        std::error_code ec;
        fs::create_directories(folder_ / target, ec);
        std::ofstream out(folder_ / target / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
        // Flushing here brings out a write error while it can still be reported; the destructor
        // would swallow it.
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }

  private:
    fs::path folder_;
    bool ok_ = true;
};

// One database's inputs for the NAME file and each companion it has.
void addDatabase(CorpusWriter& corpus, const std::string& name, const dbkit::Family& family,
                 const std::optional<dbkit::IndexSpec>& index,
                 const std::optional<dbkit::WorkSpec>& work) {
    // The family is encoded twice, since the address reader has two layouts to cover. If either
    // encoding fails, one failure is recorded under name_file and none of this database's inputs
    // are written.
    const auto wide = dbkit::encodeDatabase(family);
    dbkit::WriteOptions shortLayout;
    shortLayout.addressLayout = database::AddressLayout::Short;
    const auto narrow = dbkit::encodeDatabase(family, shortLayout);
    if (!wide.image || !narrow.image) {
        corpus.add("name_file", name, std::nullopt);
        return;
    }
    // This one NAME file goes before every companion, the short address file included. The stamps
    // need no matching here, as openWithCompanion lays the NAME file's stamp over the companion's.
    const auto& nameFile = wide.image->name.bytes();
    corpus.add("name_file", name, nameFile);
    corpus.add("address_file", name + "-wide",
               companionInput(nameFile, wide.image->address.bytes()));
    corpus.add("address_file", name + "-short",
               companionInput(nameFile, narrow.image->address.bytes()));
    corpus.add("misc_file", name, companionInput(nameFile, wide.image->misc.bytes()));
    // A database given without an index or a work spec simply has no such input, which is no
    // failure. A work spec that is given but cannot be encoded is one, and goes to add as no
    // value.
    if (index) {
        corpus.add("index_file", name,
                   companionInput(nameFile, dbkit::encodeIndex(*index).bytes()));
    }
    if (work) {
        const auto encoded = dbkit::encodeWork(*work);
        corpus.add("relationship_work_file", name,
                   encoded.image ? companionInput(nameFile, encoded.image->file.bytes())
                                 : std::nullopt);
    }
}

void addSessionBlocks(CorpusWriter& corpus) {
    // The one block is changed step by step, so the last input carries the report options as well
    // as the zero tone frequency.
    auto block = dbkit::defaultSessionBlock();
    corpus.add("session_block", "default", session::encodeSessionBlock(block));
    block.programSettings[session::ReportOptionsEntry] = options::defaultOptionString(132);
    corpus.add("session_block", "report-options", session::encodeSessionBlock(block));
    block.toneFrequency = 0;
    corpus.add("session_block", "no-session", session::encodeSessionBlock(block));
}

void addSetupTables(CorpusWriter& corpus) {
    corpus.add("printer_setup_table", "standard", setupTable(dbkit::standardSetupEntries()));
    // Every slot filled to its end, so no end marker cuts a sequence.
    const std::string tenBytes = "\x1B@\x1Bx1\x1BP\x12\x0F";
    // The middle entry is left without a value, so the table has a gap between two entries that
    // are set.
    std::vector<std::optional<dbkit::SetupEntry>> full(3);
    // The last sequence is split into two literals because E is a hex digit and would otherwise be
    // read as part of the \x1B escape.
    full[0] = dbkit::SetupEntry{7,
                                132,
                                88,
                                {tenBytes, "\x1BM12345", "\r\n", "\f",
                                 "\x1B"
                                 "E1234"}};
    full[2] = dbkit::SetupEntry{255, 0, 255, {"", "", "", "", ""}};
    corpus.add("printer_setup_table", "full-slots", setupTable(full));
}

// The whole program's inputs: a byte naming the file, then the file (see program_targets.cpp).
Bytes programInput(std::uint8_t file, const Bytes& content) {
    Bytes input{file};
    input.insert(input.end(), content.begin(), content.end());
    return input;
}

void addProgramInputs(CorpusWriter& corpus, const dbkit::DemoDatabase& demo) {
    // These numbers are positions in InputFiles in program_targets.cpp, which picks the file by
    // the first byte; a change of order there must be made here too.
    constexpr std::uint8_t OptionFile = 0;
    constexpr std::uint8_t SelectFile = 1;
    constexpr std::uint8_t WorkFile = 2;
    corpus.add(
        "whole_program", "option-file",
        programInput(OptionFile, options::optionFileImage(options::defaultOptionString(80))));
    // Every third of the demo's people selected, by a rule the set keeps.
    dbkit::SelectSpec set;
    set.marks.assign(demo.family.people.size(), 0);
    // Positions 0, 3, 6 and so on are marked, which are IDs 1, 4 and 7. The count is raised with
    // each mark so that the two agree: ten people would give four.
    for (std::size_t i = 0; i < set.marks.size(); i += 3) {
        set.marks[i] = 1;
        ++set.selectedCount;
    }
    // Marks stand in ID order from 1, so their number is also the last person's ID.
    set.highMarkedId = static_cast<std::int16_t>(set.marks.size());
    selection::SelectionRule rule;
    // The new text takes the field's own width, so the rule keeps the width it was made with.
    rule.surname = platform::FixedText(rule.surname.width(), "SMITH");
    set.rules.push_back(rule);
    corpus.add("whole_program", "select-file",
               programInput(SelectFile, dbkit::encodeSelectFile(set).bytes()));
    const auto work = dbkit::encodeWork(demo.work);
    corpus.add("whole_program", "work-file",
               work.image ? std::optional(programInput(WorkFile, work.image->file.bytes()))
                          : std::nullopt);
}

} // namespace

// Exits with 2 for a wrong call, 1 when any input could not be built or written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n"
                             "Writes the seed corpus, a folder for each fuzz target.\n");
        return 2;
    }
    CorpusWriter corpus{fs::path(argv[1])};
    const auto demo = dbkit::buildDemoDatabase();
    // The founders, and the latest generations, who have addresses; few enough people to keep
    // every input small, which keeps the fuzzing fast.
    constexpr std::size_t People = 20;
    // With 100 people this is 81, so IDs 81 to 100 are taken. The demo must have at least People
    // people, as the subtraction is unsigned.
    const std::size_t latest = demo.family.people.size() - People + 1;
    // The same range goes to somePeople and someEntries, which keeps index and people in step.
    // Neither part has a work spec, so the relationship work file's seed comes from the test
    // family alone.
    for (const auto& [name, first] :
         {std::pair{"demo-first-20", std::size_t{1}}, std::pair{"demo-latest-20", latest}}) {
        addDatabase(corpus, name, somePeople(demo.family, first, People),
                    someEntries(demo.index, first, People), std::nullopt);
    }
    const auto family = richTestFamily();
    // The demo's index lends its other fields; only the entries are replaced, as they name the
    // demo's people.
    auto index = demo.index;
    index.entries.clear();
    // The IDs run downwards, 3, 2, 1 for three people, so that index order differs from ID order.
    for (auto id = static_cast<std::int16_t>(family.people.size()); id >= 1; --id) {
        index.entries.push_back(id);
    }
    addDatabase(corpus, "test-family", family, index, kin_family::workFile());
    addSessionBlocks(corpus);
    addSetupTables(corpus);
    addProgramInputs(corpus, demo);
    return corpus.ok() ? 0 : 1;
}
