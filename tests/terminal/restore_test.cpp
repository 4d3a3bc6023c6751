/*
 * Starts the probe in real tmux panes and checks the state of the terminal once the probe has
 * quit, been signalled, lost its terminal or refused to start. Where the modes matter, the probe
 * runs under the shell built by checkingTerminalModes, which prints "restored" or "changed" with
 * the exit status, and the tests wait for that text. The tests that send keys or signals first
 * wait for the probe's heading, since only then is it known to have taken the terminal.
 */
#include "terminal/probe.hpp"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <thread>

namespace {

using namespace terminal_testing;

// The probe runs under the checking shell, as its child.
pid_t probeProcess(const TmuxSession& session) {
    // programProcess() gives the checking shell here, one level above the probe, so the same
    // lookup in /proc is done once more from there. The result is 0 while the shell has no child.
    // Callers must rule that out, because kill() with pid 0 signals the caller's own process
    // group.
    const auto shell = std::to_string(session.programProcess());
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
}

TEST(TerminalRestore, EveryWayOutGivesTheTerminalBack) {
    struct Case {
        const char* what;
        const char* key; // or nullptr to send `signal` to the probe
        int signal;
        const char* reported;
    };
    // The shell reports death by a signal as 128 plus its number: SIGTERM is 15, which gives 143.
    // SIGRTMAX is not a compile-time constant in glibc, so its text is left empty and built when
    // the case runs.
    const Case cases[] = {
        {"quitting", "Q", 0, "restored 0"},
        {"Ctrl+C at a key wait", "C-c", 0, "restored 130"},
        {"SIGTERM", nullptr, SIGTERM, "restored 143"},
        {"SIGHUP", nullptr, SIGHUP, "restored 129"},
        // Any other signal whose default would end the program ends it the same way.
        {"SIGUSR1", nullptr, SIGUSR1, "restored 138"},
        {"SIGALRM", nullptr, SIGALRM, "restored 142"},
        {"SIGVTALRM", nullptr, SIGVTALRM, "restored 154"},
        {"SIGRTMAX", nullptr, SIGRTMAX, ""},
        // Fatal signals restore, then end the program as the signal would. Ctrl+\ is a key, so
        // SIGQUIT can only come from outside.
        {"SIGQUIT", nullptr, SIGQUIT, "restored 131"},
        {"SIGSEGV", nullptr, SIGSEGV, "restored 139"},
        {"SIGABRT", nullptr, SIGABRT, "restored 134"},
    };
    for (const auto& c : cases) {
        TmuxSession session(checkingTerminalModes(probeCommand()));
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << c.what << session.dump();
        if (c.key != nullptr) {
            session.press({c.key});
        } else {
            const pid_t probe = probeProcess(session);
            ASSERT_GT(probe, 0) << c.what;
            ASSERT_EQ(::kill(probe, c.signal), 0) << c.what;
        }
        const std::string reported =
            *c.reported != '\0' ? c.reported : "restored " + std::to_string(128 + c.signal);
        // If the modes differed, the shell would print "changed" and this wait would time out. The
        // shell goes on to sleep, which keeps the pane alive for the query.
        ASSERT_TRUE(session.waitFor(reported)) << c.what << session.dump();
        // Cursor shown, normal screen, cursor keys and keypad back in normal mode.
        EXPECT_EQ(session.query("#{cursor_flag}#{alternate_on}#{keypad_cursor_flag}#{keypad_flag}"),
                  "1000")
            << c.what;
    }
}

// A broken pipe or the file size limit makes a write fail, which the program handles; the
// signal itself does nothing.
TEST(TerminalRestore, BrokenPipesAndTheFileSizeLimitEndNothing) {
    TmuxSession session(checkingTerminalModes(probeCommand()));
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    const pid_t probe = probeProcess(session);
    ASSERT_GT(probe, 0);
    ASSERT_EQ(::kill(probe, SIGPIPE), 0);
    ASSERT_EQ(::kill(probe, SIGXFSZ), 0);
    // The key goes in after both signals, so its echo shows that the probe outlived them and still
    // reads input. Character 120 is x.
    session.press({"x"});
    ASSERT_TRUE(session.waitForRow(ProbeKeyRow, "key 1: char 120")) << session.dump();
    session.press({"Q"});
    EXPECT_TRUE(session.waitFor("restored 0")) << session.dump();
}

TEST(TerminalRestore, TheTerminalCanBeTakenAgainAfterItWasGivenBack) {
    TmuxSession session(checkingTerminalModes(probeCommand())); // r stops and starts again
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    session.press({"r"});
    // The probe writes the key row only after its second start() has succeeded, so this also waits
    // for the restart. Character 114 is r.
    ASSERT_TRUE(session.waitForRow(ProbeKeyRow, "key 1: char 114")) << session.dump();
    session.press({"C-End"});
    ASSERT_TRUE(session.waitForRow(ProbeKeyRow, "key 2: scan 117")) << session.dump();
    session.resize(70, 25);
    ASSERT_TRUE(session.waitForRow(1, "quorvine needs a terminal")) << session.dump();
    session.resize(80, 25);
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    // "Ç" takes two bytes in UTF-8, hence the length of 2.
    EXPECT_EQ(session.row(3 + 4).substr(0, 2), "Ç"); // byte 128 starts row 7
    session.press({"C-c"});
    EXPECT_TRUE(session.waitFor("restored 130")) << session.dump();
    // Printed while the terminal was given back, this line must still be there after the second
    // run ends.
    EXPECT_TRUE(session.waitFor("between runs")) << session.dump();
}

// The third field of /proc/<pid>/stat is the state. A file that cannot be read means the process
// is gone, and Z means it has ended but its parent has not collected it yet. Splitting at blanks
// works only for a program name without spaces.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
}

