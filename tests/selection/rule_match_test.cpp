/*
 * Checks which people of a small family satisfy a selection rule. ruleFamily() builds eight people
 * and their marriages, the fixture writes them to database files and opens these, and holders()
 * asks ruleMatches() about each ID in turn. One test compares those IDs with a table of rules; the
 * others watch the name buffer and swap files for junk to see which records a rule reads. The
 * expected IDs rest on the family's dates and addresses, so a change to one person can alter many
 * table rows.
 */
#include "database/address_file.hpp"
#include "database/database_fixture.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "dbkit/family.hpp"
#include "selection/rule_match.hpp"
#include "selection/rule_with.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using database::DateValue;
using selection::SelectionRule;

// Left out, the end date is a zero date, which counts as not ended.
dbkit::Address livingFrom(DateValue from, DateValue to = {}) {
    dbkit::Address address;
    address.from = from;
    address.to = to;
    address.street1 = "1 Mill Street";
    return address;
}

// Eight people whose conditions differ one by one:
//  1 SMITH John, born 07-04-1825 in Bristol, died 1890 in Bath, married to 2 (not ended, with a
//    couple address), father of 4
//  2 JONES Mary, born 1800 without month and day, no places record, no own address
//  3 SMYTHE Ann, born 1851, unmarried, her own address ended
//  4 SMITH Tom, born 1850, married to 5 (ended 0/0512, no couple address), own address
//  5 BROWN Eve, born 12-31-1799, no address at all
//  6 SMITH Sam, own address ended in 1899, married to 7 with a couple address from 1900
//  7 SMITH Kate, no own address, the couple address above
//  8 SMITH Dick, own address from 1900 ended, married (to nobody recorded) with an older
//    couple address
dbkit::Family ruleFamily() {
    dbkit::FamilyBuilder b;
    // People are numbered in the order they are added, so the calls below must keep their order:
    // b.person(4) and the marriages refer to people by that number.
    const auto person = [&](const char* surname, const char* given, char sex, DateValue birth) {
        dbkit::Person p;
        p.surname = surname;
        p.given = given;
        p.sex = sex;
        p.birth = birth;
        return b.add(std::move(p));
    };
    // Month and day are one number: 704 is July 4, and 0 means neither is known.
    person("SMITH", "John", 'M', {1825, 704});
    b.person(1).death = {1890, 0};
    b.person(1).birthPlace = "Bristol";
    b.person(1).deathPlace = "Bath";
    person("JONES", "Mary", 'F', {1800, 0});
    person("SMYTHE", "Ann", 'F', {1851, 101});
    b.person(3).address = livingFrom({1870, 101}, {1900, 101});
    person("SMITH", "Tom", 'M', {1850, 0});
    // Makes both John and Mary parents, which puts 1 and 2 among the holders of children Y.
    b.setParents(4, 1, 2);
    b.person(4).address = livingFrom({1875, 101});
    person("BROWN", "Eve", 'F', {1799, 1231});
    person("SMITH", "Sam", 'M', {1840, 101});
    b.person(6).address = livingFrom({1880, 101}, {1899, 101});
    person("SMITH", "Kate", 'F', {1842, 101});
    person("SMITH", "Dick", 'M', {1845, 101});
    b.person(8).address = livingFrom({1900, 101}, {1910, 101});

    dbkit::Marriage first;
    first.partner1Id = 1;
    first.partner2Id = 2;
    first.address = livingFrom({1830, 101});
    b.marry(first);
    dbkit::Marriage ended;
    ended.partner1Id = 4;
    ended.partner2Id = 5;
    // Year 0 with 512, May 12, still ends the marriage, so 4 and 5 hold married Y but not married
    // C.
    ended.endDate = {0, 512};
    b.marry(ended);
    dbkit::Marriage couple;
    couple.partner1Id = 6;
    couple.partner2Id = 7;
    // This starts after Sam's own address of 1880 to 1899, so it is his latest and, being open,
    // gives him residence C. Kate has no other.
    couple.address = livingFrom({1900, 101});
    b.marry(couple);
    // Dick's couple address is older than his own, so his own, ended, is the latest.
    dbkit::Marriage older;
    // The second partner stays unset, yet Dick still holds both married Y and married C.
    older.partner1Id = 8;
    older.address = livingFrom({1880, 101});
    b.marry(older);
    return b.family();
}

using selection_testing::ruleWith;

