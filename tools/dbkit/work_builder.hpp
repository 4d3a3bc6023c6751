#pragma once

#include "database/file_stamp.hpp"
#include "dbkit/family.hpp"
#include "dbkit/work_writer.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dbkit {

// Each individual's father and mother by ID ([0] unused); 0 where none is recorded.
struct Lineage {
    std::vector<std::int16_t> father{0};
    std::vector<std::int16_t> mother{0};
    database::FileStamp stamp = DefaultStamp;

    std::int16_t count() const { return static_cast<std::int16_t>(father.size() - 1); }
};

Lineage lineageOf(const Family& family, const database::FileStamp& stamp = DefaultStamp);
// The parent links and stamp of a NAME file; nullopt, with the reason, when it cannot be read
// or is no NAME file.
std::optional<Lineage> readLineage(const std::filesystem::path& nameFile, std::string& error);

// The lists of a relationship work file for `root`. When every ancestor's list fits the file's
// 16-bit record numbers and the relative index's generations, `stoppedBefore` is 0; otherwise it
// is the first ancestor generation (-1 parents, -2 grandparents, ...) left out, and `shortfall`
// says why. Likewise `stoppedBelow` is the first generation below the root's (256) whose
// descendants are left out, with `shortfallBelow`, or 0.
struct BuiltWork {
    WorkSpec spec;
    int stoppedBefore = 0;
    std::string shortfall;
    int stoppedBelow = 0;
    std::string shortfallBelow;
    // How many different individuals the lists hold, the root included. An ancestor who is
    // also a descendant of a nearer one (an uncle who married his niece) is in two lists.
    long individuals = 0;
};

// What the file leaves out, one sentence each without its subject ("stops before generation
// -128: ..."), none when it holds everyone.
std::vector<std::string> shortfallLines(const BuiltWork& built);

// List 0 holds the root and the root's descendants generation by generation; then, nearest
// generation first, one list per couple of parents (or single parent) of the individuals of the
// generation below, with the ancestors in block 0 and their descendants below. The couples of
// one generation go down side by side, so a relative is listed where the fewest steps from a
// couple of the nearest generation reach him. Everyone is listed once: where the relative
// index would keep the first place found, later lists leave that individual out, and an
// ancestor reached again by another line is not listed twice.
BuiltWork buildWork(const Lineage& lineage, std::int16_t root);

} // namespace dbkit
