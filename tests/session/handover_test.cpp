/*
 * Tests the hand-over to the menu program with real files in temporary folders. The search along
 * PATH is tried alone first, then SuiteHandover runs with a menu program that cannot start, with
 * none to be found, and with a block file that cannot be written. Where the terminal matters, the
 * callbacks given to SuiteHandover record when it is given up and taken back.
 */
#include "dbkit/session_defaults.hpp"
#include "platform/program_launch.hpp"
#include "session/handover.hpp"
#include "session/session_block_file.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Sets PATH for one test and puts the old one back.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& path) {
        // Copied before setenv, which may invalidate the pointer getenv returned. The pointer is
        // null when PATH is not set.
        if (const char* old = std::getenv("PATH")) {
            old_ = old;
        }
        ::setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

void makeProgram(const fs::path& path, fs::perms permissions) {
    // The temporary stream closes at the end of this statement, so the content is written before
    // the permissions may forbid it.
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, permissions);
}

TEST(Handover, FindsOnlyExecutableProgramsInThePathsFolders) {
    testing_support::TempDir dir;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "other");
    makeProgram(dir / "other" / "TELVARO", fs::perms::owner_read | fs::perms::owner_exec);
    makeProgram(dir / "bin" / "dolvane", fs::perms::owner_read);

    // Gives the entries "", bin, "" and other: the search must get past two empty ones and a
    // folder without the program.
    ScopedPath path(":" + (dir / "bin").string() + "::" + (dir / "other").string());
    EXPECT_EQ(platform::findOnPath("TELVARO"), dir / "other" / "TELVARO");
    EXPECT_FALSE(platform::findOnPath("dolvane")); // not executable
    EXPECT_FALSE(platform::findOnPath("quorvine-nothing"));

    // Relative entries stand for the data folder, where nothing is ever run from.
    const testing_support::WorkingDirectory inDir(dir.path());
    // Both entries lead to the folder that holds the executable, so only refusing relative entries
    // makes the search fail.
    ScopedPath relative("other:./other");
    EXPECT_FALSE(platform::findOnPath("TELVARO"));
}

TEST(Handover, AMenuProgramThatCannotStartIsAFailedHandOverWithTheTerminalTakenBack) {
    testing_support::TempDir dir;
    fs::create_directories(dir / "bin");
    // Executable by its permissions, so the search finds it, but not by its content, so the
    // failure comes only at the start.
    std::ofstream(dir / "bin" / "TELVARO") << "\x7f"
                                              "not a program";
    fs::permissions(dir / "bin" / "TELVARO", fs::perms::owner_all);
    ScopedPath path((dir / "bin").string());
    std::string calls;
    session::SuiteHandover handover(
        dir / "SESSION.BLK", [&] { calls += "suspend "; }, [&] { calls += "resume"; });
    const auto result = handover.handOverToMenu(dbkit::defaultSessionBlock());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "TELVARO: Exec format error");
    EXPECT_EQ(calls, "suspend resume");
    EXPECT_TRUE(fs::exists(dir / "SESSION.BLK"));
}

TEST(Handover, WithoutTheMenuProgramTheBlockIsWrittenAndTheProgramMayEnd) {
    testing_support::TempDir dir;
    ScopedPath path((dir / "empty").string());
    auto block = dbkit::defaultSessionBlock();
    block.fileNames[2] = "CHANGED.DAT";
    int suspended = 0;
    session::SuiteHandover handover(
        dir / "SESSION.BLK", [&] { ++suspended; }, [] {});
    EXPECT_TRUE(handover.handOverToMenu(block));
    // With no program to start, the terminal is not given up.
    EXPECT_EQ(suspended, 0);
    std::string error;
    const auto written = session::readSessionBlockFile(dir / "SESSION.BLK", error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(*written, block);
}

TEST(Handover, ABlockThatCannotBeWrittenIsAFailedHandOverWithTheSystemsReason) {
    testing_support::TempDir dir;
    session::SuiteHandover handover(
        dir / "missing" / "SESSION.BLK", [] {}, [] {});
    const auto result = handover.handOverToMenu(dbkit::defaultSessionBlock());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "No such file or directory");
}

} // namespace
