/*
 * Checks what the dump prints for session blocks, setup tables and the family files, along with
 * its exit status. A test writes a file from a known value or from the small database, sometimes
 * changing an image first, then runs the dump and looks for pieces of its output. Files that
 * depend on NAME.DAT are dumped both with its path given and without, because links are followed
 * under different conditions in the two cases.
 */
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "dbkit/work_writer.hpp"
#include "session/session_block_file.hpp"
#include "tool_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using tool_tests::dump;
using tool_tests::SmallDatabase;
using tool_tests::ToolRun;

// Looks for each text anywhere in the output, so the order of the lines is not checked. Status 0
// is required first, which makes a dump with damage notes fail here. That ASSERT returns from this
// helper only, and the calling test goes on.
void expectLines(const ToolRun& run, std::initializer_list<std::string> lines) {
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& line : lines) {
        EXPECT_TRUE(run.outHas(line)) << "missing: " << line << "\n" << run.out;
    }
}

TEST(Dump, SessionBlockMemberByMemberWithEscapes) {
    testing_support::TempDir dir;
    auto block = dbkit::defaultSessionBlock();
    // Six characters that include a quote, a backslash and an escape byte. They come out as \x22,
    // \x5C and \x1B, while the length shown stays 6 because it counts the stored characters.
    block.programSettings[7] = platform::FixedText::of("a\"b\\c\x1B");
    std::string error;
    ASSERT_TRUE(session::writeSessionBlockFile(dir / "S.BLK", block, error)) << error;
    expectLines(dump(dir / "S.BLK"),
                {"session block", "toneFrequency 800\n", "reserved 0\n",
                 "frameChars (8) \"\\xC9\\xCD\\xBB\\xBA\\xBA\\xC8\\xCD\\xBC\"",
                 "foregroundColours [0..15] 7 7 7 7 14", "printerSettings[0] (4) \"\\x01\\x00PB\"",
                 "fileNames[2] (14) \"NAME.DAT      \"", "fileNames[0] (5) \"LPT1:\"",
                 "programSettings[7] (6) \"a\\x22b\\x5Cc\\x1B\"", "no damage found"});
}

TEST(Dump, SetupTableShowsEachSetupAndTheEmptyOne) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(dbkit::writeSetupTable(dir / "P.TBL", dbkit::standardSetupEntries(), error));
    // Two records come before the setups, so SETUP # n is record n + 2 and four setups make six
    // records. One empty setup is not damage as long as others are filled in, hence status 0.
    expectLines(dump(dir / "P.TBL"),
                {"printer setup table", "6 records",
                 "record 1 (not read by quorvine) \"PRINTER SETUP TABLE\"",
                 "SETUP # 1 (record 3) printerByte=0 formsWidth=80 formsLength=66 "
                 "control1=\"\\x1B@\\x1BP\\xFF\\x00\\x00\\x00\\x00\\x00\"",
                 "SETUP # 2 (record 4) printerByte=1 formsWidth=132",
                 "control4=\"\\x0C\\xFE\\xFF\\x00\\x00\\x00\"",
                 "SETUP # 4 (record 6) not initialised"});
}

