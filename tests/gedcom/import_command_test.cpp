// What `quorvine-db import` and `work-file` refuse, and how a failed import leaves the folder.
#include "imported_database.hpp"
#include "support/read_only_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using gedcom_tests::gedcomText;
using gedcom_tests::ImportedDatabase;
using tool_tests::runTool;
namespace fs = std::filesystem;

const std::string OnePerson = gedcomText("0 @I1@ INDI\n1 NAME Ann /Lee/\n");

// The folder's entries, so a test can see that nothing was left beside the target.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ImportCommand, MalformedFilesAreRefusedWithTheirLineAndNothingIsWritten) {
    const struct {
        const char* what;
        // Held with an explicit length because the binary case contains zero bytes, which would
        // end a C string early.
        std::string text;
        const char* message;
    } cases[] = {
        {"bad levels", "0 HEAD\n0 @I1@ INDI\n2 NAME Ann\n0 TRLR\n",
         "line 3: level 2 follows level 0 (a level may rise by one only)"},
        {"binary junk", std::string("0 HEAD\n\x7F\x45LF\x02\x01\x01\0\0\0", 17),
         "line 2: a control character (0x7F) in the text: binary data, not a GEDCOM line"},
        {"a line of a megabyte", "0 HEAD\n1 NOTE " + std::string(1 << 20, 'x') + "\n0 TRLR\n",
         "line 2: a line longer than 32767 characters"},
        {"a truncated file", "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Le",
         "line 3: the file ends without its closing 0 TRLR line: it seems cut short"},
        {"no individual", gedcomText(""), "the file holds no individual (no INDI record)"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        const auto file = ImportedDatabase::written(dir, c.text);
        const auto run = runTool({"import", file.string(), (dir / "db").string()});
        EXPECT_EQ(run.status, 1) << c.what;
        // Everything about a refusal goes to the error output, so the normal output has to stay
        // empty.
        EXPECT_TRUE(run.out.empty()) << c.what;
        EXPECT_TRUE(run.err.starts_with("quorvine-db import: " + file.string() + ": " + c.message))
            << c.what << ": " << run.err;
        // The message promises that nothing was written; the listing of the folder below holds it
        // to that.
        EXPECT_TRUE(run.err.ends_with("; nothing written\n")) << c.what << ": " << run.err;
        // One newline means one line of message, even when the file's own content is binary or a
        // megabyte long.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what;
        // Neither the target folder nor a temporary one beside it may remain, so the GEDCOM file
        // is the sole entry.
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"test.ged"}) << c.what;
    }
}