struct RuleMatchTest : testing_support::DatabaseFixture {
    // The files must be written before they are opened. An ASSERT that fails here keeps the test
    // body from running.
    void SetUp() override {
        write(ruleFamily());
        ASSERT_TRUE(openName());
        ASSERT_TRUE(database::openAddressFile(fileName(session::names::AddressFile), db));
        ASSERT_TRUE(database::openMiscFile(fileName(session::names::MiscFile), db));
    }
    std::vector<int> holders(const SelectionRule& rule) {
        std::vector<int> ids;
        // IDs are tried in ascending order, so the expected lists must be ascending too.
        for (std::int16_t id = 1; id <= db.individualCount; ++id) {
            if (selection::ruleMatches(db, rule, id)) {
                ids.push_back(id);
            }
        }
        return ids;
    }
};

using namespace selection::status;

TEST_F(RuleMatchTest, EachConditionInUseMustHold) {
    // Plain text matches the start of a field, so SMI leaves out SMYTHE, which ~SMITH takes in. A
    // leading # turns the answer round: #^John gives everyone but 1. A lone = matches a blank
    // place, and that includes people without a places record.
    const struct {
        const char* what;
        SelectionRule rule;
        std::vector<int> holders;
    } cases[] = {
        {"empty rule", SelectionRule{}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ID range", ruleWith([](auto& r) { r.lowid = 3, r.hiid = 5; }), {3, 4, 5}},
        {"sex", ruleWith([](auto& r) { r.sex = "F"; }), {2, 3, 5, 7}},
        {"surname", ruleWith([](auto& r) { r.surname = "SMI"; }), {1, 4, 6, 7, 8}},
        {"sound-alike surname",
         ruleWith([](auto& r) { r.surname = "~SMITH"; }),
         {1, 3, 4, 6, 7, 8}},
        {"given names", ruleWith([](auto& r) { r.given = "#^John"; }), {2, 3, 4, 5, 6, 7, 8}},
        {"births 00-00-1800 to 99-99-1850",
         ruleWith([](auto& r) {
             // Years 1800 to 1850 with any month and day: Eve, 1799, and Ann, 1851, fall outside.
             r.lowbirth = {1800, 0}, r.hibirth = {1850, 9999};
         }),
         {1, 2, 4, 6, 7, 8}},
        {"births up to 00-00-1850 have no month and day",
         ruleWith([](auto& r) {
             // Month and day have their own range, here 0 to 0, so John's 704 fails although 1825
             // is within the years. Mary and Tom have 0 and pass.
             r.lowbirth = {1800, 0}, r.hibirth = {1850, 0};
         }),
         {2, 4}},
        {"06-01-1800 to 08-31-1850 is June to August of each year",
         ruleWith([](auto& r) {
             // The range 601 to 831 applies in every year: John's 704 passes, Sam's 101 does not,
             // and neither does the 0 of Mary and Tom.
             r.lowbirth = {1800, 601}, r.hibirth = {1850, 831};
         }),
         {1}},
        {"deaths",
         ruleWith([](auto& r) {
             // A lowest year of 1 shuts out people with no death date, whose year is 0.
             r.lowdeath = {1, 0};
         }),
         {1}},
        {"birth place", ruleWith([](auto& r) { r.bplace = "Bri"; }), {1}},
        {"blank birth place", ruleWith([](auto& r) { r.bplace = "="; }), {2, 3, 4, 5, 6, 7, 8}},
        {"any birth place", ruleWith([](auto& r) { r.bplace = "#"; }), {1}},
        {"death place", ruleWith([](auto& r) { r.dplace = "=Bath"; }), {1}},
        {"both places", ruleWith([](auto& r) { r.bplace = "Bri", r.dplace = "Bristol"; }), {}},
        {"married Y", ruleWith([](auto& r) { r.statusCodes = MarriedYes; }), {1, 2, 4, 5, 6, 7, 8}},
        {"married N", ruleWith([](auto& r) { r.statusCodes = MarriedNo; }), {3}},
        {"married C: the latest marriage not ended",
         ruleWith([](auto& r) { r.statusCodes = MarriedCurrent; }),
         {1, 2, 6, 7, 8}},
        {"children Y", ruleWith([](auto& r) { r.statusCodes = ChildrenYes; }), {1, 2}},
        {"children N", ruleWith([](auto& r) { r.statusCodes = ChildrenNo; }), {3, 4, 5, 6, 7, 8}},
        {"residence Y, own or the latest marriage's",
         ruleWith([](auto& r) { r.statusCodes = ResidenceYes; }),
         {1, 2, 3, 4, 6, 7, 8}},
        {"residence N", ruleWith([](auto& r) { r.statusCodes = ResidenceNo; }), {5}},
        {"residence C: the latest address not ended",
         ruleWith([](auto& r) { r.statusCodes = ResidenceCurrent; }),
         {1, 2, 4, 6, 7}},
        {"married C, children Y and residence C together",
         ruleWith([](auto& r) { r.statusCodes = MarriedCurrent | ChildrenYes | ResidenceCurrent; }),
         {1, 2}},
        {"several conditions",
         ruleWith([](auto& r) {
             // Tom, born 1850, misses the upper year and Kate fails on sex, which leaves John, Sam
             // and Dick.
             r.surname = "SMITH", r.sex = "M", r.hibirth = {1845, 9999};
         }),
         {1, 6, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holders(c.rule), c.holders) << c.what;
    }
}

TEST_F(RuleMatchTest, TheIdRangeIsTestedBeforeAnythingIsRead) {
    const auto rule = ruleWith([](auto& r) { r.lowid = 2, r.hiid = 2, r.surname = "JONES"; });
    // Puts Eve's record into the name buffer, so that reading another person would show as a
    // change.
    database::readIndividual(db, 5);
    const auto before = db.nameBuffer;
    EXPECT_FALSE(selection::ruleMatches(db, rule, 1));
    EXPECT_EQ(db.nameBuffer, before);
    // The counterpart: ID 2 is in range, so its record is read and Mary replaces Eve in the
    // buffer.
    EXPECT_TRUE(selection::ruleMatches(db, rule, 2));
    EXPECT_EQ(database::IndividualRecord::from(db.nameBuffer).surname.trimmed(), "JONES");
}

// With the MISC or the ADDRESS file swapped for one of nothing but 0xEE bytes, only the
// rules whose conditions read that file change their answer for John.
TEST_F(RuleMatchTest, MiscAndAddressRecordsAreReadOnlyForTheConditionsInUse) {
    const auto junk = [&](const char* name, int recordLength, platform::RecordFile& file) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the file is opened below.
        std::ofstream(folder / name, std::ios::binary)
            << std::string(static_cast<std::size_t>(recordLength) * 20, '\xEE');
        // Opens the junk through the same file object the database reads from. A failed ASSERT
        // leaves just this lambda, not the test.
        ASSERT_TRUE(file.open(folder / name, recordLength));
    };
    const auto nameOnly = ruleWith([](auto& r) {
        r.sex = "M", r.surname = "~SMITH", r.given = "John", r.lowbirth = {1800, 0};
        r.statusCodes = MarriedYes | ChildrenYes;
    });
    const auto marriedNow = ruleWith([](auto& r) { r.statusCodes = MarriedCurrent; });
    const auto bornInBristol = ruleWith([](auto& r) { r.bplace = "Bri"; });
    const auto livingThereNow = ruleWith([](auto& r) { r.statusCodes = ResidenceCurrent; });
    // All four rules must hold for John with the real files, so that a later false can be put down
    // to the swap.
    for (const auto& rule : {nameOnly, marriedNow, bornInBristol, livingThereNow}) {
        EXPECT_TRUE(selection::ruleMatches(db, rule, 1));
    }

    // Only the residence condition needs an address, so it alone turns false.
    junk("JUNK.ADR", database::address_layout::WideRecordLength, files.address);
    EXPECT_TRUE(selection::ruleMatches(db, nameOnly, 1));
    EXPECT_TRUE(selection::ruleMatches(db, marriedNow, 1));
    EXPECT_TRUE(selection::ruleMatches(db, bornInBristol, 1));
    EXPECT_FALSE(selection::ruleMatches(db, livingThereNow, 1));

    // The address junk is still in place, so nameOnly now holds with both files unreadable. The
    // end of a marriage and the birth place come from MISC, and those two rules fail.
    junk("JUNK.MSC", database::misc_layout::RecordLength, files.misc);
    EXPECT_TRUE(selection::ruleMatches(db, nameOnly, 1));
    EXPECT_FALSE(selection::ruleMatches(db, marriedNow, 1));
    EXPECT_FALSE(selection::ruleMatches(db, bornInBristol, 1));
}

} // namespace
