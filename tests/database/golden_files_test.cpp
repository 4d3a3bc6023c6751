// Every file format against a golden file written once by hand from its layout table (see
// tests/data/formats/): the readers read each one's values, and the writers write each one's
// bytes for the same content. The readers and the writers share their offsets, so only these
// files catch two fields swapped in both.
#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/relationship_work_file.hpp"
#include "database/work_records.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/select_writer.hpp"
#include "dbkit/whole_file.hpp"
#include "dbkit/work_writer.hpp"
#include "options/option_file.hpp"
#include "options/report_options.hpp"
#include "selection/select_work_file.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using database::DateValue;

// The folder comes from a macro that the build has to define for this test.
const std::filesystem::path Formats = std::filesystem::path(QUORVINE_TEST_DATA) / "formats";

// A file that cannot be read is recorded as a test failure and comes back as an empty vector, and
// the calling test runs on. A caller that takes records out of the result must therefore check its
// size first.
std::vector<std::uint8_t> golden(const char* name) {
    std::string error;
    const auto text = dbkit::readWholeFile(Formats / name, error);
    EXPECT_TRUE(text) << error;
    return text ? std::vector<std::uint8_t>(text->begin(), text->end())
                : std::vector<std::uint8_t>{};
}

// The bytes a writer made against the golden file, the first difference named by its record
// and its offset there, as the text file beside the golden file counts them.
void expectGoldenBytes(const std::vector<std::uint8_t>& written, const char* name,
                       std::size_t recordLength) {
    const auto expected = golden(name);
    // The scan stops at the first unequal byte or at the end of the shorter side, so a file that
    // is merely cut short is reported at the place where it ends. With 100-byte records, a
    // difference at byte 150 is named as record 2, offset 50.
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) {
        ++at;
    }
    if (at == written.size() && at == expected.size()) {
        return;
    }
    ADD_FAILURE() << name << ": " << written.size() << " bytes written, " << expected.size()
                  << " in the golden file; the first difference is in record "
                  << at / recordLength + 1 << " at offset " << at % recordLength;
}

platform::FixedText goldenName(const char* name) {
    return platform::FixedText::of((Formats / name).string());
}

std::string dateText(DateValue date) {
    return std::to_string(date.year) + '/' + std::to_string(date.monthDay);
}

// The golden family, as name.dat, misc.dat and the address files hold it.
dbkit::Family goldenFamily() {
    dbkit::FamilyBuilder b;
    // People are numbered in the order they are added, John 1 to Paul 5, and the expected texts
    // below use these numbers. Someone added in between would shift the links in every golden file
    // that names a person.
    const auto john = b.add("Smith", "John", 'M');
    // The hex escape ends before the l, which is not a hex digit, so the name holds one byte above
    // 127. It shows that such a byte goes through the writer and the reader unchanged.
    const auto anna = b.add("M\x81ller", "Anna Maria", 'F');
    const auto mary = b.add("Smith", "Mary", 'F');
    const auto peter = b.add("Smith", "Peter", 'M');
    const auto paul = b.add("Smith", "Paul", 'M');
    auto& j = b.person(john);
    j.birth = {1850, 315};
    j.death = {1920, 0};
    j.qualifierFlags = 0x90; // birth "?", death "!"
    j.birthPlace = "Bristol";
    j.deathPlace = "Boston";
    j.occupation = "Blacksmith";
    j.comments = {"Came over in 1870 with his brother and", "settled in Boston."};
    auto& a = b.person(anna);
    a.birth = {1852, 402};
    a.death = {1930, 1105};
    // This flag is what makes the reader report that she keeps her own surname, shown as "own" in
    // the expected text.
    a.nameFlags = 0x80;
    a.birthPlace = "Zurich";
    a.address = dbkit::Address{.from = {1900, 101},
                               .to = {1910, 630},
                               .phoneArea = 617,
                               .phoneExchange = 555,
                               .phoneLine = 1234,
                               .phone = "617-555-1234",
                               .street1 = "12 High Street",
                               .street2 = "Flat 3",
                               .city = "Boston",
                               .state = "MA",
                               .postalCode = "02108",
                               .country = "USA"};
    b.setParents(mary, john, anna);
    b.person(mary).birth = {1875, 0};
    b.person(mary).qualifierFlags = 0x06; // father "?", mother "*"
    b.setParents(peter, john, anna);
    b.person(peter).birth = {1877, 101};
    // Paul is given a father but no mother, so the two chains of children differ: John's runs 3,
    // 4, 5 and Anna's stops after 4. A reader or writer that mixed up the two links would show it
    // at Peter.
    b.setParents(paul, john, 0);
    b.person(paul).birth = {1890, 704};
    // A marriage without a known partner is entered first, so that John has two marriages and the
    // links between them are put to the test.
    b.marry(john, 0);
    auto& m = b.marriage(b.marry(john, anna, {1874, 601}));
    m.endDate = {1919, 1231};
    m.place = "Cork";
    m.comments = {"Married in St Mary's."};
    // The end date is left empty on purpose, so the files also hold an address that reads back as
    // 0/0 at its end.
    m.address = dbkit::Address{.from = {1874, 601},
                               .to = {},
                               .phoneArea = 353,
                               .phoneExchange = 21,
                               .phoneLine = 4567,
                               .phone = "+353 21 4567",
                               .street1 = "4 Quay Road",
                               .street2 = "",
                               .city = "Cork",
                               .state = "CO",
                               .postalCode = "T12",
                               .country = "Ireland"};
    return b.family();
}

