/*
 * Checks the writers that build database and relationship work files for other tests: the size of
 * the files, which items take a record, how blocks are numbered, and that content too large for
 * 16-bit numbers is refused. Most checks look at the encoded image in memory. A refusal is checked
 * both as the encoder's failure text and as a write to disk that returns false and leaves no file
 * behind.
 */
#include "database/name_record.hpp"
#include "database/work_records.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/work_writer.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using database::AddressLayout;

TEST(DatabaseWriter, EveryFileIsWholeRecordsWithItsHeaderFirst) {
    struct Case {
        AddressLayout layout;
        int people;
        std::uintmax_t nameSize, addressSize, miscSize;
    };
    // Each file starts with one header record, so an empty family gives 100 bytes of NAME, 108 or
    // 152 of ADDRESS and 50 of MISC. Three people make NAME 100 + 3 * 100 = 400 bytes, while the
    // other two stay at their header because these people have no items.
    for (const auto& c :
         {Case{AddressLayout::Short, 0, 100, 108, 50}, Case{AddressLayout::Wide, 0, 100, 152, 50},
          Case{AddressLayout::Wide, 3, 400, 152, 50}}) {
        dbkit::FamilyBuilder people;
        for (int i = 0; i < c.people; ++i) {
            people.add("HOLT", "Kin", 'M');
        }
        testing_support::TempDir folder;
        ASSERT_TRUE(dbkit::writeDatabase(folder.path(), people.family(), {c.layout}));
        EXPECT_EQ(std::filesystem::file_size(folder / "NAME.DAT"), c.nameSize);
        EXPECT_EQ(std::filesystem::file_size(folder / "ADDRESS.DAT"), c.addressSize);
        EXPECT_EQ(std::filesystem::file_size(folder / "MISC.DAT"), c.miscSize);
    }
}

TEST(DatabaseWriter, OnlyWhatAPersonHasTakesRecords) {
    dbkit::FamilyBuilder people;
    people.add("BARE", "Ann", 'F');
    dbkit::Person full;
    full.deathPlace = "Ely";
    full.occupation = "Miller";
    full.comments = {"a", "b"};
    // An address whose fields are all at their defaults is still an address that is present, so it
    // takes a record.
    full.address = dbkit::Address{};
    people.add(full);
    const auto images = dbkit::encodeDatabase(people.family()).image.value();
    const auto& bare = images.people[0];
    EXPECT_EQ(bare.places, 0);
    EXPECT_EQ(bare.occupation, 0);
    EXPECT_TRUE(bare.comments.empty());
    EXPECT_EQ(bare.address, 0);
    const auto& items = images.people[1];
    EXPECT_EQ(items.places, 1);
    EXPECT_EQ(items.occupation, 2);
    EXPECT_EQ(items.comments, (std::vector<std::int16_t>{3, 4}));
    EXPECT_EQ(items.address, 1);
    // The places, the occupation and two comments are items 1 to 4, and the header makes five
    // records. Item n therefore lies in record n + 1, and a link of 0 is free to mean that there
    // is no item.
    EXPECT_EQ(images.misc.recordCount(), 5);
    EXPECT_EQ(images.address.recordCount(), 2);
}

// IDs and item numbers are 16-bit: a family that needs one more is refused with its reason,
// never written with numbers that wrap.
TEST(DatabaseWriter, AFamilyLargerThanItsLinksCanNumberIsRefused) {
    const auto withPeople = [](long count, auto&& give) {
        dbkit::Family family;
        family.people.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < family.people.size(); ++i) {
            give(family, i);
        }
        return family;
    };
    const auto nothing = [](dbkit::Family&, std::size_t) {};
    const auto anAddress = [](dbkit::Family& family, std::size_t i) {
        family.people[i].address = dbkit::Address{};
    };
    const auto married = [&](long people, long marriages, bool withAddress) {
        // Neither lambda captures anything, so the conditional can turn both into one common
        // function pointer type. A capture in either would stop this line from compiling.
        auto family = withPeople(people, withAddress ? anAddress : nothing);
        dbkit::Marriage marriage{1, 2, {}, {}, "", std::nullopt, {}};
        if (withAddress) {
            marriage.address = dbkit::Address{};
        }
        family.marriages.assign(static_cast<std::size_t>(marriages), marriage);
        return family;
    };
    dbkit::Family oneLongComment = withPeople(1, nothing);
    // One person with 32767 comment pieces uses up every positive 16-bit item number without
    // coming near the limit on people.
    oneLongComment.people[0].comments.assign(32767, "piece");
    dbkit::Family oneTooLongComment = oneLongComment;
    oneTooLongComment.people[0].comments.push_back("one more");
    struct Case {
        const char* what;
        dbkit::Family family;
        std::string failure;
    };
    // Each refused case passes one limit while staying within the others. For ADDRESS, 20000
    // people and 12768 marriages need 32768 items, one above 32767, but just 12768 MISC items. For
    // the last case, 32768 marriages take a MISC item each, with two people and no addresses.
    const Case cases[] = {
        {"as many people as IDs", withPeople(32767, nothing), ""},
        {"one person more", withPeople(32768, nothing), "more people than a 16-bit ID can number"},
        {"as many MISC items as numbers", oneLongComment, ""},
        {"one MISC item more", oneTooLongComment, "more MISC items than a 16-bit link can number"},
        {"one ADDRESS item more", married(20000, 12768, true),
         "more ADDRESS items than a 16-bit link can number"},
        {"one marriage more than MISC items", married(2, 32768, false),
         "more MISC items than a 16-bit link can number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto encoded = dbkit::encodeDatabase(c.family);
        EXPECT_EQ(encoded.failure, c.failure);
        ASSERT_EQ(encoded.image.has_value(), c.failure.empty());
        if (encoded.image) {
            const auto& name = encoded.image->name;
            // Reading the count back through 16 bits shows that 32767 people are stored as they
            // are, without wrapping.
            EXPECT_EQ(
                platform::readInt16(name.record(1), database::name_layout::header::IndividualCount),
                static_cast<std::int16_t>(c.family.people.size()));
        }
    }
    testing_support::TempDir folder;
    EXPECT_FALSE(dbkit::writeDatabase(folder.path(), withPeople(32768, nothing)));
    EXPECT_FALSE(std::filesystem::exists(folder / "NAME.DAT"));
}

