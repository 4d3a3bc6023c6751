#include "platform/message_tail.hpp"
#include "platform/text_output.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::OutputTarget;
using testing_support::TempDir;

void writeScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// Every byte value, printer control codes and code page 437 letters included.
std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

platform::DeviceEnvironment environmentOf(std::map<std::string, std::string> variables,
                                          bool lpInstalled = false) {
    return {[variables](const std::string& name) -> std::optional<std::string> {
                const auto found = variables.find(name);
                if (found == variables.end()) {
                    return std::nullopt;
                }
                return found->second;
            },
            [lpInstalled](const std::string& program) { return lpInstalled && program == "lp"; }};
}

TEST(TextOutput, DeviceNamesMapAsTheirVariablesSay) {
    using Kind = OutputTarget::Kind;
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        bool lpInstalled;
        OutputTarget expected;
    };
    const Case cases[] = {
        {"SCRN:", {}, true, {Kind::Screen, "SCRN:"}},
        {"LPT1:", {}, true, {Kind::Spooler, "lp"}},
        {"LPT2:", {}, true, {Kind::Spooler, "lp"}},
        {"LPT1:", {}, false, {Kind::Device, "/dev/lp0"}},
        {"LPT2:", {}, false, {Kind::Device, "/dev/lp1"}},
        {"COM1:", {}, true, {Kind::Device, "/dev/ttyS0"}},
        {"COM2:", {}, true, {Kind::Device, "/dev/ttyS1"}},
        {"LPT1:", {{"QUORVINE_LPT1", "|lp -d office"}}, true, {Kind::Spooler, "lp -d office"}},
        {"LPT2:", {{"QUORVINE_LPT2", "/dev/usb/lp0"}}, true, {Kind::Device, "/dev/usb/lp0"}},
        {"COM2:", {{"QUORVINE_COM2", "|lpr"}}, false, {Kind::Spooler, "lpr"}},
        {"COM1:", {{"QUORVINE_COM1", ""}}, false, {Kind::Device, "/dev/ttyS0"}},
        // Each device reads only its own variable.
        {"LPT2:", {{"QUORVINE_LPT1", "|lpr"}}, false, {Kind::Device, "/dev/lp1"}},
        {"REPORT.TXT    ", {{"QUORVINE_LPT1", "|lpr"}}, true, {Kind::File, "REPORT.TXT"}},
        {"LPT3:", {}, true, {Kind::File, "LPT3:"}},
        {"lpt1:", {}, true, {Kind::File, "lpt1:"}},
        {"SCRN:         ", {}, false, {Kind::Screen, "SCRN:"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::outputTargetFor(c.name, environmentOf(c.variables, c.lpInstalled)),
                  c.expected)
            << c.name;
    }
}

TEST(TextOutput, ASpoolerGetsTheExactBytesAndItsArgumentsLiterally) {
    TempDir dir;
    writeScript(dir / "spool", "cd \"$(dirname \"$0\")\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n"
                               "cat > received\n"
                               "echo 'request id is office-1' # kept off the screen\n");
    const auto command = "|" + (dir / "spool").string() + " -d a;b $(touch  pwned) `touch x`";
    platform::ScreenBuffer screen;
    const auto target =
        platform::outputTargetFor("LPT1:", environmentOf({{"QUORVINE_LPT1", command}}));
    ASSERT_EQ(target.kind, OutputTarget::Kind::Spooler);
    auto opened = platform::openOutput(target, screen);
    ASSERT_TRUE(opened) << opened.reason;
    const std::string big(200000, 'x'); // more than a pipe holds at once
    for (const auto& text : {allBytes(), big, std::string("\r\n\f")}) {
        const auto written = opened.output->write(text);
        ASSERT_TRUE(written) << written.reason;
        EXPECT_EQ(written.written, text.size());
    }
    const auto closed = opened.output->close();
    EXPECT_TRUE(closed) << closed.reason;
    EXPECT_EQ(testing_support::fileText(dir / "received"), allBytes() + big + "\r\n\f");
    EXPECT_EQ(testing_support::fileText(dir / "args"), "-d\na;b\n$(touch\npwned)\n`touch\nx`\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_TRUE(opened.output->close()) << "a second close does nothing";
}

TEST(TextOutput, ASpoolerThatFailsIsAWriteErrorWithItsReason) {
    TempDir dir;
    writeScript(dir / "refuse", "cat >/dev/null\necho 'lp: Error - no such printer' >&2\nexit 1\n");
    writeScript(dir / "quit", "exit 3\n");

    auto refused = platform::openSpoolerOutput((dir / "refuse").string() + " -d office");
    ASSERT_TRUE(refused) << refused.reason;
    EXPECT_TRUE(refused.output->write("a line\r\n"));
    const auto closed = refused.output->close();
    EXPECT_FALSE(closed);
    EXPECT_EQ(closed.reason,
              (dir / "refuse").string() + " exited with status 1: lp: Error - no such printer");

    // One that stops reading: the writes fail, the program goes on.
    auto quit = platform::openSpoolerOutput((dir / "quit").string());
    ASSERT_TRUE(quit) << quit.reason;
    const std::string page(65536, 'p');
    platform::OutputResult written;
    for (int i = 0; i < 64 && written; ++i) {
        written = quit.output->write(page);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, (dir / "quit").string() + " stopped reading");
    EXPECT_EQ(quit.output->close().reason, (dir / "quit").string() + " exited with status 3");

    const auto missing = platform::openSpoolerOutput("no-such-spooler-here -d office");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.reason, "no-such-spooler-here: No such file or directory");
    EXPECT_FALSE(platform::openSpoolerOutput("   "));
}