dbkit::WorkSpec goldenWork() {
    // Two of the lists share generation -1, so a reader has to keep them apart by their place in
    // the file and not by generation. The second list also has a block with two members, which
    // tests the member count.
    return {.rootId = 3, .lists = {{0, {{3}}}, {-1, {{1, 2}, {4}}}, {-1, {{1}, {5}}}}};
}

selection::SelectionRule goldenRule() {
    selection::SelectionRule rule;
    rule.lowid = 2;
    rule.hiid = 900;
    rule.sex = "F";
    rule.surname = "SM*";
    rule.lowbirth = {1800, 101};
    rule.hibirth = {1899, 1231};
    rule.bplace = "BRISTOL";
    rule.statusCodes = selection::status::MarriedNo | selection::status::ChildrenYes;
    // The mask is worked out last, by comparing the rule with a default one. A field set after
    // this line would be missing from the mask.
    rule.fieldMask = selection::fieldMaskOf(rule, selection::SelectionRule{});
    return rule;
}

dbkit::SelectSpec goldenSelection() {
    // There is one mark for each of the five people, in order of ID, and no two marks are the
    // same, so a shifted or swapped mark is noticed. The counts and the lowest and highest ID are
    // given by hand and have to be kept in step with the marks.
    return {.rules = {goldenRule()},
            .marks = {4, 0, 1, 3, 2},
            .selectedCount = 2,
            .secondaryCount = 2,
            .baseLetterCode = 1,
            .secondaryOptions = 6,
            .lowMarkedId = 1,
            .highMarkedId = 5};
}

// The literal is split after \x14 and \x05 because a hex escape takes in every hex digit that
// follows; joined up, the next character, 2 or 3, would become part of the escape.
constexpr const char* GoldenOptions = "NYYYYDNNNNYYNYYN(NNY\x14"
                                      "2NY\x02\x01\x84\x00\x0A\x05"
                                      "3021";

platform::FixedText goldenOptions() {
    // The length is passed because the text has a zero byte inside it. Built from the bare
    // pointer, the view would end there and lose the last characters of the 34.
    return platform::FixedText::of(std::string_view(GoldenOptions, 34));
}

struct GoldenDatabase : ::testing::Test {
    // The database is built from these handles, and members are initialised in the order they are
    // declared, so the handles must stay first.
    platform::FileHandles files;
    database::Database db{files};

    // A failed assertion in SetUp keeps the test body from running, so the tests below can rely on
    // an open NAME file. The other files are opened by the tests that read them.
    void SetUp() override { ASSERT_TRUE(database::openNameFile(goldenName("name.dat"), db)); }
};

