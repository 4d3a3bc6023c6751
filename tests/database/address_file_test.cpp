/*
 * Checks how address records are read in the short and the wide layout, and which of a person's
 * own and couple addresses counts as the latest residence. The file-based tests build a small
 * family in memory, write it to the fixture's temporary folder, open the files and compare what
 * comes back. Tests that loop over cases close the files at the end of each round, so the next
 * round can write and open its own set.
 */
#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database_fixture.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace testing_support;
using database::AddressLayout;
using database::DateValue;

struct AddressFile : DatabaseFixture {
    // A failed ASSERT_TRUE in here returns from this helper only; the test that called it is
    // marked as failed but runs on.
    void openAll() {
        ASSERT_TRUE(openName());
        ASSERT_TRUE(database::openAddressFile(fileName(session::names::AddressFile), db).opened());
        ASSERT_TRUE(database::openMiscFile(fileName(session::names::MiscFile), db).opened());
    }
};

// The city is longer than either layout can hold, and both the numeric phone parts and the phone
// text are filled in, so each layout shows what it cuts and which form of the phone it keeps.
dbkit::Address fullAddress() {
    dbkit::Address a;
    a.from = {1975, 601};
    a.to = {1988, 0};
    a.phoneArea = 612;
    a.phoneExchange = 555;
    a.phoneLine = 1234;
    a.phone = "+44 1632 96017";
    a.street1 = "14 Orchard Row";
    a.street2 = "Flat 2";
    a.city = "Kingsbridge on Wye Vale";
    a.state = "Somerset";
    a.postalCode = "TA1 4QQ-99";
    a.country = "United Kingdom";
    return a;
}

TEST_F(AddressFile, BothLayoutsReadBackInTheirOwnWidths) {
    struct Case {
        AddressLayout layout;
        int recordLength;
        std::int16_t layoutVersion;
        std::string city, state, postalCode, country, phone;
        std::int16_t phoneArea;
    };
    // The city has 23 characters: the short layout keeps 15 of them and the wide one 20. The state
    // is cut to 4 or padded to 12, and the postal code is cut to 5 or padded to 12. A wide record
    // gives 0 for the phone area although the family supplied 612.
    const Case cases[] = {
        {AddressLayout::Short, 108, 0, "Kingsbridge on ", "Some", "TA1 4", "", "", 612},
        {AddressLayout::Wide, 152, 1, "Kingsbridge on Wye V", "Somerset    ", "TA1 4QQ-99  ",
         "United Kingdom  ", "+44 1632 96017", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordLength);
        dbkit::FamilyBuilder people;
        people.add("HOLT", "Amos", 'M');
        people.person(1).address = fullAddress();
        write(people.family(), {c.layout});
        openAll();
        EXPECT_EQ(files.address.recordLength(), c.recordLength);
        EXPECT_EQ(db.layoutVersion, c.layoutVersion);
        EXPECT_EQ(db.addressLayout(), c.layout);

        const auto a = database::readAddress(db, 1);
        EXPECT_EQ(a.fromDate, (DateValue{1975, 601}));
        EXPECT_EQ(a.toDate, (DateValue{1988, 0}));
        // The end date has a year but a month and day of 0, and that is enough to make the address
        // a past one.
        EXPECT_FALSE(a.isCurrent());
        EXPECT_EQ(a.street1.str(), "14 Orchard Row                ");
        EXPECT_EQ(a.street2.trimmed(), "Flat 2");
        EXPECT_EQ(a.city.str(), c.city);
        EXPECT_EQ(a.state.str(), c.state);
        EXPECT_EQ(a.postalCode.str(), c.postalCode);
        EXPECT_EQ(a.country.str(), c.country);
        EXPECT_EQ(a.phone.str(), c.phone);
        EXPECT_EQ(a.phoneArea, c.phoneArea);
        EXPECT_EQ(a.phoneLine, c.layout == AddressLayout::Short ? 1234 : 0);
        files.closeAll();
    }
}

