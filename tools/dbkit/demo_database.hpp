#pragma once

#include "dbkit/family.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/work_writer.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dbkit {

// The demo family: several surname lines over eight generations from the 1760s to today,
// with the cases a user of the program meets in real data.
struct DemoDatabase {
    Family family;
    IndexSpec index;             // by surname, then given names
    WorkSpec work;               // the relatives of one root
    std::vector<int> generation; // [id - 1]: 1 for the founders, 2 for their children, ...
    std::int16_t thriceMarriedId = 0;
    std::vector<std::int16_t> keepsOwnSurname; // married women never shown as their husbands'
};

// Always the same database: the generator draws from a fixed seed, never from the clock.
DemoDatabase buildDemoDatabase();

// The names of the files writeDemoDatabase writes, SESSION.BLK last.
std::vector<std::string> demoFileNames();
// Saves the demo's NAME, ADDRESS, MISC, INDEX and relationship work files, the printer setup
// table and SESSION.BLK naming them all into `folder`, which is made if missing, replacing
// files of those names. `error` says which file failed and the system's reason.
bool writeDemoDatabase(const std::filesystem::path& folder, std::string& error);

} // namespace dbkit