// id | father, mother | first child, next of father, next of mother | places, marriage, address,
// comment, occupation | marks and flags | sex | birth | death | surname | given
std::string describe(const database::IndividualRecord& r) {
    using database::Qualified;
    // A field without a qualifier gives a blank, not nothing, which is why the expected texts have
    // pairs such as "0 ,0 " with a space after each number.
    auto mark = [&](Qualified which) { return database::qualifierMark(r.qualifierFlags, which); };
    return std::to_string(r.recordId) + '|' + std::to_string(r.fatherId) + mark(Qualified::Father) +
           ',' + std::to_string(r.motherId) + mark(Qualified::Mother) + '|' +
           std::to_string(r.firstChildId) + ',' + std::to_string(r.nextChildOfFather) + ',' +
           std::to_string(r.nextChildOfMother) + '|' + std::to_string(r.placesRec) + ',' +
           std::to_string(r.marriageRec) + ',' + std::to_string(r.addressRec) + ',' +
           std::to_string(r.commentRec) + ',' + std::to_string(r.occupationRec) + '|' +
           (r.keepsOwnSurname() ? "own" : "-") + '|' + r.sex + '|' + dateText(r.birthDate) +
           mark(Qualified::Birth) + '|' + dateText(r.deathDate) + mark(Qualified::Death) + '|' +
           std::string(r.surname.trimmed()) + '|' + std::string(r.given.trimmed());
}

TEST_F(GoldenDatabase, TheNameFileReadsAsItsLayoutSays) {
    EXPECT_EQ(db.individualCount, 5);
    EXPECT_EQ(db.fileStamp, dbkit::DefaultStamp);
    // The links can be followed by hand. John and Anna both have 3 as first child; Mary leads to 4
    // on both sides; Peter leads to 5 on the father's side and to 0 on the mother's, since Paul
    // has no mother. John's marriage link is 7, the one entered last.
    const std::vector<std::string> expected = {
        "1|0 ,0 |3,0,0|1,7,0,3,2|-|M|1850/315?|1920/0!|Smith|John",
        "2|0 ,0 |3,0,0|5,7,1,0,0|own|F|1852/402 |1930/1105 |M\x81ller|Anna Maria",
        "3|1?,2*|0,4,4|0,0,0,0,0|-|F|1875/0 |0/0 |Smith|Mary",
        "4|1 ,2 |0,5,0|0,0,0,0,0|-|M|1877/101 |0/0 |Smith|Peter",
        "5|1 ,0 |0,0,0|0,0,0,0,0|-|M|1890/704 |0/0 |Smith|Paul",
    };
    for (std::int16_t id = 1; id <= 5; ++id) {
        // IDs start at 1 and the vector at 0, hence the id - 1.
        EXPECT_EQ(describe(database::readIndividual(db, id)), expected[id - 1]);
    }
}

TEST_F(GoldenDatabase, TheMiscFileReadsAsItsLayoutSays) {
    ASSERT_TRUE(database::openMiscFile(goldenName("misc.dat"), db));
    auto places = [&](std::int16_t n) {
        const auto r = database::readPlaces(db, n);
        return std::string(r.place1.trimmed()) + '|' + std::string(r.place2.trimmed());
    };
    auto comment = [&](std::int16_t n) {
        const auto r = database::readComment(db, n);
        return std::to_string(r.nextCommentRec) + '|' + std::string(r.commentText.trimmed());
    };
    auto marriage = [&](std::int16_t n) {
        const auto r = database::readMarriage(db, n);
        return std::to_string(r.partner1Id) + ',' + std::to_string(r.partner1NextMarriage) + '|' +
               std::to_string(r.partner2Id) + ',' + std::to_string(r.partner2NextMarriage) + '|' +
               std::to_string(r.addressRec) + ',' + std::to_string(r.commentRec) + ',' +
               std::to_string(r.placeRec) + '|' + dateText(r.marriageDate) + '-' +
               dateText(r.endDate);
    };
    // Items of different kinds share one run of numbers: John's places, occupation and two
    // comments are 1 to 4, Anna's places 5, the marriages 6 and 7, and the second marriage's place
    // and comment 8 and 9. The test picks the reading function to suit each number.
    EXPECT_EQ(places(1), "Bristol|Boston");
    EXPECT_EQ(database::readOccupation(db, 2).occupation.trimmed(), "Blacksmith");
    EXPECT_EQ(comment(3), "4|Came over in 1870 with his brother and");
    // The first piece of the comment named 4 as its successor, and 0 here ends the chain.
    EXPECT_EQ(comment(4), "0|settled in Boston.");
    EXPECT_EQ(places(5), "Zurich|");
    // The missing partner is stored as ID 0 and the missing dates as 0/0.
    EXPECT_EQ(marriage(6), "1,0|0,0|0,0,0|0/0-0/0");
    // John's chain runs from the later marriage to the earlier one: item 7 names 6 as his next
    // marriage, and item 6 names 0. Anna has no other marriage, so her link is 0 here.
    EXPECT_EQ(marriage(7), "1,6|2,0|2,9,8|1874/601-1919/1231");
    // A marriage's places record holds its place1 only.
    EXPECT_EQ(database::readPlaces(db, 8).place1.trimmed(), "Cork");
    EXPECT_EQ(comment(9), "0|Married in St Mary's.");
}