TEST(ImportCommand, TextsFromTheFileAndTheArgumentsAreShownEscaped) {
    testing_support::TempDir dir;
    // The name holds an escape character that a terminal would act on. The xref in the file holds
    // another, so both sources of text are covered by a single run.
    const auto file = dir / "odd\x1B]0;name.ged";
    std::ofstream(file, std::ios::binary) << gedcomText("0 @I\x1B[2J@ INDI\n1 NAME Ann /Lee/\n");
    const auto run = runTool({"import", file.string(), (dir / "db").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    // The escape character is shown as the four characters \x1B and the rest of the name is left
    // readable.
    EXPECT_NE(run.out.find("from odd\\x1B]0;name.ged ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("for @I\\x1B[2J@ \"Ann Lee\""), std::string::npos) << run.out;
    // An unknown --root is repeated in the error message, so the error output needs the same
    // treatment as the normal one.
    const auto unknown =
        runTool({"import", file.string(), (dir / "db2").string(), "--root", "@X\x1B[2J@"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err.find('\x1B'), std::string::npos) << unknown.err;
}

TEST(ImportCommand, MoreIndividualsThanADatabaseHoldsAreRefused) {
    std::string records;
    // One more than the limit of 32767, the largest signed 16-bit number. A bare INDI line is
    // enough to count as an individual.
    for (int i = 1; i <= 32768; ++i) {
        records += "0 @I" + std::to_string(i) + "@ INDI\n";
    }
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(dir, gedcomText(records));
    const auto run = runTool({"import", file.string(), (dir / "db").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvine-db import: " + file.string() +
                           ": the file holds 32768 individuals; a database holds at most 32767; "
                           "nothing written\n");
    // The count is checked before the target is made, so no folder is left half filled.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"test.ged"});
}

TEST(ImportCommand, AnEarlierImportIsReplacedOnlyWithForceAndOnlyWhenItHoldsImportFiles) {
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(dir, OnePerson);
    const auto target = dir / "db";
    ASSERT_EQ(runTool({"import", file.string(), target.string()}).status, 0);
    // The content of NAME.DAT serves as a fingerprint of the first import: it must be unchanged
    // after a failed replacement and different after a successful one.
    const auto firstName = gedcom_tests::fileText(target / "NAME.DAT");

    const auto again = runTool({"import", file.string(), target.string()});
    EXPECT_EQ(again.status, 1);
    // The message names the first entry and counts the others, so a finished import has nine
    // entries here.
    EXPECT_EQ(again.err, "quorvine-db import: " + target.string() +
                             " already holds ADDRESS.DAT and 8 other entries; give --force to "
                             "replace an earlier import\n");

    // A failed import with --force leaves the earlier one as it was.
    const auto broken = ImportedDatabase::written(dir, "0 HEAD\n0 @I1@ INDI\n");
    // The new file lacks its trailer, so the import fails in spite of --force. It was written
    // under the same name, test.ged, so from here on the path in file leads to this broken text.
    EXPECT_EQ(runTool({"import", broken.string(), target.string(), "--force"}).status, 1);
    EXPECT_EQ(gedcom_tests::fileText(target / "NAME.DAT"), firstName);

    // A separate name is used for the good replacement. It has another person and one individual
    // more, so its NAME.DAT cannot equal the first.
    std::ofstream(dir / "other.ged", std::ios::binary)
        << gedcomText("0 @I1@ INDI\n1 NAME Bob /Ray/\n0 @I2@ INDI\n");
    const auto replaced =
        runTool({"import", (dir / "other.ged").string(), target.string(), "--force"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(gedcom_tests::fileText(target / "NAME.DAT"), firstName);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"db", "other.ged", "test.ged"}))
        << "nothing is left beside the target";

    std::ofstream(target / "letters.txt") << "keep me";
    // The file given here is the broken one, yet the message is about letters.txt: the target is
    // checked before the GEDCOM text is reported on. A single unknown entry is enough to stop the
    // replacement, even with --force.
    const auto stranger = runTool({"import", file.string(), target.string(), "--force"});
    EXPECT_EQ(stranger.status, 1);
    EXPECT_EQ(stranger.err, "quorvine-db import: " + target.string() +
                                " holds letters.txt, which is no file of an import; it is not "
                                "replaced\n");

    const auto plain = dir / "plain";
    std::ofstream(plain) << "x";
    // --force replaces an earlier import but never a plain file that happens to stand at the
    // target's path.
    const auto notFolder = runTool({"import", file.string(), plain.string(), "--force"});
    EXPECT_EQ(notFolder.err,
              "quorvine-db import: " + plain.string() + " exists and is not a folder\n");
}

TEST(ImportCommand, ForceReplacesTheImportsFilesAndKeepsThoseTheProgramWrote) {
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(dir, OnePerson);
    const auto target = dir / "db";
    ASSERT_EQ(runTool({"import", file.string(), target.string()}).status, 0);
    const auto firstName = gedcom_tests::fileText(target / "NAME.DAT");
    // These names are not made by the import but are accepted in its folder, unlike letters.txt in
    // the test before. They have to come through a replacement with their content unchanged.
    const std::vector<std::pair<std::string, std::string>> userFiles = {
        {"SELECT.WRK", "saved selections"},
        {"QUORVINE.OPT", "report options"},
        {"REPORT.TXT", "the last report"},
    };
    for (const auto& [name, text] : userFiles) {
        std::ofstream(target / name, std::ios::binary) << text;
    }
    // This one belongs to the import itself, so the user's text in it is expected to be lost, in
    // contrast to the three files above.
    std::ofstream(target / "SESSION.BLK", std::ios::binary) << "the user's block";

    std::ofstream(dir / "other.ged", std::ios::binary)
        << gedcomText("0 @I1@ INDI\n1 NAME Bob /Ray/\n0 @I2@ INDI\n");
    const auto replaced =
        runTool({"import", (dir / "other.ged").string(), target.string(), "--force"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(gedcom_tests::fileText(target / "NAME.DAT"), firstName);
    EXPECT_NE(gedcom_tests::fileText(target / "SESSION.BLK"), "the user's block");
    // Finding the new surname shows that the folder holds the second import, not just that
    // NAME.DAT changed.
    EXPECT_TRUE(gedcom_tests::fileText(target / "PEOPLE.TSV").find("Ray") != std::string::npos);
    for (const auto& [name, text] : userFiles) {
        EXPECT_EQ(gedcom_tests::fileText(target / name), text) << name;
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"db", "other.ged", "test.ged"}));

    // A link stays a link to the file it names.
    fs::remove(target / "SELECT.WRK");
    std::ofstream(dir / "shared.wrk") << "shared selections";
    // The link leads out of the target folder. Keeping a file by copying its content would turn
    // the link into a plain file, which the two checks after the import would catch.
    fs::create_symlink(dir / "shared.wrk", target / "SELECT.WRK");
    ASSERT_EQ(runTool({"import", file.string(), target.string(), "--force"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(target / "SELECT.WRK"));
    // read_symlink gives the path stored in the link without following it, so the link has to name
    // the same file as before.
    EXPECT_EQ(fs::read_symlink(target / "SELECT.WRK"), dir / "shared.wrk");

    // A file that cannot be kept stops the import before anything is replaced.
    const auto nameBefore = gedcom_tests::fileText(target / "NAME.DAT");
    // Without read permission the file cannot be carried over to the new folder. The import then
    // has to give up instead of replacing the folder without it.
    fs::permissions(target / "REPORT.TXT", fs::perms::none);
    {
        // The inner block ends the guard's life before the permissions are restored and the files
        // are read again.
        testing_support::ReadOnlyFolder guard(target);
        const auto unreadable =
            runTool({"import", (dir / "other.ged").string(), target.string(), "--force"});
        EXPECT_EQ(unreadable.status, 1);
        EXPECT_EQ(unreadable.err, "quorvine-db import: cannot read " +
                                      (target / "REPORT.TXT").string() +
                                      ": Permission denied; nothing written\n");
    }
    // Read permission has to come back first, or the check of REPORT.TXT below could not open the
    // file.
    fs::permissions(target / "REPORT.TXT", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(gedcom_tests::fileText(target / "NAME.DAT"), nameBefore);
    EXPECT_EQ(gedcom_tests::fileText(target / "REPORT.TXT"), "the last report");
    // The failed attempt leaves nothing beside the target either; shared.wrk is the file that the
    // link names.
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"db", "other.ged", "shared.wrk", "test.ged"}));
}

TEST(ImportCommand, AnEmptyFolderIsFilledAndAMissingFileIsNamedWithItsReason) {
    testing_support::TempDir dir;
    fs::create_directory(dir / "empty");
    const auto file = ImportedDatabase::written(dir, OnePerson);
    // An existing folder needs no --force as long as it is empty. The path is given with a slash
    // at its end, which must not change the result.
    EXPECT_EQ(runTool({"import", file.string(), (dir / "empty/").string()}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "empty" / "NAME.DAT"));

    const auto missing = runTool({"import", (dir / "none.ged").string(), (dir / "db").string()});
    EXPECT_EQ(missing.status, 1);
    // The system's own reason follows the path, so a missing file can be told from one that may
    // not be read.
    EXPECT_EQ(missing.err, "quorvine-db import: cannot read " + (dir / "none.ged").string() +
                               ": No such file or directory\n");
    // Status 2 is for a command line of the wrong shape, here a target missing or one argument too
    // many. Status 1 is for a proper command that could not be carried out.
    EXPECT_EQ(runTool({"import", file.string()}).status, 2);
    EXPECT_EQ(runTool({"import", file.string(), "a", "b"}).status, 2);
}

TEST(WorkFileCommand, WritesBesideTheNameFileOrWhereAskedAndRefusesWhatItMustNot) {
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(
        dir, gedcomText("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Tom "
                        "/Lee/\n1 SEX M\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"));
    const auto db = dir / "db";
    ASSERT_EQ(runTool({"import", file.string(), db.string()}).status, 0);
    const auto name = (db / "NAME.DAT").string();

    // The import's own work file is there: it is replaced only when asked.
    const auto refused = runTool({"work-file", name, "2"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "quorvine-db: " + (db / "RELATION.WRK").string() +
                               " exists; give --force to replace it\n");
    const auto beside = runTool({"work-file", name, "2", "--force"});
    EXPECT_EQ(beside.status, 0) << beside.err;
    // The root is not counted among the relatives: the file holds two people, and Ann is the one
    // relative.
    EXPECT_EQ(beside.out,
              "wrote " + (db / "RELATION.WRK").string() + ": 1 relative of 2 in 1 list\n");
    // Reading the file back with another command shows that its content is usable, not just that
    // it was written. The root comes first, then the relatives.
    const auto listed =
        runTool({"relatives", (db / "RELATION.WRK").string(), "--name", name, "--tsv"});
    EXPECT_EQ(listed.out, "id\trelationship\tname\n2\troot\tLEE, Tom\n1\tDaughter\tLEE, Ann\n");

    // The number is well formed but beyond the two individuals in the file, so the message gives
    // the count that was found.
    EXPECT_EQ(runTool({"work-file", name, "3", "--force"}).err,
              "quorvine-db work-file: no individual 3 in " + name + " (it holds 2)\n");
    // --force allows an earlier work file to be replaced and nothing else. Here the output is the
    // NAME file itself, which would be destroyed if the option were taken as leave to overwrite
    // whatever is there.
    EXPECT_EQ(runTool({"work-file", name, "1", "-o", name, "--force"}).err,
              "quorvine-db work-file: " + name +
                  " is no relationship work file; it is not "
                  "replaced\n");
    EXPECT_EQ(runTool({"work-file", (db / "MISC.DAT").string(), "1", "--force"}).err,
              "quorvine-db work-file: " + (db / "MISC.DAT").string() + " is no NAME file\n");
    // A missing number and a negative one are both faults of the command line and give status 2.
    EXPECT_EQ(runTool({"work-file", name}).status, 2);
    EXPECT_EQ(runTool({"work-file", name, "-1"}).status, 2);
}

TEST(WorkFileCommand, ADamagedNameFileOrAnImpossibleNameIsOneLineAndStatus1) {
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(dir, OnePerson);
    const auto db = dir / "db";
    ASSERT_EQ(runTool({"import", file.string(), db.string()}).status, 0);
    const auto name = (db / "NAME.DAT").string();

    // A name of 300 characters is over the 255 bytes that common file systems allow, so opening
    // the output fails with a reason from the system.
    const auto tooLong = (dir / std::string(300, 'w')).string();
    const auto longName = runTool({"work-file", name, "1", "-o", tooLong});
    EXPECT_EQ(longName.status, 1);
    EXPECT_EQ(longName.err,
              "quorvine-db work-file: cannot write " + tooLong + ": File name too long\n");

    // A header that counts more individuals than the file holds, as the program refuses it.
    auto bytes = gedcom_tests::fileText(name);
    // The two bytes hold the count with the low byte first: FF 7F is 0x7FFF, or 32767, while the
    // file still has the data of one individual.
    bytes[3] = '\xFF';
    bytes[4] = '\x7F';
    std::ofstream(name, std::ios::binary) << bytes;
    // The output goes to a new path, so the last check can show that the damage was found before a
    // work file was made.
    const auto damaged = runTool({"work-file", name, "1", "-o", (dir / "x.wrk").string()});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "quorvine-db work-file: " + name +
                               " is a damaged NAME file: the header counts 32767 individuals but "
                               "the file holds 1\n");
    EXPECT_FALSE(fs::exists(dir / "x.wrk"));
}

TEST(WorkFileCommand, GenerationsPastTheWordsAreReportedBothWays) {
    // 300 generations, each the only child of the one before.
    std::string records;
    // Person i is a child in family i - 1 and a parent in family i. The first has no parents and
    // the last has no family of their own, hence the two conditions.
    for (int i = 1; i <= 300; ++i) {
        records += "0 @I" + std::to_string(i) + "@ INDI\n";
        records += i > 1 ? "1 FAMC @F" + std::to_string(i - 1) + "@\n" : "";
        records += i < 300 ? "1 FAMS @F" + std::to_string(i) + "@\n" : "";
    }
    // There are 299 families for 300 people: family i has person i as husband and person i + 1 as
    // its one child.
    for (int i = 1; i < 300; ++i) {
        records += "0 @F" + std::to_string(i) + "@ FAM\n1 HUSB @I" + std::to_string(i) +
                   "@\n1 CHIL @I" + std::to_string(i + 1) + "@\n";
    }
    testing_support::TempDir dir;
    const auto file = ImportedDatabase::written(dir, gedcomText(records));
    const auto db = dir / "db";
    // With the first person as root the other 299 are descendants, one to a generation. The words
    // reach 255 generations down, so persons 2 to 256 are listed and the last 44 are left out.
    const auto imported = runTool({"import", file.string(), db.string(), "--root", "@I1@"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(imported.outHas(": 255 relatives\nthe relationship work file leaves out "
                                "generation 256 and below: the relationship words count no "
                                "more than 255 generations down\n"))
        << imported.out;
    // The missing generations are the sole loss to report; the database itself still holds the 300
    // people.
    EXPECT_TRUE(imported.outHas("\nnothing else was cut, changed or left out\n")) << imported.out;
    EXPECT_TRUE(gedcom_tests::fileText(db / "IMPORT.LOG")
                    .find("note: the relationship work file leaves out generation 256") !=
                std::string::npos);

    // Starting from the last person, the same chain is followed upwards, where the limit is lower.
    const auto up =
        runTool({"work-file", (db / "NAME.DAT").string(), "300", "-o", (dir / "up.wrk").string()});
    EXPECT_EQ(up.status, 0) << up.err;
    // Of 299 ancestors, 127 are kept, persons 299 down to 173. Person 172 would be generation
    // -128, the first one that the message says is not reached. Reaching this limit shortens the
    // file but is not an error, so the status stays 0.
    EXPECT_EQ(up.out, "wrote " + (dir / "up.wrk").string() +
                          ": 127 relatives of 300 in 128 lists\nthe file stops before generation "
                          "-128: the relationship words count no more than 127 generations up\n");
}

} // namespace

// A GEDCOM file is outside input: its xrefs, its own name, the --root asked for and the
// characters it holds reach the terminal and IMPORT.LOG only escaped.
TEST(ImportCommand, TextFromTheFileOrTheCommandLineIsPrintedEscaped) {
    // An escape sequence that sets a terminal's window title. It ends with a backslash, so the
    // expected text shows that a backslash is printed as it stands beside the escaped bytes.
    const std::string title = "\x1B]2;PWN\x1B\\";
    // The name holds two characters that steer a terminal without the byte 1B: U+009B, a
    // one-character form of the escape and bracket, and U+202E, which reverses the direction of
    // text. The FAMC points to a family that the file does not have, so its xref has to turn up in
    // the log.
    const std::string records = "0 @I" + title +
                                "@ INDI\n1 NAME Ann\xC2\x9B\xE2\x80\xAE /Lee/\n"
                                "1 FAMC @X\x1B[2J@\n";
    testing_support::TempDir dir;
    const auto file = dir / ("\x1B[2J" + std::string("test.ged"));
    std::ofstream(file, std::ios::binary) << gedcomText(records);
    // The last two are searched for as whole UTF-8 sequences, because their single bytes also
    // occur in ordinary characters.
    auto noEscape = [](const std::string& text) {
        return text.find('\x1B') == std::string::npos &&
               text.find("\xC2\x9B") == std::string::npos &&
               text.find("\xE2\x80\xAE") == std::string::npos;
    };

    const auto run = runTool({"import", file.string(), (dir / "db").string()});
    // Odd characters do not make the import fail; they change just the way the text is shown.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(noEscape(run.out)) << run.out;
    EXPECT_NE(run.out.find("from \\x1B[2Jtest.ged"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("for @I\\x1B]2;PWN\\x1B\\@"), std::string::npos) << run.out;
    // The log is checked apart from the terminal output because it is text that people open later,
    // often in a terminal.
    const auto log = gedcom_tests::fileText(dir / "db" / "IMPORT.LOG");
    EXPECT_TRUE(noEscape(log)) << log;
    EXPECT_NE(log.find("Import of \\x1B[2Jtest.ged"), std::string::npos) << log;
    EXPECT_NE(log.find("@X\\x1B[2J@"), std::string::npos) << log;
    // Each replaced character is logged byte by byte, followed by what it was written as, so it
    // can still be identified without being printed raw.
    EXPECT_NE(log.find("\\xC2\\x9B as "), std::string::npos) << log;
    EXPECT_NE(log.find("\\xE2\\x80\\xAE as "), std::string::npos) << log;

    // This text comes from the command line, not from the file, and goes to the error output. It
    // ends with 0x07, the bell, which shows that other control characters than 1B are escaped as
    // well.
    const auto badRoot =
        runTool({"import", file.string(), (dir / "other").string(), "--root", "@Z\x1B]0;x\x07@"});
    EXPECT_EQ(badRoot.status, 1);
    EXPECT_TRUE(noEscape(badRoot.err)) << badRoot.err;
    EXPECT_NE(badRoot.err.find("no individual @Z\\x1B]0;x\\x07@ in the file"), std::string::npos)
        << badRoot.err;
}