TEST(TextOutput, ADeviceReportsWriteErrorsAndAMissingPortIsNeverCreated) {
    auto full = platform::openDeviceOutput("/dev/full");
    ASSERT_TRUE(full) << full.reason;
    const auto written = full.output->write("a line\r\n");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, "No space left on device");
    EXPECT_TRUE(full.output->close());

    const fs::path port = "/dev/quorvine-no-such-port";
    const auto missing = platform::openDeviceOutput(port);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_FALSE(fs::exists(port));

    // A new file named in a device setting is made, as any file destination is, when the
    // output closes; a folder that is not there is named as missing.
    TempDir dir;
    auto made = platform::openDeviceOutput(dir / "new.prn");
    ASSERT_TRUE(made) << made.reason;
    EXPECT_TRUE(made.output->write("FIRST"));
    EXPECT_TRUE(made.output->close());
    EXPECT_EQ(testing_support::fileText(dir / "new.prn"), "FIRST");
    const auto nowhere = platform::openDeviceOutput(dir / "nodir" / "new.prn");
    EXPECT_FALSE(nowhere);
    EXPECT_FALSE(fs::exists(dir / "nodir"));

    // A device setting that names an ordinary file replaces it whole: nothing of the longer
    // report before it is left at the end.
    std::ofstream(dir / "printed") << "THE LONGER REPORT OF BEFORE";
    auto file = platform::openDeviceOutput(dir / "printed");
    ASSERT_TRUE(file) << file.reason;
    EXPECT_TRUE(file.output->write("NEW"));
    EXPECT_TRUE(file.output->close());
    EXPECT_EQ(testing_support::fileText(dir / "printed"), "NEW");
}

