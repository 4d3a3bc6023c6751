/*
 * Runs small shell scripts through TmuxSession to check the harness itself: typed input, pane
 * size, working directory, terminal type and exit status. A session has to report started() before
 * its screen or status is worth reading.
 */
#include "terminal/tmux_session.hpp"

#include <gtest/gtest.h>

namespace {

using terminal_testing::TmuxSession;

TEST(TmuxSession, DrivesAPlainShellCommand) {
    TmuxSession session({"sh", "-c", "echo ready; read line; echo \"got $line\"; exit 3"},
                        {.columns = 40, .rows = 10});
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(1, "ready")) << session.dump();
    session.type("héllo");
    session.press({"Enter"});
    EXPECT_TRUE(session.waitFor("got héllo")) << session.dump();
    // The result is an optional, so a time-out, which leaves it empty, fails this comparison just
    // as a wrong status does.
    EXPECT_EQ(session.waitForExit(), 3);
    EXPECT_EQ(session.query("#{pane_width}x#{pane_height}"), "40x10");
}

TEST(TmuxSession, RunsInTheGivenDirectoryWithTheGivenTerminalType) {
    testing_support::TempDir dir;
    TmuxSession session({"sh", "-c", "echo \"$TERM in $(pwd)\""},
                        {.term = "screen", .directory = dir.path()});
    ASSERT_TRUE(session.started()) << session.failure();
    EXPECT_TRUE(session.waitFor("screen in " + dir.path().string())) << session.dump();
}

TEST(TmuxSession, ReportsHowTheProgramEnded) {
    struct Case {
        const char* script;
        int status;
    };
    // The last script sends itself SIGTERM, signal 15, so its status is 128 + 15 = 143.
    for (const auto& c : {Case{"exit 0", 0}, Case{"exit 7", 7}, Case{"kill -TERM $$", 143}}) {
        TmuxSession session({"sh", "-c", c.script});
        ASSERT_TRUE(session.started()) << session.failure();
        EXPECT_EQ(session.waitForExit(), c.status) << c.script;
    }
}

} // namespace
