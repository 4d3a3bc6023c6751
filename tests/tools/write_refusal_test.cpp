/*
 * Runs the command-line tool's writing commands and checks when they replace a file and when they
 * refuse. Cases that need files plant them in a temporary folder, pass an argument list to
 * runTool, then compare the exit status, the error text and what is left on disk. Status 0 goes
 * with a write, 1 with a refusal over what is on disk, and 2 with arguments that are not accepted.
 * Commands taking one file name share a table of checks, while demo, which fills a folder, has
 * cases of its own.
 */
#include "dbkit/demo_database.hpp"
#include "session/session_block_file.hpp"
#include "support/file_text.hpp"
#include "tool_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using tool_tests::runTool;

// Reading this text back unchanged shows that a file was left alone, and reading anything else
// shows that it was replaced, so it must not be something a command could write itself.
constexpr const char* Kept = "a file of the user's own";

using testing_support::fileBytes;
using testing_support::fileText;

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the tool runs on it.
void writeKept(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << Kept;
}

struct OneFileCommand {
    const char* what;
    std::vector<std::string> words; // the file's name follows
};

const OneFileCommand OneFileCommands[] = {
    {"session init", {"session", "init"}},
    {"setup-table", {"setup-table"}},
};

// Copies the command's words, so the shared table stays as it is, then adds the file and last the
// extra words: session init with F and --force becomes "session init F --force".
std::vector<std::string> withFile(const OneFileCommand& command, const std::string& file,
                                  std::vector<std::string> more = {}) {
    auto args = command.words;
    args.push_back(file);
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(WriteRefusal, AnExistingFileIsLeftAloneWithOneLineAndStatus1) {
    for (const auto& command : OneFileCommands) {
        testing_support::TempDir dir;
        const auto file = (dir / "THERE.DAT").string();
        writeKept(file);
        const auto run = runTool(withFile(command, file));
        EXPECT_EQ(run.status, 1) << command.what;
        // Equality rather than a search: a second line or a stray word on the error stream fails
        // the case too.
        EXPECT_EQ(run.err, "quorvine-db: " + file + " exists; give --force to replace it\n")
            << command.what;
        EXPECT_EQ(fileText(file), Kept) << command.what;
    }
}

// A dangling link is something there too: writing would create the file it names.
TEST(WriteRefusal, ALinkCountsAsThereEvenWhenItLeadsNowhere) {
    for (const auto& command : OneFileCommands) {
        testing_support::TempDir dir;
        const auto link = dir / "LINK.DAT";
        // exists() follows links and would report this path as free, so the tool has to look at
        // the link itself to refuse here.
        std::filesystem::create_symlink(dir / "nowhere", link);
        EXPECT_EQ(runTool(withFile(command, link.string())).status, 1) << command.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << command.what;
    }
}

// The new file is written beside the old and renamed over it: a second name of the old file
// keeps the old bytes, and no temporary file is left behind.
TEST(WriteRefusal, ForceReplacesTheFileWholeBySafeSave) {
    for (const auto& command : OneFileCommands) {
        // Tries --force in two positions, after the file and straight after the first word:
        // "session init F --force" and "session --force init F". F holds the place of the path,
        // since the folder is made anew inside the loop.
        for (const auto& force : {withFile(command, "F", {"--force"}), [&] {
                                      auto args = withFile(command, "F");
                                      args.insert(args.begin() + 1, "--force");
                                      return args;
                                  }()}) {
            testing_support::TempDir dir;
            const auto file = dir / "THERE.DAT";
            writeKept(file);
            // Both names share one set of bytes at this point. Writing in place would change
            // OLD.DAT as well; renaming a new file over THERE.DAT leaves it untouched.
            std::filesystem::create_hard_link(file, dir / "OLD.DAT");
            auto args = force;
            std::replace(args.begin(), args.end(), std::string("F"), file.string());
            const auto run = runTool(args);
            EXPECT_EQ(run.status, 0) << command.what << ": " << run.err;
            EXPECT_NE(fileText(file), Kept) << command.what;
            EXPECT_EQ(fileText(dir / "OLD.DAT"), Kept) << command.what;
            // THERE.DAT and OLD.DAT make two entries; a temporary file left behind would make
            // three.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
                << command.what;
        }
    }
    // Differing from the old text is not proof of a good file, so the result is also read back as
    // a session block, this time with --force between the subcommand and the file.
    testing_support::TempDir dir;
    const auto block = dir / "SESSION.BLK";
    writeKept(block);
    ASSERT_EQ(runTool({"session", "init", "--force", block.string()}).status, 0);
    std::string error;
    EXPECT_TRUE(session::readSessionBlockFile(block, error)) << error;
}

// A slip of the name: --force replaces a file of the command's own kind, or a damaged one,
// but never another file of the database.
TEST(WriteRefusal, ForceNeverReplacesAnotherFileOfTheDatabase) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(dbkit::writeDemoDatabase(dir.path(), error)) << error;
    const struct {
        const char* what;
        std::vector<std::string> words;
        const char* file;
        bool replaced;
    } cases[] = {
        {"session block over NAME", {"session", "init"}, "NAME.DAT", false},
        {"session block over MISC", {"session", "init"}, "MISC.DAT", false},
        {"session block over setup table", {"session", "init"}, "PRINTER.TBL", false},
        {"session block over session block", {"session", "init"}, "SESSION.BLK", true},
        {"setup table over INDEX", {"setup-table"}, "INDEX.DAT", false},
        {"setup table over work file", {"setup-table"}, "RELATION.WRK", false},
        {"setup table over session block", {"setup-table"}, "SESSION.BLK", false},
        {"setup table over setup table", {"setup-table"}, "PRINTER.TBL", true},
    };
    // The rows share one folder. A replaced file is still of the same kind afterwards, so later
    // rows find what they expect: SESSION.BLK is rewritten by session init and then still refuses
    // setup-table.
    for (const auto& c : cases) {
        const auto file = dir / c.file;
        // copy_file fails when its target exists, so the previous row's copy goes first; on the
        // first row there is nothing to remove, which is no error.
        std::filesystem::remove(dir / "BEFORE");
        std::filesystem::copy_file(file, dir / "BEFORE");
        auto args = c.words;
        args.insert(args.end(), {"--force", file.string()});
        const auto run = runTool(args);
        if (c.replaced) {
            EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, "quorvine-db: " + file.string() +
                               " is another file of the database; it is not replaced\n")
            << c.what;
        EXPECT_EQ(fileBytes(file), fileBytes(dir / "BEFORE")) << c.what;
    }
}