TEST_F(GoldenDatabase, BothAddressLayoutsReadAsTheirLayoutsSay) {
    auto describeAddress = [](const database::AddressRecord& r) {
        return dateText(r.fromDate) + '-' + dateText(r.toDate) + '|' + std::to_string(r.phoneArea) +
               ',' + std::to_string(r.phoneExchange) + ',' + std::to_string(r.phoneLine) + '|' +
               std::string(r.phone.trimmed()) + '|' + std::string(r.street1.trimmed()) + '|' +
               std::string(r.street2.trimmed()) + '|' + std::string(r.city.trimmed()) + '|' +
               std::string(r.state.trimmed()) + '|' + std::string(r.postalCode.trimmed()) + '|' +
               std::string(r.country.trimmed());
    };
    // The short records give the phone as three numbers. The wide ones give 0 for all three and
    // carry the phone as text, together with the country, although both files were made from the
    // same family.
    ASSERT_TRUE(database::openAddressFile(goldenName("address-short.dat"), db));
    EXPECT_EQ(db.addressLayout(), database::AddressLayout::Short);
    EXPECT_EQ(describeAddress(database::readAddress(db, 1)),
              "1900/101-1910/630|617,555,1234||12 High Street|Flat 3|Boston|MA|02108|");
    EXPECT_EQ(describeAddress(database::readAddress(db, 2)),
              "1874/601-0/0|353,21,4567||4 Quay Road||Cork|CO|T12|");
    // The second file is opened into the same database without closing the first, so the layout
    // has to follow the file opened last.
    ASSERT_TRUE(database::openAddressFile(goldenName("address-wide.dat"), db));
    EXPECT_EQ(db.addressLayout(), database::AddressLayout::Wide);
    EXPECT_EQ(describeAddress(database::readAddress(db, 1)),
              "1900/101-1910/630|0,0,0|617-555-1234|12 High Street|Flat 3|Boston|MA|02108|USA");
    EXPECT_EQ(describeAddress(database::readAddress(db, 2)),
              "1874/601-0/0|0,0,0|+353 21 4567|4 Quay Road||Cork|CO|T12|Ireland");
}

TEST_F(GoldenDatabase, TheIndexFileReadsAsItsLayoutSays) {
    ASSERT_TRUE(database::openIndexFile(goldenName("index.dat"), db));
    EXPECT_TRUE(db.index.husbandSurnameFlag);
    EXPECT_EQ(db.index.entryCount, 5);
    EXPECT_EQ(db.index.keyCount, 2);
    EXPECT_EQ(db.index.keyCode(1), 1);
    EXPECT_EQ(db.index.keyCode(2), 3);
    EXPECT_EQ(db.index.headerRecords, 9);
    // Entries are read from 1 up to the entry count, and each one is a person's ID. The order
    // differs from plain ID order, so a reader that returned the position instead of the stored ID
    // would fail.
    std::vector<std::int16_t> order;
    for (long i = 1; i <= db.index.entryCount; ++i) {
        order.push_back(database::indexEntry(db, i));
    }
    EXPECT_EQ(order, (std::vector<std::int16_t>{2, 1, 3, 5, 4}));
}

