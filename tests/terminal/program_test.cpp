// The real quorvine in a real terminal: the main screen, the keys through the main menu, the
// hand-over on F9 and the ways it refuses to start.
#include "database/name_record.hpp"
#include "platform/record_file.hpp"
#include "platform/text_helpers.hpp"
#include "session/session_block_file.hpp"
#include "support/file_text.hpp"
#include "support/main_screen_picture.hpp"
#include "terminal/tmux_session.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace terminal_testing;
namespace fs = std::filesystem;

// Each test gets its own folder holding a new SESSION.BLK made by the database tool. If that step
// fails, the assertion in SetUp keeps the test body from running.
class ProgramInTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system(("'" QUORVINE_DB_BINARY "' session init '" +
                               (folder / "SESSION.BLK").string() + "' >/dev/null")
                                  .c_str()),
                  0);
    }

    // The suite's other programs, as shell scripts that say how they were started.
    void installSuitePrograms() {
        // Must run before start, which copies the search path into the shell command.
        fs::create_directories(folder / "suite");
        for (const char* program : {"TELVARO", "dolvane"}) {
            const auto path = folder / "suite" / program;
            std::ofstream(path) << "#!/bin/sh\necho \"" << program << " started with $# $1\"\n";
            // The unnamed stream above is closed at the end of its statement, so the script is
            // complete by now. Without the execute permission it could not be started as a
            // program.
            fs::permissions(path, fs::perms::owner_all);
        }
        // In front of the system folders, so these scripts are found first.
        path = (folder / "suite").string() + ":" + path;
    }

    // quorvine started from a shell that first writes a line, and afterwards its status.
    std::unique_ptr<TmuxSession> start(const std::string& arguments = "SESSION.BLK",
                                       int columns = 80) {
        // The binary's path is passed as $0, so it needs no quoting of its own. The arguments are
        // pasted into the script instead and split into words by the shell; an empty string starts
        // the program with none. The final sleep keeps the terminal open, so the screen can still
        // be read after the program has ended.
        auto session = std::make_unique<TmuxSession>(
            std::vector<std::string>{"sh", "-c",
                                     "echo before; PATH=" + path + " \"$0\" " + arguments +
                                         "; echo \"status $?\"; exec sleep 600",
                                     QUORVINE_BINARY},
            TmuxOptions{columns, 25, "tmux-256color", folder.path()});
        return session;
    }

    // quorvine itself, a child of the shell that starts it.
    static pid_t programOf(const TmuxSession& session) {
        const auto shell = std::to_string(session.programProcess());
        std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
        // Stays 0 when the list of children is empty or cannot be read. A caller must check for
        // that before sending a signal, since kill with process 0 signals the caller's own process
        // group.
        pid_t pid = 0;
        children >> pid;
        return pid;
    }

    session::SessionBlock writtenBlock() {
        std::string error;
        auto block = session::readSessionBlockFile(folder / "SESSION.BLK", error);
        EXPECT_TRUE(block) << error;
        // An unreadable block has already failed the test above; the default block lets the caller
        // carry on without touching an empty optional.
        return block ? *block : session::SessionBlock{};
    }

    testing_support::TempDir folder;
    // No menu or initialiser program of the suite is installed unless a test installs them.
    std::string path = "/usr/bin:/bin";
};

