// Replays the seed corpus and every past finding through the fuzz targets, so that a finding,
// once fixed, stays fixed in every build, clang or not.
#include "support/file_text.hpp"
#include "targets.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path FuzzFolder{QUORVINE_FUZZ_DIR};

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct Replayed {
    fs::path file;
    fuzzing::Outcome outcome;
};

// Runs every file of each target's folder under `kind`.
std::vector<Replayed> replayAll(const std::string& kind) {
    std::vector<Replayed> replayed;
    for (const auto& target : fuzzing::targets()) {
        for (const auto& file : entriesOf(FuzzFolder / kind / target.name)) {
            replayed.push_back({file, target.run(testing_support::fileBytes(file))});
        }
    }
    return replayed;
}

TEST(FuzzReplay, EveryTargetHasASeedCorpusAndEveryFolderNamesATarget) {
    for (const auto& target : fuzzing::targets()) {
        EXPECT_FALSE(entriesOf(FuzzFolder / "corpus" / target.name).empty()) << target.name;
    }
    // A finding kept anywhere else would never be replayed.
    for (const auto* kind : {"corpus", "crashes"}) {
        for (const auto& entry : entriesOf(FuzzFolder / kind)) {
            if (entry.filename() == "README.md") {
                continue;
            }
            EXPECT_TRUE(fs::is_directory(entry)) << entry;
            EXPECT_NE(fuzzing::findTarget(entry.filename().string()), nullptr) << entry;
            for (const auto& file : entriesOf(entry)) {
                EXPECT_TRUE(fs::is_regular_file(file)) << file;
            }
        }
    }
}

// A fixed finding may be refused or opened, but must not fail a check again.
TEST(FuzzReplay, EveryPastFindingStaysFixed) {
    const auto replayed = replayAll("crashes");
    if (replayed.empty()) {
        GTEST_SKIP() << "no past findings in fuzz/crashes yet";
    }
    for (const auto& [file, outcome] : replayed) {
        EXPECT_NE(outcome, fuzzing::Outcome::CheckFailed) << file;
    }
}

// The seeds are good files: each must open, or the fuzzer starts from the refusal paths alone.
TEST(FuzzReplay, EverySeedOpens) {
    const auto replayed = replayAll("corpus");
    EXPECT_FALSE(replayed.empty());
    for (const auto& [file, outcome] : replayed) {
        EXPECT_EQ(outcome, fuzzing::Outcome::Opened) << file;
    }
}

} // namespace
