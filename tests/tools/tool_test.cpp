/*
 * Exercises the tool as a whole: usage lines, help, the manual page, file errors, the escaping of
 * echoed text and lost output. Commands are run in process, and their exit status and exact
 * messages are compared. Status 2 stands for a wrong command line and status 1 for work that
 * failed. Real files, folders and a named pipe are made in temporary folders, so the messages
 * carry the system's own reasons.
 */
#include "batch_fixture.hpp"
#include "platform/shown_text.hpp"
#include "quorvine-db/command_table.hpp"
#include "support/file_text.hpp"
#include "tool_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using tool_tests::runTool;

// The cases cover missing, surplus, repeated and unknown words. They are turned down on the
// command line alone, so names such as A and B need not exist.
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
        // front() may not be called on an empty vector, so the case without arguments gets a label
        // of its own.
        const auto what = args.empty() ? std::string("(none)") : args.front();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_TRUE(run.out.empty()) << what;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    }
}

TEST(Tool, HelpListsEveryCommandAndEachCommandExplainsItself) {
    const auto list = runTool({"--help"});
    EXPECT_EQ(list.status, 0);
    for (const std::string command : {"session init [--force] FILE", "setup-table [--force] FILE",
                                      "dump FILE [--name NAMEFILE]", "demo [--force] DIR"}) {
        EXPECT_TRUE(list.outHas(command)) << command;
    }
    for (const std::string command : {"session", "setup-table", "dump", "demo"}) {
        // Help that was asked for is a success: it goes to standard output with status 0 and
        // leaves the error text empty.
        const auto help = runTool({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.outHas("usage: quorvine-db " + command)) << command;
        EXPECT_TRUE(help.err.empty()) << command;
    }
}

// Each command has its entry under COMMANDS in the manual page, as `.BI "name ...`, a roff
// hyphen written \-.
TEST(Tool, TheManualPageDescribesEveryCommand) {
    const auto page = testing_support::fileText(std::filesystem::path(QUORVINE_TEST_DATA) / ".." /
                                                ".." / "man" / "quorvine-db.1");
    // An empty page would make the searches below fail one by one; stopping here points at the
    // page itself.
    ASSERT_FALSE(page.empty());
    for (const qdb::Command* command : qdb::commandTable()) {
        std::string roffName;
        for (const char c : command->name) {
            // A command called setup-table is looked for as setup\-table.
            roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        // The leading newline ties the match to the start of a line, and the space after the name
        // keeps a longer name with the same beginning from matching.
        EXPECT_NE(page.find("\n.BI \"" + roffName + ' '), std::string::npos) << command->name;
    }
}

TEST(Tool, FilesThatCannotBeReadOrWrittenGiveTheSystemsReasonAndStatus1) {
    testing_support::TempDir dir;
    const auto missing = (dir / "no such folder" / "FILE").string();
    // This file can be read, so in the cases that pair it with --name the complaint must be about
    // the second file.
    const auto text = (dir / "plain").string();
    std::ofstream(text) << "some text that is no database file";
    const auto empty = (dir / "EMPTY.DAT").string();
    // The braces matter: with parentheses this would declare a variable named empty. The temporary
    // creates the file and closes it at once, leaving it with no bytes.
    std::ofstream{empty};
    const auto folder = dir.path().string();
    const auto pipe = (dir / "pipe").string();
    // Opening a pipe for reading normally waits until a writer comes, so a dump that simply opened
    // it would hang the test instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A folder is reported as a directory with and without --force. The demo case asks for a
    // folder beneath a plain file, which the system answers with "Not a directory".
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"dump", missing}, "cannot read " + missing + ": No such file or directory"},
        {{"dump", text, "--name", missing},
         "cannot read " + missing + ": No such file or directory"},
        {{"dump", folder}, folder + " is a directory"},
        {{"dump", text, "--name", folder}, folder + " is a directory"},
        {{"dump", empty}, empty + " is empty"},
        {{"dump", text, "--name", empty}, empty + " is empty"},
        {{"dump", pipe}, pipe + " is not a plain file"},
        {{"dump", text, "--name", pipe}, pipe + " is not a plain file"},
        {{"session", "init", missing}, "cannot write " + missing + ": No such file or directory"},
        {{"setup-table", missing}, "cannot write " + missing + ": No such file or directory"},
        {{"session", "init", folder}, folder + " is a directory"},
        {{"setup-table", "--force", folder}, folder + " is a directory"},
        {{"demo", text + "/DEMO"},
         "cannot write the demo into " + text + "/DEMO: cannot make the folder: Not a directory"},
    };
    for (const auto& c : cases) {
        const auto run = runTool(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "quorvine-db: " + c.message + "\n");
    }
}

