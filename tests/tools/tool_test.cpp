#include "tool_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using tool_tests::runTool;

TEST(Tool, WrongArgumentsGiveOneUsageLineAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"session"},
        {"session", "init"},
        {"session", "make", "X"},
        {"session", "init", "A", "B"},
        {"setup-table"},
        {"setup-table", "A", "B"},
        {"dump"},
        {"dump", "A", "B"},
        {"dump", "A", "--name"},
        {"dump", "A", "--name", "N", "--name", "M"},
        {"dump", "--colour", "A"},
        {"demo"},
        {"demo", "A", "B"},
    };
    for (const auto& args : cases) {
        const auto run = runTool(args);
        const auto what = args.empty() ? std::string("(none)") : args.front();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_TRUE(run.out.empty()) << what;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    }
}

TEST(Tool, HelpListsEveryCommandAndEachCommandExplainsItself) {
    const auto list = runTool({"--help"});
    EXPECT_EQ(list.status, 0);
    for (const std::string command :
         {"session init FILE", "setup-table FILE", "dump FILE [--name NAMEFILE]", "demo DIR"}) {
        EXPECT_TRUE(list.outHas(command)) << command;
    }
    for (const std::string command : {"session", "setup-table", "dump", "demo"}) {
        const auto help = runTool({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.outHas("usage: quorvine-db " + command)) << command;
        EXPECT_TRUE(help.err.empty()) << command;
    }
}

TEST(Tool, FilesThatCannotBeReadOrWrittenGiveAMessageAndStatus1) {
    testing_support::TempDir dir;
    const auto missing = (dir / "no such folder" / "FILE").string();
    const auto notAFolder = dir / "plain";
    std::ofstream(notAFolder) << "some text that is no database file";
    const std::vector<std::vector<std::string>> cases = {
        {"session", "init", missing},
        {"setup-table", missing},
        {"demo", (notAFolder / "DEMO").string()},
        {"dump", missing},
        {"dump", notAFolder.string()},
        {"dump", notAFolder.string(), "--name", missing},
    };
    for (const auto& args : cases) {
        const auto run = runTool(args);
        EXPECT_EQ(run.status, 1) << args[0] << ' ' << args[1];
        EXPECT_TRUE(run.err.starts_with("quorvine-db: ")) << run.err;
    }
}

TEST(Tool, DumpRefusesANameFileThatIsNone) {
    tool_tests::SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto run = tool_tests::dump(db.path("MISC.DAT"), db.path("MISC.DAT"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a NAME file"), std::string::npos) << run.err;
}

} // namespace