TEST(WriteRefusal, DemoNamesEveryFileItWouldReplaceAndWritesNone) {
    testing_support::TempDir dir;
    writeKept(dir / "NAME.DAT");
    writeKept(dir / "SESSION.BLK");
    const auto run = runTool({"demo", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvine-db: " + dir.path().string() +
                  " already holds NAME.DAT and SESSION.BLK; give --force to replace them\n");
    EXPECT_EQ(fileText(dir / "NAME.DAT"), Kept);
    // Still only the two planted files: the refusal came before any of the missing demo files was
    // written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    // Planted last but named second, so the message follows neither the order of planting nor the
    // alphabet. Three names also bring in the comma before the final "and".
    writeKept(dir / "MISC.DAT");
    EXPECT_EQ(runTool({"demo", dir.path().string()}).err,
              "quorvine-db: " + dir.path().string() +
                  " already holds NAME.DAT, MISC.DAT and SESSION.BLK; give --force to replace "
                  "them\n");

    // As above, a second name for the old bytes shows that demo renames new files into place too.
    std::filesystem::create_hard_link(dir / "NAME.DAT", dir / "OLD.DAT");
    const auto forced = runTool({"demo", "--force", dir.path().string()});
    ASSERT_EQ(forced.status, 0) << forced.err;
    for (const auto& name : dbkit::demoFileNames()) {
        EXPECT_NE(fileText(dir / name), Kept) << name;
    }
    EXPECT_EQ(fileText(dir / "OLD.DAT"), Kept);
    // Written anew, every file stays as the first run wrote it; only --force gets there.
    EXPECT_EQ(runTool({"demo", dir.path().string()}).status, 1);
    EXPECT_EQ(runTool({"demo", dir.path().string(), "--force"}).status, 0);
}

TEST(WriteRefusal, ADemoIntoAFreshOrForeignFolderNeedsNoForce) {
    testing_support::TempDir dir;
    // Not a name that demo writes, so its presence neither blocks the run nor is it touched.
    writeKept(dir / "NOTES.TXT");
    EXPECT_EQ(runTool({"demo", dir.path().string()}).status, 0);
    EXPECT_EQ(fileText(dir / "NOTES.TXT"), Kept);
    // Neither "new" nor "folder" exists yet; the command has to create both levels.
    EXPECT_EQ(runTool({"demo", (dir / "new" / "folder").string()}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "new" / "folder" / "SESSION.BLK"));
}

// Not even --force puts a file where a folder is.
TEST(WriteRefusal, AFolderInThePlaceOfAFileIsRefusedEvenWithForce) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir / "INDEX.DAT");
    for (const auto& args : {std::vector<std::string>{"demo", dir.path().string()},
                             std::vector<std::string>{"demo", "--force", dir.path().string()}}) {
        const auto run = runTool(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "quorvine-db: " + (dir / "INDEX.DAT").string() + " is a directory\n");
        // NAME.DAT is free to be written, so its absence shows that the folder is noticed before
        // the first file goes out.
        EXPECT_FALSE(std::filesystem::exists(dir / "NAME.DAT"));
    }
}

// The rows cover a word that merely begins with --force, --force with no file or folder after it,
// and a command that does not take it. Each must end in status 2, not the 1 of a refused write.
TEST(WriteRefusal, ForceIsTakenOnlyByTheWritingCommands) {
    for (const auto& args : {std::vector<std::string>{"session", "init", "--forced", "F"},
                             std::vector<std::string>{"session", "init", "--force"},
                             std::vector<std::string>{"setup-table", "--force"},
                             std::vector<std::string>{"demo", "--force"},
                             std::vector<std::string>{"dump", "--force", "F"}}) {
        EXPECT_EQ(runTool(args).status, 2) << args.front() << ' ' << args.back();
    }
}

} // namespace