// A folder nothing can be written into while the value lives. Folder permissions do not hold
// for root, so root marks the folder immutable instead, which root's writes cannot get past
// either.
class UnwritableFolder {
  public:
    // Locks the folder and then tries to create a file in it, because a successful chmod or flag
    // change does not prove that writes are refused. Callers must ask locked() before relying on
    // it.
    explicit UnwritableFolder(fs::path folder) : folder_(std::move(folder)) {
        if (::geteuid() != 0) {
            immutable_ = false;
            locked_ = ::chmod(folder_.c_str(), 0500) == 0;
            reason = std::strerror(EACCES);
        } else {
            locked_ = setImmutable(true);
            // An immutable folder refuses a write with a different error than missing permissions
            // do, so the expected message depends on who runs the test.
            reason = std::strerror(EPERM);
        }
        // Only a folder that really refuses a new file is a test of anything.
        const auto probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            // This changes just the answer of locked(). The mode or flag set above is still undone
            // later, as unlock does not look at locked_.
            locked_ = false;
        }
    }
    // Runs at the end of the test body, before the fixture's temporary folder is removed; a folder
    // still locked then could not be emptied.
    ~UnwritableFolder() { unlock(); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool locked() const { return locked_; }
    void unlock() {
        // Tells which kind of lock to undo. It is cleared after the first call, so a second one,
        // such as the destructor's after an explicit unlock, merely sets the mode to 0700.
        if (immutable_) {
            setImmutable(false);
            immutable_ = false;
        } else {
            ::chmod(folder_.c_str(), 0700);
        }
        locked_ = false;
    }
    std::string reason; // what the system says to a write into it

  private:
    bool setImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return false;
        }
        // The set call replaces the whole set of flags, so the present ones are read first and one
        // bit is changed in them.
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // If the read failed, flags does not hold the folder's real flags, and the short circuit
        // keeps them from being written back.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    fs::path folder_;
    bool immutable_ = true;
    bool locked_ = false;
};

TEST_F(ProgramInTerminal, F9IntoAnUnwritableFolderShowsWhyAndEscapeGivesBackTheMenu) {
    fs::create_directories(folder / "blocks");
    // The block moves to a subfolder, so that folder alone can be locked while the rest of the
    // test folder stays writable.
    fs::rename(folder / "SESSION.BLK", folder / "blocks" / "SESSION.BLK");
    auto session = start("blocks/SESSION.BLK");
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(24, "╚═══")) << session->dump();
    session->press({"F2"});
    ASSERT_TRUE(session->waitForRow(25, "Change PRINTER Parameters")) << session->dump();
    session->press({"Tab", "Tab"});
    session->type("132");
    session->press({"F10"});
    ASSERT_TRUE(session->waitForRow(7, "Forms WIDTH: 132")) << session->dump();

    // Locked after the edit and just before F9, so the refusal meets a block with a change waiting
    // to be written.
    UnwritableFolder locked(folder / "blocks");
    if (!locked.locked()) {
        GTEST_SKIP() << "this file system lets every write into a folder through";
    }
    session->press({"F9"});
    ASSERT_TRUE(session->waitForRow(25, "Put PROGRAM disk in default drive... " + locked.reason))
        << session->dump();
    session->press({"Escape"});
    // Back at the menu: the message goes, the edit is still there and the menu answers again.
    bool cleared = false;
    // Up to 750 looks with 20 ms between them, about 15 seconds in all, for the message row to
    // become empty.
    for (int tries = 0; tries < 750 && !cleared; ++tries) {
        cleared = session->row(25).empty();
        if (!cleared) {
            ::usleep(20000);
        }
    }
    ASSERT_TRUE(cleared) << session->dump();
    EXPECT_NE(session->row(7).find("Forms WIDTH: 132"), std::string::npos) << session->dump();
    session->press({"F2"});
    ASSERT_TRUE(session->waitForRow(25, "Change PRINTER Parameters")) << session->dump();
    // Ends the printer edit that was opened to prove the menu answers, so the next F9 goes to the
    // menu again.
    session->press({"F10"});

    locked.unlock();
    session->press({"F9"});
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
    std::string error;
    const auto block = session::readSessionBlockFile(folder / "blocks" / "SESSION.BLK", error);
    ASSERT_TRUE(block) << error;
    // The width typed before the refused F9 must be in the block that the second F9 wrote.
    EXPECT_EQ(block->printerByte(3), 132);
}

