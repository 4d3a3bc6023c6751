/*
 * Checks how a path from the command line, either a folder or a session block file, becomes the
 * paths of the database's files. A block supplies the names, a folder without one falls back to
 * the standard names, and relative names are joined to the folder. The last two tests also run the
 * tool, to see that a control character in the NAME file's path stops the command and is printed
 * escaped.
 */
#include "dbkit/demo_database.hpp"
#include "dbkit/session_defaults.hpp"
#include "platform/shown_text.hpp"
#include "quorvine-db/database_location.hpp"
#include "session/session_block_file.hpp"
#include "support/temp_dir.hpp"
#include "tool_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace names = session::names;
using testing_support::TempDir;

// Clears the error first, so that a message seen after the call comes from this lookup and not
// from an earlier step that used the same string.
std::optional<qdb::DatabaseLocation> located(const std::filesystem::path& given,
                                             std::string& error) {
    error.clear();
    return qdb::locateDatabase(given, error);
}

TEST(DatabaseLocation, AFolderOrItsBlockNamesTheFilesInThatFolder) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(dbkit::writeDemoDatabase(dir.path(), error)) << error;
    for (const auto& given : {dir.path(), dir / "SESSION.BLK"}) {
        const auto location = located(given, error);
        ASSERT_TRUE(location) << error;
        EXPECT_EQ(location->file(names::NameFile), dir / "NAME.DAT");
        EXPECT_EQ(location->file(names::IndexFile), dir / "INDEX.DAT");
        EXPECT_EQ(location->file(names::SelectWorkFile), dir / "SELECT.WRK");
        // The printer destination names a device, not a file of the folder.
        EXPECT_EQ(location->file(names::PrinterDestination), "LPT1:");
    }
}

TEST(DatabaseLocation, AFolderWithoutABlockHasTheStandardNamesAndCaseDoesNotMatter) {
    TempDir dir;
    // The file exists in lower case, so the spelling on disk has to win. MISC.DAT does not exist
    // at all, and its standard upper-case name comes back.
    std::ofstream(dir / "name.dat") << "x";
    std::string error;
    const auto location = located(dir.path(), error);
    ASSERT_TRUE(location) << error;
    EXPECT_EQ(location->file(names::NameFile), dir / "name.dat");
    EXPECT_EQ(location->file(names::MiscFile), dir / "MISC.DAT");
}

TEST(DatabaseLocation, AnAbsoluteNameInTheBlockStaysAsItIs) {
    TempDir dir;
    auto block = dbkit::defaultSessionBlock();
    // The test never creates this file, so finding the location must not depend on the named file
    // being there.
    block.fileNames[names::NameFile] = platform::FixedText::of("/elsewhere/N.DAT");
    std::string error;
    ASSERT_TRUE(session::writeSessionBlockFile(dir / "MY.BLK", block, error)) << error;
    const auto location = located(dir / "MY.BLK", error);
    ASSERT_TRUE(location) << error;
    EXPECT_EQ(location->file(names::NameFile), "/elsewhere/N.DAT");
}

TEST(DatabaseLocation, NothingThereOrNoBlockIsOneLine) {
    TempDir dir;
    std::ofstream(dir / "NOT.BLK") << "no block at all";
    std::filesystem::create_directory(dir / "WITH");
    std::ofstream(dir / "WITH" / "SESSION.BLK") << "broken";
    struct Case {
        std::filesystem::path given;
        std::string error;
    };
    // The third case gives a folder, yet the message has to name the block inside it: once a
    // SESSION.BLK is present but unreadable as a block, the standard names are no fallback.
    for (const auto& c :
         {Case{dir / "MISSING", "cannot read " + (dir / "MISSING").string()},
          Case{dir / "NOT.BLK", (dir / "NOT.BLK").string() + " is no session block"},
          Case{dir / "WITH", (dir / "WITH" / "SESSION.BLK").string() + " is no session block"}}) {
        std::string error;
        EXPECT_FALSE(located(c.given, error));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// A block naming its NAME file with an escape sequence: the commands name that file, escaped,
// and say why it leads nowhere.
TEST(DatabaseLocation, ANameWithAControlCharacterIsShownAndRefused) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(dbkit::writeDemoDatabase(dir.path(), error)) << error;
    auto block = dbkit::defaultSessionBlock();
    block.fileNames[names::NameFile] = platform::FixedText::of("\x1B[2J.DAT");
    // Replaces the demo's own SESSION.BLK, so a lookup by folder meets the altered NAME entry
    // while the demo's other files stay in place.
    ASSERT_TRUE(session::writeSessionBlockFile(dir / "SESSION.BLK", block, error)) << error;
    const auto location = located(dir.path(), error);
    ASSERT_TRUE(location) << error;
    // The location keeps the raw escape byte; the escaped form belongs to messages alone.
    EXPECT_EQ(location->file(names::NameFile), dir / "\x1B[2J.DAT");
    EXPECT_EQ(qdb::whyNoFileName(location->file(names::NameFile)),
              "the name holds a control character");
    // An empty answer means that there is nothing against the name.
    EXPECT_EQ(qdb::whyNoFileName(location->file(names::MiscFile)), "");

    // The doubled backslash makes this the printable text \x1B, four characters in place of the
    // one raw byte.
    const auto expected =
        " NAME file " + (dir / "\\x1B[2J.DAT").string() + ": the name holds a control character\n";
    for (const std::string command : {"select", "report"}) {
        const auto run = tool_tests::runTool({command, dir.path().string()});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err, "quorvine-db " + command + ":" + expected);
    }
}

// A folder named with an escape sequence on the command line: the NAME file in it is refused
// as a name in a block is, by every command that reads it through the database.
TEST(DatabaseLocation, AFolderWithAControlCharacterIsShownAndRefused) {
    TempDir dir;
    const auto folder = dir / "\x1B[2J";
    std::string error;
    ASSERT_TRUE(dbkit::writeDemoDatabase(folder, error)) << error;
    const auto name = (folder / "NAME.DAT").string();
    const auto expected =
        ": NAME file " + platform::shown(name) + ": the name holds a control character\n";
    // The same NAME file is reached through its folder, by its own path and through --name. Just
    // the command's name at the front of the message may differ.
    const std::vector<std::vector<std::string>> cases = {
        {"find", folder.string(), "smith"},
        {"find", name, "smith"},
        {"select", folder.string()},
        {"relatives", (folder / "RELATION.WRK").string(), "--name", name},
    };
    for (const auto& args : cases) {
        const auto run = tool_tests::runTool(args);
        EXPECT_EQ(run.status, 1) << args.front();
        EXPECT_EQ(run.err, "quorvine-db " + args.front() + expected);
    }
}

} // namespace