TEST_F(GoldenDatabase, TheRelationshipWorkFileReadsAsItsLayoutSays) {
    ASSERT_TRUE(database::openRelationshipWorkFile(goldenName("relation.wrk"), db));
    EXPECT_EQ(database::readWorkRoot(db), 3);
    std::string members;
    // Each member is written as list, block, generation and ID. The ID 4 stands in the second
    // block of its list and still has generation -1, so the generation reported is the list's own
    // and the block index has to be used with it.
    database::forEachMember(db, [&](const database::WorkMember& m) {
        members += std::to_string(m.listIndex) + ':' + std::to_string(m.blockIndex) + ':' +
                   std::to_string(m.ancestorGeneration) + ':' + std::to_string(m.memberId) + ' ';
    });
    EXPECT_EQ(members, "0:0:0:3 1:0:-1:1 1:0:-1:2 1:1:-1:4 2:0:-1:1 2:1:-1:5 ");
}

TEST(GoldenFiles, TheSelectWorkFileReadsAsItsLayoutSays) {
    const auto bytes = golden("select.wrk");
    // The file is one header record, one rule record and one record of marks. The size is asserted
    // before any record is cut out, because a golden file that could not be read comes back empty.
    ASSERT_EQ(bytes.size(), 3u * selection::select_layout::RecordLength);
    // Records are counted from 1. The span is a view into the bytes vector and copies nothing, so
    // the vector has to outlive it.
    auto record = [&](std::size_t n) {
        return platform::ByteSpan(bytes).subspan((n - 1) * selection::select_layout::RecordLength,
                                                 selection::select_layout::RecordLength);
    };
    const auto header = selection::SelectHeader::from(record(1));
    EXPECT_TRUE(header.hasTypeAndVersion());
    EXPECT_TRUE(header.isUsable(bytes.size()));
    EXPECT_EQ(header.fileStamp, dbkit::DefaultStamp);
    EXPECT_EQ(header.ruleCount, 1);
    EXPECT_EQ(header.setSize, 5);
    EXPECT_EQ(header.selectedCount, 2);
    EXPECT_EQ(header.baseLetterCode, 1);
    EXPECT_EQ(header.secondaryOptions, 6);
    EXPECT_EQ(header.secondaryCount, 2);
    EXPECT_EQ(header.lowMarkedId, 1);
    EXPECT_EQ(header.highMarkedId, 5);
    // The whole rule is compared, including the field mask, so the mask must be stored in the
    // record or come out the same when it is read.
    EXPECT_EQ(selection::ruleFromRecord(record(2)), goldenRule());
    // One byte is taken for each of the five people; what follows them in the record is not looked
    // at here but in the writer's test.
    const auto marks = record(3).first(5);
    EXPECT_EQ(std::vector<std::uint8_t>(marks.begin(), marks.end()),
              (std::vector<std::uint8_t>{4, 0, 1, 3, 2}));
}

TEST(GoldenFiles, TheOptionFileReadsAsItsLayoutSays) {
    const auto read = options::readOptionFile(Formats / "quorvine.opt");
    ASSERT_EQ(read.status, options::OptionFileRead::Status::Read) << read.reason;
    EXPECT_EQ(read.options, goldenOptions());
    const auto decoded = options::decodeReportOptions(read.options);
    EXPECT_FALSE(decoded.PRID);
    EXPECT_TRUE(decoded.PAGE && decoded.ageOnlyWhenDied);
    EXPECT_FALSE(decoded.PSPN);
    // The width is stored as a single character code: the "(" in the text is 40.
    EXPECT_EQ(decoded.NFW, 40);
    EXPECT_TRUE(decoded.husbandSurnameFlag);
    EXPECT_EQ(decoded.OFW, 20);
    EXPECT_EQ(decoded.RUL, kinship::CousinRule::Civil);
    EXPECT_TRUE(decoded.PPG);
    // The number takes two bytes, the low one first: 2 + 1 * 256 = 258. Read the other way round
    // the same bytes would give 513, so this value, unlike 132 with its zero high byte, was able
    // to catch swapped bytes in a number below 256 too.
    EXPECT_EQ(decoded.FPG, 258);
    EXPECT_EQ(decoded.PW, 132);
    EXPECT_EQ(decoded.IMG, 10);
    EXPECT_EQ(decoded.OMG, 5);
    // The four closing digits 3, 0, 2 and 1 all differ, so two of these fields read in the wrong
    // order would be noticed.
    EXPECT_EQ(decoded.BT, 3);
    EXPECT_EQ(decoded.BH, 0);
    EXPECT_EQ(decoded.BF, 2);
    EXPECT_EQ(decoded.BB, 1);
}