// "PRINT" where a setup table keeps its signatures, in a file of whole 80-byte records.
TEST(Dump, FamilyFilesWithPrintInTheirTextAreShownAsThemselves) {
    namespace nl = database::name_layout;
    namespace places = database::misc_layout::places;
    // Each write puts the text into the first item, then reaches for a later record to lengthen
    // the image: eight NAME records of 100 bytes are 800 bytes, ten records of 80.
    const struct {
        const char* file;
        std::function<void(dbkit::DatabaseImages&)> write;
        const char* kind;
    } cases[] = {
        {"NAME.DAT",
         [](dbkit::DatabaseImages& images) {
             platform::writeText(images.name.record(2), nl::individual::Surname,
                                 nl::individual::SurnameWidth, "Stonebury PRINTER");
             images.name.record(8);
         },
         "NAME file"},
        {"MISC.DAT",
         [](dbkit::DatabaseImages& images) {
             platform::writeText(images.misc.record(4), places::Place1, places::PlaceWidth,
                                 "Old PRINTWORKS");
             images.misc.record(16);
         },
         "MISC file"},
    };
    for (const auto& c : cases) {
        SmallDatabase db;
        c.write(db.images);
        ASSERT_TRUE(db.write());
        // Guards the premise: with another size the file could not be taken for a setup table by
        // its length, and the test would prove nothing.
        ASSERT_EQ(std::filesystem::file_size(db.path(c.file)) % 80, 0u) << c.file;
        const auto run = dump(db.path(c.file));
        // The status is left unchecked, since the records added for the size are not part of the
        // family.
        EXPECT_TRUE(run.out.starts_with(c.kind)) << c.file << "\n" << run.out.substr(0, 300);
        EXPECT_FALSE(run.outHas("SETUP #")) << c.file;
    }
}

TEST(Dump, NameFileHeaderAndIndividuals) {
    SmallDatabase db;
    // setByte takes a record number, and record 1 is the header, so record 5 is individual 4,
    // Mary. The control byte must come out escaped and not count as damage.
    db.images.name.setByte(5, database::name_layout::individual::Sex, 0x1B);
    ASSERT_TRUE(db.write());
    expectLines(dump(db.name()),
                {"header fileType=\"N\" individualCount=6 fileStamp=07 C6 0C 16 2A 11",
                 "#1 recordId=1 surname=\"Smith\" given=\"John\" sex=\"M\" "
                 "birth=1850/0315 \"15 Mar 1850\" death=0/0 father=0 mother=0 firstChild=3",
                 "#2 recordId=2 surname=\"M\u00fcller\"", "(never under a spouse's surname)",
                 "#3 recordId=3 surname=\"Smith\" given=\"Jos\u00e9\"", "father=1 mother=2",
                 "given=\"Mary\" sex=\"\\x1B\"", "no damage found"});
}

TEST(Dump, MiscRecordsUnderTheKindTheirLinkGives) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto run = dump(db.path("MISC.DAT"), db.name());
    // The kind of a MISC item comes from the link that leads to it, so the NAME file is passed
    // along. The comment is spread over several items, and the text "rother." shows one that
    // begins in the middle of a word.
    expectLines(run, {"stamp matches the NAME file",
                      "places of 1 Smith, John: place1=\"Bristol, England\" place2=\"\"",
                      "occupation of 1 Smith, John: occupation=\"Blacksmith\"",
                      "comment of 4 Smith, Mary: next=", "text=\"rother.",
                      "marriage of 3 Smith, Jos\u00e9: partner1=3", "end=1905/0000 \"   ??? 1905\"",
                      "(ended)", "marriage place of marriage", "place=\"Cork, Ireland\"",
                      "partner1=6 partner1Next=0 partner2=3", "no damage found"});
    // Both texts belong to items without a followed link, so their absence means that each item
    // was reached from an individual or a marriage.
    EXPECT_FALSE(run.outHas("not reached"));
    EXPECT_FALSE(run.outHas("| as marriage"));
}