TEST(FileImage, ThereIsNoRecordBeforeTheFirst) {
    dbkit::FileImage image(10, 0);
    // Asking for record 2 grows the empty image to two records of 10 bytes, the 20 zero bytes that
    // must still be there after every write below.
    image.record(2);
    for (const long n : {0L, -1L, -40000L}) {
        EXPECT_TRUE(image.record(n).empty()) << n;
        image.setInt16(n, 4, 0x1234);
        image.setByte(n, 0, 'X');
        // Item n - 1 lies in record n, so this call aims at the same record before the first as
        // the two calls above it.
        image.setItemInt16(n - 1, 0, 7);
        EXPECT_EQ(image.bytes(), std::vector<std::uint8_t>(20, 0)) << n;
    }
}

TEST(WorkWriter, ListsLargerThanTheirLinksCanNumberAreRefused) {
    const auto oneBlock = [](long members, std::int16_t generation) {
        dbkit::WorkSpec spec;
        spec.lists = {
            {generation, {std::vector<std::int16_t>(static_cast<std::size_t>(members), 1)}}};
        return spec;
    };
    dbkit::WorkSpec deep;
    // 32766 by itself fits in 16 bits, so the refusal expected here has to come from the further
    // blocks in the list.
    deep.lists = {{32766, {{1}, {2}, {3}}}};
    struct Case {
        const char* what;
        dbkit::WorkSpec spec;
        std::string failure;
    };
    // Records 1 to 3 are the header, the list count and the one list head; then the block.
    const Case cases[] = {
        {"as many records as numbers", oneBlock(32763, 0), ""},
        {"one record more", oneBlock(32764, 0), "more records than a 16-bit link can number"},
        {"a generation past its field", deep, "a generation past what its 16-bit field can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto encoded = dbkit::encodeWork(c.spec);
        EXPECT_EQ(encoded.failure, c.failure);
        ASSERT_EQ(encoded.image.has_value(), c.failure.empty());
        if (encoded.image) {
            EXPECT_EQ(encoded.image->file.recordCount(), 32767);
        }
    }
    testing_support::TempDir folder;
    EXPECT_FALSE(dbkit::writeWorkFile(folder / "RELATION.WRK", oneBlock(32764, 0)));
    EXPECT_FALSE(std::filesystem::exists(folder / "RELATION.WRK"));
}

TEST(WorkWriter, BlocksFollowTheListHeadsEachBeforeItsMembers) {
    namespace wl = database::work_layout;
    dbkit::WorkSpec spec;
    spec.rootId = 4;
    spec.lists = {{0, {{4}, {8, 9}}}, {-1, {}}};
    const auto work = dbkit::encodeWork(spec).image.value();
    // With two lists the heads are records 3 and 4. The first block is record 5 with its member in
    // 6, and the second is record 7 with its members in 8 and 9.
    EXPECT_EQ(work.blockRecords, (std::vector<std::vector<long>>{{5, 7}, {}}));
    EXPECT_EQ(work.file.recordCount(), 9);
    const auto header = database::WorkHeader::from(work.file.record(1));
    EXPECT_EQ(header.fileType, 'W');
    EXPECT_EQ(header.fileVersion, 3);
    EXPECT_EQ(header.fileStamp, dbkit::DefaultStamp);
    // The field holds the index of the last list counted from 0, so two lists give 1.
    EXPECT_EQ(platform::readInt16(work.file.record(2), wl::list_count::LastListIndex), 1);
    const auto firstHead = database::WorkListHead::from(work.file.record(3));
    EXPECT_EQ(firstHead.rootId, 4);
    EXPECT_EQ(firstHead.firstBlockRec, 5);
    // A list without blocks has 0 as its first block, the same value that ends a chain of blocks:
    // 5 leads to 7, and 7 leads to 0.
    EXPECT_EQ(database::WorkListHead::from(work.file.record(4)).firstBlockRec, 0);
    const auto second = database::WorkBlockHeader::from(work.file.record(7));
    EXPECT_EQ(second.memberCount, 2);
    EXPECT_EQ(second.nextBlockRec, 0);
    EXPECT_EQ(database::WorkBlockHeader::from(work.file.record(5)).nextBlockRec, 7);
}

} // namespace