TEST_F(AddressFile, ANegativeLayoutVersionIsReadAsTheWideLayout) {
    dbkit::FamilyBuilder people;
    people.add("HOLT", "Amos", 'M');
    people.person(1).address = fullAddress();
    auto images = dbkit::encodeDatabase(people.family()).image.value();
    // The version is overwritten in header record 1 after encoding. A version of 0 means short in
    // the test above and 1 means wide; -1 has to give the 152-byte records too.
    images.address.setInt16(1, database::address_layout::header::LayoutVersion, -1);
    write(images);
    openAll();
    EXPECT_EQ(files.address.recordLength(), 152);
    EXPECT_EQ(database::readAddress(db, 1).country.trimmed(), "United Kingdom");
}

TEST(AddressRecord, OnlyAnAddressWithoutAnyEndDateIsCurrent) {
    database::AddressRecord a;
    EXPECT_TRUE(a.isCurrent());
    // A month and day without a year still count as an end date, so looking at the year alone
    // would not do.
    a.toDate = {0, 512};
    EXPECT_FALSE(a.isCurrent());
    a.toDate = {1990, 0};
    EXPECT_FALSE(a.isCurrent());
}

TEST_F(AddressFile, TheLatestResidenceIsTheMoreRecentOfOwnAndCoupleAddress) {
    enum class Chosen { None, Own, Couple };
    struct Case {
        const char* what;
        std::optional<DateValue> own;
        std::optional<DateValue> couple;
        bool passMarriage;
        Chosen chosen;
    };
    // A tie goes to the couple. The year is weighed before the month and day: 1985/0 beats
    // 1984/1231 although 0 is less than 1231. A couple address dated 0/0 is still chosen when
    // there is no own address to set against it.
    const Case cases[] = {
        {"no own address, couple from 0/0", std::nullopt, DateValue{}, true, Chosen::Couple},
        {"equal dates choose the couple", DateValue{1980, 101}, DateValue{1980, 101}, true,
         Chosen::Couple},
        {"own year later", DateValue{1985, 0}, DateValue{1984, 1231}, true, Chosen::Own},
        {"couple later", DateValue{1980, 101}, DateValue{1990, 101}, true, Chosen::Couple},
        {"no marriage given", DateValue{1980, 101}, DateValue{1990, 101}, false, Chosen::Own},
        {"marriage without address", DateValue{1980, 101}, std::nullopt, true, Chosen::Own},
        {"neither", std::nullopt, std::nullopt, true, Chosen::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbkit::FamilyBuilder people;
        const auto amos = people.add("HOLT", "Amos", 'M');
        const auto ida = people.add("HOLT", "Ida", 'F');
        const auto wedding = people.marry(amos, ida);
        if (c.own) {
            dbkit::Address own;
            own.from = *c.own;
            own.street1 = "own";
            people.person(amos).address = own;
        }
        if (c.couple) {
            dbkit::Address couple;
            couple.from = *c.couple;
            couple.street1 = "couple";
            people.marriage(wedding).address = couple;
        }
        const auto images = dbkit::encodeDatabase(people.family()).image.value();
        write(images);
        openAll();
        // Item number 0 stands for no marriage, so the couple address is in the file but must not
        // be considered.
        const auto marriageItem = c.passMarriage ? images.marriages[0].marriage : std::int16_t{0};
        const auto person = database::readIndividual(db, amos);
        const auto chosen = database::findLatestResidence(db, person, marriageItem);
        switch (c.chosen) {
        case Chosen::None:
            EXPECT_EQ(chosen, 0);
            break;
        case Chosen::Own:
            // The result is the address item number. The street is checked as well, because the
            // right number could be returned while the database still holds the other address as
            // its current one.
            EXPECT_EQ(chosen, images.people[0].address);
            EXPECT_EQ(db.address().street1.trimmed(), "own");
            break;
        case Chosen::Couple:
            EXPECT_EQ(chosen, images.marriages[0].address);
            EXPECT_EQ(db.address().street1.trimmed(), "couple");
            break;
        }
        files.closeAll();
    }
}

} // namespace
