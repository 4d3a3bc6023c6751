#include "database/work_records.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/work_writer.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using database::AddressLayout;

TEST(DatabaseWriter, EveryFileIsWholeRecordsWithItsHeaderFirst) {
    struct Case {
        AddressLayout layout;
        int people;
        std::uintmax_t nameSize, addressSize, miscSize;
    };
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
    full.address = dbkit::Address{};
    people.add(full);
    const auto images = dbkit::encodeDatabase(people.family());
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
    EXPECT_EQ(images.misc.recordCount(), 5);
    EXPECT_EQ(images.address.recordCount(), 2);
}

TEST(WorkWriter, BlocksFollowTheListHeadsEachBeforeItsMembers) {
    namespace wl = database::work_layout;
    dbkit::WorkSpec spec;
    spec.rootId = 4;
    spec.lists = {{0, {{4}, {8, 9}}}, {-1, {}}};
    const auto work = dbkit::encodeWork(spec);
    EXPECT_EQ(work.blockRecords, (std::vector<std::vector<long>>{{5, 7}, {}}));
    EXPECT_EQ(work.file.recordCount(), 9);
    const auto header = database::WorkHeader::from(work.file.record(1));
    EXPECT_EQ(header.fileType, 'W');
    EXPECT_EQ(header.fileVersion, 3);
    EXPECT_EQ(header.fileStamp, dbkit::DefaultStamp);
    EXPECT_EQ(platform::readInt16(work.file.record(2), wl::list_count::LastListIndex), 1);
    const auto firstHead = database::WorkListHead::from(work.file.record(3));
    EXPECT_EQ(firstHead.rootId, 4);
    EXPECT_EQ(firstHead.firstBlockRec, 5);
    EXPECT_EQ(database::WorkListHead::from(work.file.record(4)).firstBlockRec, 0);
    const auto second = database::WorkBlockHeader::from(work.file.record(7));
    EXPECT_EQ(second.memberCount, 2);
    EXPECT_EQ(second.nextBlockRec, 0);
    EXPECT_EQ(database::WorkBlockHeader::from(work.file.record(5)).nextBlockRec, 7);
}

} // namespace