// Without --name a companion file follows its links into NAME.DAT beside it, found as
// quorvine finds a file, whatever its case, but only when the stamps say they belong together.
TEST(Dump, ACompanionFileFindsTheNameFileBesideIt) {
    // Without links the kind of an item is unknown, so it is shown in all four readings. These
    // texts must be there exactly when the links were not followed.
    const auto fourWays = {"#1 as places: place1=", "| as marriage: partner1=",
                           "| as comment: next=", "| as occupation: "};
    const struct {
        const char* what;
        std::function<void(SmallDatabase&)> arrange;
        std::vector<std::string> lines;
    } cases[] = {
        {"its own NAME file",
         [](SmallDatabase&) {},
         {"stamp matches the NAME file",
          "#1 places of 1 Smith, John: place1=\"Bristol, England\""}},
        {"its own NAME file in lower case",
         [](SmallDatabase& db) { std::filesystem::rename(db.name(), db.path("name.dat")); },
         {"stamp matches the NAME file", "name.dat", "#2 occupation of 1 Smith, John"}},
        {"no NAME file",
         [](SmallDatabase& db) { std::filesystem::remove(db.name()); },
         {"no NAME file given (--name) or beside it: links are not followed"}},
        {"a NAME file of another database",
         [](SmallDatabase& db) {
             auto other = db.images.name;
             // Any stamp other than the one the small database was written with will do; the
             // records themselves stay the same, so only the stamp can stop the links.
             other.setFileStamp({9, 9, 9, 9, 9, 9});
             ASSERT_TRUE(other.write(db.name()));
         },
         {"NAME.DAT beside it has another stamp: links are not followed (--name follows them)"}},
        {"something else called NAME.DAT",
         [](SmallDatabase& db) { ASSERT_TRUE(db.images.address.write(db.name())); },
         {"NAME.DAT beside it is not a NAME file: links are not followed"}},
    };
    for (const auto& c : cases) {
        SmallDatabase db;
        ASSERT_TRUE(db.write());
        // Runs after the write, because it renames, removes or replaces a file already on disk.
        c.arrange(db);
        const auto run = dump(db.path("MISC.DAT"));
        // Links that are not followed are no damage, so even a missing or foreign NAME file leaves
        // the status at 0.
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        for (const auto& line : c.lines) {
            EXPECT_TRUE(run.outHas(line)) << c.what << ": " << line << "\n" << run.out;
        }
        const bool followed = run.outHas("stamp matches");
        for (const std::string line : fourWays) {
            EXPECT_EQ(run.outHas(line), !followed) << c.what << ": " << line;
        }
    }
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    for (const auto* file : {"ADDRESS.DAT"}) {
        // No NAME path is passed, so the owner's name can only come from the file beside it.
        EXPECT_TRUE(dump(db.path(file)).outHas("#1 own address of 3 Smith, Jos\u00e9;")) << file;
    }
}

// Texts read as they did on the PC's screen, in UTF-8; only what could act on a terminal or
// end the quotes is escaped. Bytes that are no text, like printer control, stay as hex.
TEST(Dump, TextsReadAsUtf8WithOnlyControlBytesEscaped) {
    namespace ni = database::name_layout::individual;
    namespace places = database::misc_layout::places;
    SmallDatabase db;
    platform::writeText(db.images.name.item(1), ni::Surname, ni::SurnameWidth,
                        "\x9A\x84hl\xE1\x1B[2J\x7F\"q\\\xC9\xCD\xBB");
    // The text is split after \x9B because a hex escape takes in every hex digit that follows, and
    // the 5 would become part of it.
    platform::writeText(db.images.misc.item(db.images.people[0].places), places::Place1,
                        places::PlaceWidth,
                        "K\x94ln \x9B"
                        "5 \x07");
    ASSERT_TRUE(db.write());
    expectLines(dump(db.name()),
                {"#1 recordId=1 surname=\"\u00dc\u00e4hl\u00df\\x1B[2J\\x7F\\x22q\\x5C"
                 "\u2554\u2550\u2557\" given=\"John\"",
                 "#3 recordId=3 surname=\"Smith\" given=\"Jos\u00e9\""});
    const auto misc = dump(db.path("MISC.DAT"));
    expectLines(
        misc, {"place1=\"K\u00f6ln \u00a25 \\x07\"",
               "places of 1 \u00dc\u00e4hl\u00df\\x1B[2J\\x7F\\x22q\\x5C\u2554\u2550\u2557, John"});
    // The expected lines cover only the places they name; this makes sure that neither byte
    // reaches the output raw anywhere else.
    EXPECT_EQ(misc.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(misc.out.find('\x07'), std::string::npos);
}

TEST(Dump, ExitStatusSaysWhetherDamageWasFoundAndHelpSaysSo) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    EXPECT_EQ(dump(db.name()).status, 0);
    // Father 99 lies past the six individuals. The second write replaces the file dumped before,
    // so the same path gives 0 and then 1.
    db.images.name.setItemInt16(2, database::name_layout::individual::FatherId, 99);
    ASSERT_TRUE(db.write());
    const auto damaged = dump(db.name());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.outHas("1 damage notes")) << damaged.out;
    // Damage is a result of the dump, not a failure of it, so nothing goes to the error stream.
    EXPECT_TRUE(damaged.err.empty());
    EXPECT_TRUE(tool_tests::runTool({"dump", "--help"})
                    .outHas("Exit status: 0 when no damage was found, 1 when damage was found"));
}

