/*
 * Runs the quorvine binary through the shell, once per argument, and checks its exit status,
 * standard output and standard error. The tests first prepare a temporary folder, quorvine() runs
 * the program there and hands back a Run, and the tests compare it with the expected texts. A
 * refusal must leave standard output empty; version and help must leave standard error empty.
 */
#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

using testing_support::fileText;

// The program with one argument (none of which holds a single quote), its output kept in files
// so that it never meets a terminal.
Run quorvine(const testing_support::TempDir& dir, const std::string& argument) {
    const auto out = dir / "out.txt";
    const auto err = dir / "err.txt";
    // The && keeps the program from running in the wrong folder when cd fails, and the single
    // quotes keep the shell from reading characters such as '[' itself.
    const std::string command = "cd '" + dir.path().string() + "' && '" QUORVINE_BINARY "' '" +
                                argument + "' </dev/null >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    // When the shell did not exit normally the status is -1, which no exit status from 0 to 255
    // can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(out), fileText(err)};
}

constexpr const char* HowToMakeABlock =
    "; make one with 'quorvine-db session init SESSION.BLK' and run 'quorvine SESSION.BLK'\n";

TEST(ProgramArguments, ABlockThatCannotBeReadOrIsNoBlockIsRefusedWithTheReasonAndStatus2) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir / "FOLDER.BLK");
    std::ofstream(dir / "EMPTY.BLK");
    // A NAME file given in the block's place, as a new user might.
    dbkit::FamilyBuilder family;
    family.add("SMITH", "Ann", 'F');
    ASSERT_TRUE(dbkit::writeDatabase(dir.path(), family.family()));
    // The refusal quotes the size in bytes, so it is taken from the file just written and not
    // fixed here.
    const auto nameFileSize = std::to_string(std::filesystem::file_size(dir / "NAME.DAT"));
    const struct {
        std::string argument;
        std::string message;
    } cases[] = {
        {"NOSUCH.BLK", "cannot read the session block NOSUCH.BLK: No such file or directory"},
        {"FOLDER.BLK", "the session block FOLDER.BLK is a directory"},
        {"EMPTY.BLK", "the session block EMPTY.BLK is empty"},
        {"NAME.DAT",
         "NAME.DAT is no session block (" + nameFileSize + " bytes; the file ends inside a text)"},
        // The name is echoed, so it must not be able to act on the terminal.
        {"A\x1B[2JB\x9B",
         "cannot read the session block A\\x1B[2JB\\x9B: No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto run = quorvine(dir, c.argument);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "quorvine: " + c.message + HowToMakeABlock);
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST(ProgramArguments, VersionAndHelpGoToStandardOutput) {
    testing_support::TempDir dir;
    const auto version = quorvine(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("quorvine ")) << version.out;
    // The first newline must also be the last character, so the version is exactly one line. Empty
    // output would pass this check, as npos equals size() - 1 there, but fails the one before.
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    const auto help = quorvine(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_TRUE(version.err.empty() && help.err.empty());
}

} // namespace