TEST(TerminalRestore, AProgramThatIgnoresHangUpsStillEndsWhenItsTerminalGoes) {
    for (const bool polling : {false, true}) {
        // An ignored signal stays ignored across exec, so the probe starts with SIGHUP off and has
        // to notice the lost terminal by other means. Both of its input paths, wait() and poll(),
        // are tried.
        TmuxSession session({"sh", "-c", "trap '' HUP; exec \"$@\"", "sh", TERMINAL_PROBE_BINARY,
                             polling ? "poll" : "wait"});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
        // Because of the exec there is no shell in between, and this is the probe itself. The pid
        // must be read before hangUp(), as the lookup asks the tmux server.
        const pid_t probe = session.programProcess();
        ASSERT_GT(probe, 0);
        session.hangUp();
        const auto deadline = std::chrono::steady_clock::now() + DefaultTimeout;
        while (!ended(probe) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(ended(probe)) << (polling ? "polling" : "waiting");
    }
}

TEST(TerminalRestore, WithoutAUsableTerminalTheProgramSaysWhyAndLeavesTheScreenAlone) {
    struct Case {
        const char* launch;
        const char* reason;
    };
    const Case cases[] = {
        {"\"$0\" </dev/null", "standard input and output must be a terminal"},
        {"\"$0\" >/dev/null", "standard input and output must be a terminal"},
        {"TERM=dumb \"$0\"", "the terminal type \"dumb\" cannot show a full screen"},
        {"TERM=no-such-terminal \"$0\"", "the terminal type \"no-such-terminal\" is not known"},
        {"env -u TERM \"$0\"", "TERM is not set"},
    };
    for (const auto& c : cases) {
        // The binary is passed as $0, so each launch line can add its own redirection or TERM. The
        // probe returns 2 when start() fails, and its message goes to stderr, which stays on the
        // pane even with output sent to /dev/null.
        TmuxSession session(
            {"sh", "-c", std::string(c.launch) + "; echo \"status $?\"", TERMINAL_PROBE_BINARY});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitFor("status 2")) << c.launch << session.dump();
        // With the message in row 1 and the status right below it, nothing else was written to the
        // screen.
        EXPECT_EQ(session.row(1), std::string("terminal_probe: ") + c.reason) << c.launch;
        EXPECT_EQ(session.row(2), "status 2") << c.launch;
        EXPECT_EQ(session.query("#{alternate_on}#{keypad_cursor_flag}"), "00") << c.launch;
    }
}

} // namespace
