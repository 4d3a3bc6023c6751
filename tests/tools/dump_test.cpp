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

void expectLines(const ToolRun& run, std::initializer_list<std::string> lines) {
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& line : lines) {
        EXPECT_TRUE(run.outHas(line)) << "missing: " << line << "\n" << run.out;
    }
}

TEST(Dump, SessionBlockMemberByMemberWithEscapes) {
    testing_support::TempDir dir;
    auto block = dbkit::defaultSessionBlock();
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
        ASSERT_EQ(std::filesystem::file_size(db.path(c.file)) % 80, 0u) << c.file;
        const auto run = dump(db.path(c.file));
        EXPECT_TRUE(run.out.starts_with(c.kind)) << c.file << "\n" << run.out.substr(0, 300);
        EXPECT_FALSE(run.outHas("SETUP #")) << c.file;
    }
}

TEST(Dump, NameFileHeaderAndIndividuals) {
    SmallDatabase db;
    db.images.name.setByte(5, database::name_layout::individual::Sex, 0x1B);
    ASSERT_TRUE(db.write());
    expectLines(dump(db.name()),
                {"header fileType=\"N\" individualCount=6 fileStamp=07 C6 0C 16 2A 11",
                 "#1 recordId=1 surname=\"Smith\" given=\"John\" sex=\"M\" "
                 "birth=1850/0315 \"15 Mar 1850\" death=0/0 father=0 mother=0 firstChild=3",
                 "#2 recordId=2 surname=\"M\\x81ller\"", "(never under a spouse's surname)",
                 "#3 recordId=3 surname=\"Smith\" given=\"Jos\\x82\"", "father=1 mother=2",
                 "given=\"Mary\" sex=\"\\x1B\"", "no damage found"});
}

TEST(Dump, MiscRecordsUnderTheKindTheirLinkGives) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto run = dump(db.path("MISC.DAT"), db.name());
    expectLines(run, {"stamp matches the NAME file",
                      "places of 1 Smith, John: place1=\"Bristol, England\" place2=\"\"",
                      "occupation of 1 Smith, John: occupation=\"Blacksmith\"",
                      "comment of 4 Smith, Mary: next=", "text=\"rother.",
                      "marriage of 3 Smith, Jos\\x82: partner1=3", "end=1905/0000 \"   ??? 1905\"",
                      "(ended)", "marriage place of marriage", "place=\"Cork, Ireland\"",
                      "partner1=6 partner1Next=0 partner2=3", "no damage found"});
    EXPECT_FALSE(run.outHas("not reached"));
    expectLines(dump(db.path("MISC.DAT")), {"as places: place1=", "| as marriage: partner1=",
                                            "| as comment: next=", "| as occupation: "});
}

TEST(Dump, AddressFileInBothLayouts) {
    SmallDatabase wide;
    ASSERT_TRUE(wide.write());
    expectLines(dump(wide.path("ADDRESS.DAT"), wide.name()),
                {"152-byte records", "layoutVersion=1", "#1 own address of 3 Smith, Jos\\x82;",
                 "from=1980/0101 \" 1 Jan 1980\" to=0/0 (current) phone=\"(414) 555-0123\"",
                 "city=\"Milwaukee\"", "country=\"USA\""});

    SmallDatabase narrow;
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
    spec.entries = {6, 5, 2, 1, 3};
    ASSERT_TRUE(dbkit::writeIndexFile(db.path("INDEX.DAT"), spec));
    expectLines(dump(db.path("INDEX.DAT"), db.name()),
                {"headerInfo=0x94 headerLength=20 (married women under their husbands' surnames)",
                 "entryCount=5 keyCodes=7,1,8", "stamp matches",
                 "fewer entries than the NAME file has individuals (6)", "#1 id=6 Brown, Alice",
                 "#5 id=3 Smith, Jos\\x82", "no damage found"});
}

TEST(Dump, WorkFileListsBlocksAndMembers) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    spec.lists = {{0, {{3}}}, {-1, {{1, 2}, {3, 4}}}};
    spec.stamp = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(dbkit::writeWorkFile(db.path("RELATION.WRK"), spec));
    expectLines(dump(db.path("RELATION.WRK"), db.name()),
                {"fileVersion=3", "lastListIndex=1 root=3 Smith, Jos\\x82",
                 "stamp differs from the NAME file", "list 1 (record 4)", "ancestorGeneration=-1",
                 "memberCount=2", "generation=0", ") id=4 Smith, Mary", "no damage found"});
}

} // namespace