// A report file name holding a control character is a file that cannot be made.
TEST(TextOutput, AFileNameHoldingAControlCharacterIsNeverCreated) {
    TempDir dir;
    platform::ScreenBuffer screen;
    for (const char* name : {"REP\x7F.TXT", "REP\n.TXT", "\x1B[2J"}) {
        const auto opened =
            platform::openOutput({OutputTarget::Kind::File, (dir / name).string()}, screen);
        EXPECT_FALSE(opened) << name;
        EXPECT_EQ(opened.reason, "No such file or directory") << name;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(TextOutput, AFileIsReplacedWholeWhenTheOutputCloses) {
    TempDir dir;
    const auto path = dir / "REPORT.TXT";
    std::ofstream(path) << "the last report";
    ::chmod(path.c_str(), 0600);
    platform::ScreenBuffer screen;
    {
        auto opened = platform::openOutput({OutputTarget::Kind::File, path.string()}, screen);
        ASSERT_TRUE(opened) << opened.reason;
        EXPECT_TRUE(opened.output->write(allBytes()));
        EXPECT_EQ(testing_support::fileText(path), "the last report");
        const auto closed = opened.output->close();
        ASSERT_TRUE(closed) << closed.reason;
        EXPECT_EQ(testing_support::fileText(path), allBytes());
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    {
        // Abandoned without a close: the old file stays and nothing is left beside it.
        auto opened = platform::openFileOutput(path);
        ASSERT_TRUE(opened) << opened.reason;
        EXPECT_TRUE(opened.output->write("half a report"));
    }
    EXPECT_EQ(testing_support::fileText(path), allBytes());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A name stored in lower case is found as the file it names; a missing folder is a reason.
    {
        auto opened =
            platform::openOutput({OutputTarget::Kind::File, (dir / "report.txt").string()}, screen);
        ASSERT_TRUE(opened) << opened.reason;
        EXPECT_TRUE(opened.output->write("again"));
        EXPECT_TRUE(opened.output->close());
        EXPECT_EQ(testing_support::fileText(path), "again");
    }
    const auto missing = platform::openFileOutput(dir / "NOFOLDER" / "REPORT.TXT");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.reason, "No such file or directory");
    // A device given as a file name is written to, not replaced by a file.
    auto device = platform::openFileOutput("/dev/full");
    ASSERT_TRUE(device) << device.reason;
    EXPECT_EQ(device.output->write("x").reason, "No space left on device");
}

TEST(TextOutput, AFilePastTheSizeLimitFailsWithTheSystemsReasonAndLeavesTheOldOne) {
    // The limit falls well past the first piece of a report, among the bytes written behind it.
    TempDir dir;
    const auto path = dir / "REPORT.TXT";
    std::ofstream(path) << "the last report";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{1 << 20, 1 << 20};
        std::signal(SIGXFSZ, SIG_IGN);
        auto opened = platform::openFileOutput(path);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || !opened) {
            ::_exit(2);
        }
        const std::string piece(64 * 1024, 'r');
        platform::OutputResult written;
        for (int i = 0; i < 40 && written; ++i) {
            written = opened.output->write(piece);
        }
        if (written) {
            written = opened.output->waitUntilWritten();
        }
        const bool told = !written && written.reason == "File too large";
        // Not tried again: the file is not put in place.
        const bool refused = !opened.output->close();
        ::_exit(told && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testing_support::fileText(path), "the last report");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(TextOutput, TheScreenIsATeletypeOnRowsOneToTwentyFourThatScrolls) {
    platform::ScreenBuffer screen;
    screen.setAttribute(0x1E);
    screen.write(25, 1, "status line");
    screen.moveCursor(1, 1);
    auto output = platform::openScreenOutput(screen);
    for (int line = 1; line <= 26; ++line) {
        EXPECT_TRUE(output->write("line " + std::to_string(line) + " \r\n"));
    }
    // Lines 1 to 3 have scrolled off; the last line end left an empty row 24 for the next.
    EXPECT_EQ(screen.text(1, 1, 8), "line 4  ");
    EXPECT_EQ(screen.text(23, 1, 8), "line 26 ");
    EXPECT_EQ(screen.text(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen.attributeAt(24, 1), 0x1E);
    EXPECT_EQ(screen.text(25, 1, 11), "status line");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);

    // A full row followed by its line end takes one row; text past column 80 goes on below;
    // a carriage return alone writes over the row.
    // The screen cannot fail a write.
    (void)output->write(std::string(80, 'a') + "\r\n" + std::string(85, 'b') + "\r\nxyz\rX\x01");
    EXPECT_EQ(screen.text(21, 1, 80), std::string(80, 'a'));
    EXPECT_EQ(screen.text(22, 1, 80), std::string(80, 'b'));
    EXPECT_EQ(screen.text(23, 1, 6), "bbbbb ");
    EXPECT_EQ(screen.text(24, 1, 4), "X\x01z ");
    EXPECT_EQ(screen.cursorColumn(), 3);
    EXPECT_TRUE(output->close());
}

} // namespace

// A spooler may talk without end (a `yes` given as the printer): only the end of what it says
// is held, and only its last line explains a failure.
TEST(TextOutput, WhatASpoolerSaysIsHeldOnlyAsItsLastFewKilobytes) {
    platform::MessageTail tail;
    const std::string chatter(100000, 'y');
    for (int i = 0; i < 100; ++i) {
        tail.add(chatter);
        tail.add(std::string_view("\r\nline "));
        EXPECT_LT(tail.held(), 2 * platform::MessageTail::Kept);
    }
    tail.add(std::string_view("the last\x1B[2J\n\n"));
    EXPECT_EQ(tail.lastLine(), "line the last [2J");
    platform::MessageTail longLine;
    longLine.add(std::string(300, 'z'));
    EXPECT_EQ(longLine.lastLine(), std::string(200, 'z'));
    EXPECT_EQ(platform::MessageTail().lastLine(), "");

    // `yes` run directly for a moment writes far more than a pipe holds, and reads nothing:
    // a page fits the pipe, more fails when it is stopped, and its last word explains it.
    auto chatty = platform::openSpoolerOutput("timeout 0.3 yes");
    ASSERT_TRUE(chatty) << chatty.reason;
    EXPECT_TRUE(chatty.output->write(std::string(2000, 'x')));
    EXPECT_EQ(chatty.output->write(std::string(200000, 'x')).reason, "timeout stopped reading");
    EXPECT_EQ(chatty.output->close().reason, "timeout exited with status 124: y");

    // One that says more than a pipe holds before it reads: its words are taken as they come.
    TempDir dir;
    writeScript(dir / "talk", "head -c 300000 /dev/zero\ncat > \"$(dirname \"$0\")/received\"\n");
    auto talker = platform::openSpoolerOutput((dir / "talk").string());
    ASSERT_TRUE(talker) << talker.reason;
    const std::string report(300000, 'r');
    EXPECT_TRUE(talker.output->write(report));
    EXPECT_TRUE(talker.output->close());
    EXPECT_EQ(testing_support::fileText(dir / "received"), report);
}