TEST(Dump, AddressFileInBothLayouts) {
    SmallDatabase wide;
    ASSERT_TRUE(wide.write());
    expectLines(dump(wide.path("ADDRESS.DAT"), wide.name()),
                {"152-byte records", "layoutVersion=1", "#1 own address of 3 Smith, Jos\u00e9;",
                 "from=1980/0101 \" 1 Jan 1980\" to=0/0 (current) phone=\"(414) 555-0123\"",
                 "city=\"Milwaukee\"", "country=\"USA\""});

    SmallDatabase narrow;
    // Encodes the same family again in the short layout; the images must be replaced before the
    // write. Its phone comes out as three numbers, so 0123 is shown as 123, where the wide layout
    // keeps the text.
    narrow.images = dbkit::encodeDatabase(tool_tests::smallFamily(),
                                          {database::AddressLayout::Short, dbkit::DefaultStamp})
                        .image.value();
    ASSERT_TRUE(narrow.write());
    const auto run = dump(narrow.path("ADDRESS.DAT"));
    expectLines(run, {"108-byte records", "layoutVersion=0", "phone=414/555/123", "zip=\"\""});
    EXPECT_FALSE(run.outHas("country="));
}

TEST(Dump, IndexEntriesWithNamesAndAnIncompleteIndex) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    dbkit::IndexSpec spec;
    spec.keyCodes = {7, 1, 8};
    spec.husbandSurname = true;
    // Individual 4 is left out, giving five entries for six individuals. The dump remarks on it
    // but does not count it as damage. Entries are numbered in stored order, so #1 is id 6 and #5
    // is id 3.
    spec.entries = {6, 5, 2, 1, 3};
    ASSERT_TRUE(dbkit::writeIndexFile(db.path("INDEX.DAT"), spec));
    expectLines(dump(db.path("INDEX.DAT"), db.name()),
                {"headerInfo=0x94 headerLength=20 (married women under their husbands' surnames)",
                 "entryCount=5 keyCodes=7,1,8", "stamp matches",
                 "fewer entries than the NAME file has individuals (6)", "#1 id=6 Brown, Alice",
                 "#5 id=3 Smith, Jos\u00e9", "no damage found"});
}

TEST(Dump, WorkFileListsBlocksAndMembers) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    spec.lists = {{0, {{3}}}, {-1, {{1, 2}, {3, 4}}}};
    // Differs from the stamp of the NAME file. As that file is passed explicitly, the dump reports
    // the difference and still follows the links to names, with status 0.
    spec.stamp = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(dbkit::writeWorkFile(db.path("RELATION.WRK"), spec));
    expectLines(dump(db.path("RELATION.WRK"), db.name()),
                {"fileVersion=3", "lastListIndex=1 root=3 Smith, Jos\u00e9",
                 "stamp differs from the NAME file", "list 1 (record 4)", "ancestorGeneration=-1",
                 "memberCount=2", "generation=0", ") id=4 Smith, Mary", "no damage found"});
}

} // namespace
