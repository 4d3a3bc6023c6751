// `demo --force` killed at any moment leaves the folder's database the earlier one or the new
// demo, never the files of one beside the files of the other.
#include "dbkit/demo_database.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"
#include "tool_fixture.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tool_tests::runTool;

constexpr const char* Earlier = "a file of another database";

using testing_support::fileText;

// How many of the demo's files hold the earlier bytes; every one or none is whole.
std::size_t earlierFiles(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& name : dbkit::demoFileNames()) {
        count += fileText(folder / name) == Earlier ? 1 : 0;
    }
    return count;
}

void writeEarlierDatabase(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& name : dbkit::demoFileNames()) {
        std::ofstream(folder / name, std::ios::binary) << Earlier;
    }
    std::ofstream(folder / "NOTES.TXT", std::ios::binary) << Earlier;
}

TEST(DemoKill, ADemoKilledWhileReplacingADatabaseLeavesTheOldOneOrTheNewWhole) {
    testing_support::TempDir dir;
    const auto folder = dir / "db";
    const auto names = dbkit::demoFileNames();
    writeEarlierDatabase(folder);
    // The fastest of a few runs: on a busy machine one slow run would put every kill after the end.
    auto took = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        writeEarlierDatabase(folder);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runTool({"demo", "--force", folder.string()}).status, 0);
        took = std::min(took, std::chrono::steady_clock::now() - start);
        ASSERT_EQ(earlierFiles(folder), 0u);
        EXPECT_EQ(fileText(folder / "NOTES.TXT"), Earlier);
    }

    constexpr int Kills = 20;
    int cutShort = 0;
    for (int i = 0; i < Kills; ++i) {
        writeEarlierDatabase(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(runTool({"demo", "--force", folder.string()}).status);
        }
        std::this_thread::sleep_for(took * i / Kills);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        cutShort += WIFSIGNALED(status) ? 1 : 0;
        const auto left = earlierFiles(folder);
        EXPECT_TRUE(left == 0 || left == names.size()) << left << " earlier files after kill " << i;
        EXPECT_EQ(fileText(folder / "NOTES.TXT"), Earlier);
    }
    EXPECT_GE(cutShort, Kills / 4) << "the kills came too late to find the demo at work";
}

// One that cannot be finished leaves the folder as it was, and nothing beside it.
TEST(DemoKill, ADemoThatCannotKeepEverythingInTheFolderChangesNothing) {
    testing_support::TempDir dir;
    const auto folder = dir / "db";
    writeEarlierDatabase(folder);
    fs::create_directory(folder / "photos");
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const auto run = runTool({"demo", "--force", folder.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvine-db: cannot write the demo into " + folder.string() + ": " +
                           (folder / "photos").string() +
                           " is no file and cannot be kept in the new folder\n");
    EXPECT_EQ(earlierFiles(folder), dbkit::demoFileNames().size());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);

    fs::remove(folder / "photos");
    ASSERT_EQ(runTool({"demo", "--force", folder.string()}).status, 0);
    EXPECT_EQ(earlierFiles(folder), 0u);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

} // namespace