// A name typed or pasted can hold anything; echoed raw, it could act on the terminal.
TEST(Tool, CommandLineTextIsEchoedWithItsControlBytesEscaped) {
    // The text with a NUL gives its length, 6, because a plain literal would end at the NUL. Some
    // literals are split in two because a following e or b would be read as another digit of the
    // hex escape.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"PLAIN.DAT", "PLAIN.DAT"},
        {"caf\u00e9 \u2603.DAT", "caf\u00e9 \u2603.DAT"}, // UTF-8 stays
        {"A\x1B[2JB", "A\\x1B[2JB"},
        {std::string("A\0B\x7F\tC", 6), "A\\x00B\\x7F\\x09C"},
        {"C1\xC2\x9B", "C1\\xC2\\x9B"},     // a C1 control written in UTF-8
        {"bare\x9B", "bare\\x9B"},          // no UTF-8 at all
        {"cut\xE2\x98", "cut\\xE2\\x98"},   // a sequence cut short
        {"long\xC0\xAF", "long\\xC0\\xAF"}, // an overlong form
        {"txt.\xE2\x80\xAE"
         "exe",
         "txt.\\xE2\\x80\\xAEexe"}, // right-to-left override
        {"a\xE2\x81\xA6"
         "b\xE2\x81\xA9",
         "a\\xE2\\x81\\xA6b\\xE2\\x81\\xA9"},                     // isolates
        {"\xE2\x80\xA9\xE2\x80\xAF", "\xE2\x80\xA9\xE2\x80\xAF"}, // their neighbours stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::shown(c.text), c.shown);
    }
    testing_support::TempDir dir;
    // ESC ] 0; up to BEL is the sequence that sets a terminal's title, and it is also a legal file
    // name here.
    const auto hostile = (dir / "\x1B]0;owned\x07").string();
    const auto shownHostile = platform::shown(hostile);
    EXPECT_EQ(runTool({"dump", hostile}).err,
              "quorvine-db: cannot read " + shownHostile + ": No such file or directory\n");
    EXPECT_EQ(runTool({"\x1B[31m"}).err, "quorvine-db: unknown command '\\x1B[31m' (try --help)\n");
    // With a folder now at the same path, the name passes through a different message, which must
    // escape it too.
    std::filesystem::create_directory(hostile);
    EXPECT_EQ(runTool({"session", "init", hostile}).err,
              "quorvine-db: " + shownHostile + " is a directory\n");
    // The expected messages above are built with shown() itself, so this check makes sure that it
    // did take the escape byte out.
    EXPECT_EQ(shownHostile.find('\x1B'), std::string::npos);
}

TEST(Tool, DumpRefusesANameFileThatIsNone) {
    tool_tests::SmallDatabase db;
    ASSERT_TRUE(db.write());
    // MISC.DAT exists and is not empty, so the refusal must come from what the file contains.
    const auto run = tool_tests::dump(db.path("MISC.DAT"), db.path("MISC.DAT"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a NAME file"), std::string::npos) << run.err;
}

// Standard output on a full disk: every byte written is refused.
class FullDisk final : public std::streambuf {
  protected:
    // The buffer sets aside no space of its own, so single characters arrive here at once and bulk
    // writes go to xsputn; both report that nothing was taken.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Tool, OutputLostOnAFullDiskIsAFailure) {
    tool_tests::SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto work = db.path("ROOT.WRK").string();
    // `relatives` needs a work file to read, so one is made first, while output still works.
    ASSERT_EQ(runTool({"work-file", db.name().string(), "1", "-o", work}).status, 0);
    // These commands would otherwise succeed, so status 1 can come only from the lost output. The
    // report is sent to standard output by `-o -`.
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {"--version"},
        {"dump", "--help"},
        {"dump", db.name().string()},
        {"find", folder, "smith"},
        {"select", folder, "--list"},
        {"relatives", work, "--name", db.name().string()},
        {"report", folder, "--order", "id", "--wide", "cut", "-o", "-"},
    };
    for (const auto& args : cases) {
        // A new stream for each case, since a failed write leaves its error state set. The buffer
        // is declared before the stream that points to it and so outlives it.
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        // The library function is called directly because the fixture's runTool always writes to
        // memory.
        EXPECT_EQ(qdb::runTool(args, {out, err}), 1) << args.front();
        EXPECT_EQ(err.str(), "quorvine-db: cannot write the standard output\n") << args.front();
    }
}

} // namespace