TEST_F(ProgramInTerminal, PaintsTheMainScreen) {
    auto session = start();
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(24, "╚═══")) << session->dump();
    const auto rows = session->screen();
    // Checked before the loop, because at() throws when a row is missing. Screen row 1 is element
    // 0 in both lists.
    ASSERT_EQ(rows.size(), 25u) << session->dump();
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rows.at(static_cast<std::size_t>(row - 1)),
                  testing_support::MainScreenWithoutData[row - 1])
            << "row " << row << session->dump();
    }
}

TEST_F(ProgramInTerminal, EditsReachTheBlockThatF9HandsOver) {
    auto session = start();
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(24, "╚═══")) << session->dump();

    session->press({"F1"});
    ASSERT_TRUE(session->waitForRow(25, "Change FILE Names, then Press F1")) << session->dump();
    session->press({"C-End"});
    session->type("family.dat");
    session->press({"Down"}); // an end key that accepts the edit
    // The new NAME file is opened at once; there is none of that name here.
    ASSERT_TRUE(session->waitForRow(25, "Unable to open file FAMILY.DAT    ..."))
        << session->dump();
    // Answers the message about the missing file; the new name must stand although nothing could
    // be opened under it.
    session->type(" ");
    ASSERT_TRUE(session->waitForRow(6, "NAME File: FAMILY.DAT")) << session->dump();

    session->press({"F2"});
    ASSERT_TRUE(session->waitForRow(25, "Change PRINTER Parameters")) << session->dump();
    session->press({"Tab", "Tab"});
    session->type("132"); // the last cell typed moves on to LENGTH
    session->press({"Tab"});
    // Two blanks and a digit fill three cells, and the main screen then shows them unchanged as
    // "OFFSET:   7".
    session->type("  7");
    session->press({"F10"});
    ASSERT_TRUE(session->waitForRow(7, "Forms WIDTH: 132")) << session->dump();
    ASSERT_TRUE(session->waitForRow(8, "OFFSET:   7")) << session->dump();

    session->press({"F9"});
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
    // The shell's screen is back as it was, with the cursor.
    EXPECT_EQ(session->row(1), "before");
    EXPECT_EQ(session->row(2), "status 0");
    // The two flags are read as one text: 0 for the alternate screen being off, then 1 for a
    // visible cursor.
    EXPECT_EQ(session->query("#{alternate_on}#{cursor_flag}"), "01");

    const auto block = writtenBlock();
    // The name was typed in small letters and is stored in capitals. It has 10 characters and the
    // field 14, so four blanks follow.
    EXPECT_EQ(block.fileNames[session::names::NameFile].str(), "FAMILY.DAT    ");
    EXPECT_EQ(block.printerByte(3), 132);
    // Comes before the dump below, whose output file in the same folder would otherwise count as
    // something left behind.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename(), "SESSION.BLK") << "left beside the block";
    }

    const auto dump = folder / "dump.txt";
    ASSERT_EQ(std::system(("'" QUORVINE_DB_BINARY "' dump '" + (folder / "SESSION.BLK").string() +
                           "' >'" + dump.string() + "'")
                              .c_str()),
              0);
    const auto text = testing_support::fileText(dump);
    // Reads the name a second time through the separate tool, so the check does not rest on this
    // test's own block reader alone.
    EXPECT_NE(text.find("fileNames[2] (14) \"FAMILY.DAT    \""), std::string::npos) << text;
}