TEST(GoldenFiles, TheDatabaseWriterWritesTheGoldenBytes) {
    using database::AddressLayout;
    // The same family is encoded in both address layouts. NAME and MISC are compared with the same
    // golden file both times, so the choice of layout must not change a byte in them; just the
    // address file has two versions.
    for (const auto layout : {AddressLayout::Short, AddressLayout::Wide}) {
        const auto encoded = dbkit::encodeDatabase(goldenFamily(), {.addressLayout = layout});
        ASSERT_TRUE(encoded.image) << encoded.failure;
        const auto& images = *encoded.image;
        expectGoldenBytes(images.name.bytes(), "name.dat", database::name_layout::RecordLength);
        expectGoldenBytes(images.misc.bytes(), "misc.dat", database::misc_layout::RecordLength);
        expectGoldenBytes(images.address.bytes(),
                          layout == AddressLayout::Short ? "address-short.dat" : "address-wide.dat",
                          static_cast<std::size_t>(database::address_layout::recordLength(layout)));
    }
}

TEST(GoldenFiles, TheOtherWritersWriteTheGoldenBytes) {
    dbkit::IndexSpec index;
    index.keyCodes = {1, 3};
    // These are the key codes and the order that the index reading test expects, so a change to
    // the golden file has to be made in both places.
    index.entries = {2, 1, 3, 5, 4};
    index.husbandSurname = true;
    // One run of bytes, counted here in 28-byte records as the header is read.
    expectGoldenBytes(dbkit::encodeIndex(index).bytes(), "index.dat", 28);
    const auto work = dbkit::encodeWork(goldenWork());
    // The image is optional, and the next line would read an empty one if this did not stop the
    // test.
    ASSERT_TRUE(work.image) << work.failure;
    expectGoldenBytes(work.image->file.bytes(), "relation.wrk",
                      database::work_layout::RecordLength);
    expectGoldenBytes(dbkit::encodeSelectFile(goldenSelection()).bytes(), "select.wrk",
                      selection::select_layout::RecordLength);
    expectGoldenBytes(options::optionFileImage(goldenOptions()), "quorvine.opt",
                      options::option_file_layout::RecordLength);
}

// The program's own F6 save builds its header and rule records with these.
TEST(GoldenFiles, TheSelectionSaveWritesTheGoldenHeaderAndRule) {
    const auto bytes = golden("select.wrk");
    const auto length = static_cast<std::size_t>(selection::select_layout::RecordLength);
    // Without this check an unreadable golden file, which comes back empty, would let the
    // iterators below run past its end.
    ASSERT_EQ(bytes.size(), 3 * length);
    selection::SelectHeader header;
    header.fileType = selection::select_layout::FileType;
    header.fileVersion = selection::select_layout::FileVersion;
    header.fileStamp = dbkit::DefaultStamp;
    header.ruleCount = 1;
    header.setSize = 5;
    header.selectedCount = 2;
    header.baseLetterCode = 1;
    header.secondaryOptions = 6;
    header.secondaryCount = 2;
    header.lowMarkedId = 1;
    header.highMarkedId = 5;
    // The whole header record is compared, so bytes that belong to no field set above must match
    // the golden file as well.
    EXPECT_EQ(header.record(), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
    // The rule is the second record, hence the range from one record length to two. The marks in
    // the third record are not part of this test.
    EXPECT_EQ(selection::ruleRecord(1, goldenRule()),
              std::vector<std::uint8_t>(bytes.begin() + length, bytes.begin() + 2 * length));
}

} // namespace