TEST_F(ProgramInTerminal, WithoutAUsableBlockItSaysHowToMakeOneAndLeavesTheScreenAlone) {
    auto block = writtenBlock();
    // A frequency of 0 is enough to make an otherwise good block unusable for the program.
    block.toneFrequency = 0;
    std::string error;
    ASSERT_TRUE(session::writeSessionBlockFile(folder / "NOTONE.BLK", block, error)) << error;
    std::ofstream(folder / "GARBAGE.BLK") << "not a block";

    // In turn: no argument, a readable block without a tone, a file that is not a block, and no
    // file at all. No suite program is installed here, so the first case ends in the message too.
    for (const char* arguments : {"", "NOTONE.BLK", "GARBAGE.BLK", "MISSING.BLK"}) {
        auto session = start(arguments, 200); // wide enough for the message on one row
        ASSERT_TRUE(session->started()) << session->failure();
        ASSERT_TRUE(session->waitFor("status 2")) << arguments << session->dump();
        EXPECT_EQ(session->row(1), "before") << arguments;
        // A search from the end limited to position 0 finds the text just when the row begins with
        // it.
        EXPECT_EQ(session->row(2).rfind("quorvine: ", 0), 0u) << arguments << session->dump();
        EXPECT_NE(session->row(2).find("quorvine-db session init"), std::string::npos) << arguments;
        // The status directly below the message shows that the message took one row and nothing
        // else was written.
        EXPECT_EQ(session->row(3), "status 2") << arguments << session->dump();
        EXPECT_EQ(session->query("#{alternate_on}"), "0") << arguments;
    }
}

TEST_F(ProgramInTerminal, HelpSaysHowToStartItAndLeavesTheScreenAlone) {
    auto session = start("--help", 200);
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
    // Row 1 holds the shell's own "before", so the program's first line of output is on row 2.
    EXPECT_EQ(session->row(2), "usage: quorvine SESSION.BLK") << session->dump();
    EXPECT_EQ(session->query("#{alternate_on}"), "0");
}

TEST_F(ProgramInTerminal, TheDemoDatabaseShowsItsCountsWithTheWholeFileSelected) {
    ASSERT_EQ(std::system(
                  ("'" QUORVINE_DB_BINARY "' demo '" + (folder / "demo").string() + "' >/dev/null")
                      .c_str()),
              0);
    platform::RecordFile names;
    ASSERT_TRUE(names.open(folder / "demo" / "NAME.DAT", 100));
    // The expected number is read from the first record of the demo's own NAME file, so the test
    // does not depend on how many people the demo holds.
    const auto count = database::NameHeader::from(names.read(1)).individualCount;
    // Both numbers on the menu row are five wide: 3010 would show as "( 3010 of  3010)".
    const auto shown = platform::rightAligned(count, 5);

    // Does not use start, which would run in the fixture's folder; the working directory must be
    // the demo folder, where the data files and their block lie.
    auto session = std::make_unique<TmuxSession>(
        std::vector<std::string>{"sh", "-c",
                                 "PATH=/usr/bin:/bin \"$0\" SESSION.BLK; echo \"status $?\"; "
                                 "exec sleep 600",
                                 QUORVINE_BINARY},
        TmuxOptions{80, 25, "tmux-256color", folder / "demo"});
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(
        session->waitForRow(10, "A.FullFile B.Select File (" + shown + " of " + shown + ")"))
        << session->dump();
    session->press({"F9"});
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
}

TEST_F(ProgramInTerminal, TheSuitesProgramsTakeOverWhenInstalled) {
    installSuitePrograms();
    auto leaving = start();
    ASSERT_TRUE(leaving->started()) << leaving->failure();
    ASSERT_TRUE(leaving->waitForRow(24, "╚═══")) << leaving->dump();
    leaving->press({"F9"});
    ASSERT_TRUE(leaving->waitFor("status 0")) << leaving->dump();
    // The script prints its argument count and first argument, so this shows that the block's name
    // was handed on.
    EXPECT_EQ(leaving->row(2), "TELVARO started with 1 SESSION.BLK") << leaving->dump();

    auto withoutBlock = start("");
    ASSERT_TRUE(withoutBlock->started()) << withoutBlock->failure();
    ASSERT_TRUE(withoutBlock->waitFor("status 0")) << withoutBlock->dump();
    // Without an argument the other program is started, and it gets none either.
    EXPECT_EQ(withoutBlock->row(2), "dolvane started with 0") << withoutBlock->dump();
}

// A terminal normally turns this key into a quit signal. Here it must reach the program as a
// character, first in the main menu and then in a field.
TEST_F(ProgramInTerminal, CtrlBackslashIsTheKeyOfCode28NotAWayOut) {
    auto session = start();
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(24, "╚═══")) << session->dump();
    // The flag has to be off beforehand, or the check after the key would prove nothing.
    ASSERT_EQ(session->query("#{window_bell_flag}"), "0");
    session->press({"C-\\"}); // the main menu answers a key it does not know with the tone
    EXPECT_TRUE(session->waitForQuery("#{window_bell_flag}", "1")) << session->dump();

    session->press({"F1"});
    ASSERT_TRUE(session->waitForRow(25, "Change FILE Names, then Press F1")) << session->dump();
    // Taken once the editor is open. What counts is the difference: column 20 must become 21 while
    // the row stays the same.
    const int column = std::stoi(session->query("#{cursor_x}"));
    const auto row = session->query("#{cursor_y}");
    session->press({"C-\\"}); // the field editor moves right with it
    EXPECT_TRUE(
        session->waitForQuery("#{cursor_x} #{cursor_y}", std::to_string(column + 1) + " " + row))
        << session->dump();
    // Leaves the field editor first, so that F9 reaches the main menu.
    session->press({"Escape"});
    session->press({"F9"});
    EXPECT_TRUE(session->waitFor("status 0")) << session->dump();
}

// Terminals carry what the program's screen held over to the shell's when their size changed
// under it, and keep a scroll region that no longer fits; whatever sizes came in between, the
// shell must get back the screen it had.
TEST_F(ProgramInTerminal, AfterAnyResizesLeavingGivesTheShellItsScreenBack) {
    // Both cases start at 70 by 20, too small for the program, and end at 80 by 25. The second
    // passes through a larger size on the way and ends the program by a signal instead of a key.
    struct Case {
        const char* how;
        std::vector<std::pair<int, int>> sizes;
        const char* status;
    };
    const Case cases[] = {
        {"F9", {{80, 25}}, "status 0"},
        {"SIGTERM", {{100, 30}, {80, 25}}, "status 143"},
    };
    for (const auto& c : cases) {
        TmuxSession session({"sh", "-c",
                             "echo 'line 1'; echo 'line 2'; echo 'line 3'; PATH=" + path +
                                 " \"$0\" SESSION.BLK; echo \"status $?\"; exec sleep 600",
                             QUORVINE_BINARY},
                            {70, 20, "tmux-256color", folder.path()});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, "quorvine needs a terminal")) << c.how << session.dump();
        for (const auto& [columns, rows] : c.sizes) {
            // The sizes follow each other without waiting for a repaint; the wait below looks for
            // the finished main screen.
            session.resize(columns, rows);
        }
        ASSERT_TRUE(session.waitForRow(24, "╚═══")) << c.how << session.dump();
        // Compared as a string, since == on two character pointers would compare addresses.
        if (c.how == std::string("F9")) {
            session.press({"F9"});
        } else {
            const pid_t program = programOf(session);
            // A process number of 0 would make the next line signal the test's own process group.
            ASSERT_GT(program, 0) << c.how;
            ASSERT_EQ(::kill(program, SIGTERM), 0) << c.how;
        }
        ASSERT_TRUE(session.waitFor(c.status)) << c.how << session.dump();

        // The whole screen is compared: three lines from the shell, the status and 21 empty rows.
        // For SIGTERM, which is signal 15, the shell reports 128 + 15 = 143.
        std::vector<std::string> expected(25, "");
        expected[0] = "line 1";
        expected[1] = "line 2";
        expected[2] = "line 3";
        expected[3] = c.status;
        EXPECT_EQ(session.screen(), expected) << c.how << session.dump();
        EXPECT_EQ(session.query("#{history_size}"), "0") << c.how; // nothing scrolled away
    }
}

} // namespace
