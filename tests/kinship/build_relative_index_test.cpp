/*
 * Writes a small database and its relationship work file to a temporary folder, builds the
 * relative index from them and checks the pair of generations stored for each ID. The NAME file
 * has to be open before the build, which is handed that database. An ID in block k of the list for
 * generation g gets the pair g and g + k. Most cases turn on which list wins when an ID is
 * repeated, or on input that must not disturb the other entries.
 */
#include "database/name_file.hpp"
#include "database/work_records.hpp"
#include "kin_family.hpp"
#include "kinship/build_relative_index.hpp"
#include "screens/files/show_open_result.hpp"
#include "support/console_fixture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

using kinship::Relation;

class BuildRelativeIndex : public testing::Test {
  protected:
    // Writes the family with `spec` as its work file and opens the NAME file.
    void writeAndOpen(const dbkit::WorkSpec& spec) {
        ASSERT_TRUE(dbkit::writeDatabase(dir.path(), kin_family::family()));
        ASSERT_TRUE(dbkit::writeWorkFile(dir / "RELATION.WRK", spec));
        ASSERT_TRUE(database::openNameFile(NameFile, db).opened());
    }
    bool build() {
        return database::buildRelativeIndexShowing(fixture.console, WorkFile, db, index);
    }

    // Both are bare names, so they resolve against the working directory, which cwd sets to the
    // folder that receives the files.
    const platform::FixedText NameFile{14, "NAME.DAT"};
    const platform::FixedText WorkFile{14, "RELATION.WRK"};
    testing_support::TempDir dir;
    testing_support::WorkingDirectory cwd{dir.path()};
    testing_support::ConsoleFixture fixture;
    platform::FileHandles files;
    // Takes files in its initializer, so it has to be declared after it.
    database::Database db{files};
    kinship::RelativeIndex index;
};

TEST_F(BuildRelativeIndex, PlacesEveryMemberByItsNearestListAndLeavesTheRootEmpty) {
    writeAndOpen(kin_family::workFile());
    ASSERT_TRUE(build());
    using namespace kin_family::id;
    // Ed stands in block 0 of list -1, block 1 of -2 and block 2 of -3; the nearest list counts,
    // giving -1 and -1 + 0.
    const struct {
        std::int16_t id;
        std::optional<Relation> relation;
    } cases[] = {
        {Adam, Relation{-3, -3}}, {Bob, Relation{-2, -2}},  {Dan, Relation{-3, -2}},
        {Ed, Relation{-1, -1}},   {Gina, Relation{-2, -1}}, {Hal, Relation{-3, -1}},
        {Ian, std::nullopt},      {Jane, Relation{-1, 0}},  {Kim, Relation{-2, 0}},
        {Len, Relation{-3, 0}},   {Max, Relation{0, 1}},    {Ned, Relation{-1, 1}},
        {Ola, Relation{-2, 1}},   {Pam, Relation{-3, 1}},   {Quin, Relation{0, 2}},
        {Rose, Relation{-1, 2}},  {Sam, std::nullopt},      {Tom, Relation{-2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.relativeOf(c.id), c.relation) << c.id;
    }
    EXPECT_EQ(index.size(), 23);
    EXPECT_EQ(fixture.status(), std::string(27, ' ') + "Creating RELATIVE Index");
    EXPECT_FALSE(files.work.isOpen());
}

TEST_F(BuildRelativeIndex, AncestorGenerationsTakeTheLastListAndDescendantsTheFirst) {
    dbkit::WorkSpec spec;
    spec.rootId = 10;
    spec.lists = {
        {0, {{}, {}, {4}}},      // a grandchild
        {-1, {{5}, {}, {4}}},    // the grandchild again as a nephew
        {-2, {{5}, {6}, {}}},    // the ancestor again, one generation up
        {-3, {{}, {}, {10, 7}}}, // the root placed elsewhere; empty blocks still count
    };
    writeAndOpen(spec);
    ASSERT_TRUE(build());
    // Block 2 of list 0 gives 0 + 2; block 2 of list -1 would give -1 and 1, but comes too late to
    // replace it.
    EXPECT_EQ(index.relativeOf(4), (Relation{0, 2}));
    // In block 0 the later list wins, so -2 replaces the -1 stored first.
    EXPECT_EQ(index.relativeOf(5), (Relation{-2, -2}));
    EXPECT_EQ(index.relativeOf(6), (Relation{-2, -1}));
    EXPECT_EQ(index.relativeOf(7), (Relation{-3, -1}));
    EXPECT_EQ(index.relativeOf(10), std::nullopt);
}

TEST_F(BuildRelativeIndex, SkipsIdsBeyondTheNameFile) {
    dbkit::WorkSpec spec;
    spec.rootId = 10;
    // ID 11 comes after the unusable IDs, so its entry shows that they are passed over without
    // ending the walk.
    spec.lists = {{-1, {{22, 23, -3, 0, 32767}, {11}}}};
    writeAndOpen(spec);
    ASSERT_TRUE(build());
    EXPECT_EQ(index.relativeOf(22), (Relation{-1, -1}));
    EXPECT_EQ(index.relativeOf(23), std::nullopt);
    EXPECT_EQ(index.relativeOf(0), std::nullopt);
    EXPECT_EQ(index.relativeOf(11), (Relation{-1, 0}));
}

TEST_F(BuildRelativeIndex, ALoopOfBlocksEndsTheWalk) {
    ASSERT_TRUE(dbkit::writeDatabase(dir.path(), kin_family::family()));
    auto image = dbkit::encodeWork(kin_family::workFile()).image.value();
    const auto& blocks = image.blockRecords[1];
    // The last block of the second list now leads back to its first, so a walk that waited for an
    // end mark would never return.
    image.file.setInt16(blocks.back(), database::work_layout::block::NextBlockRec,
                        static_cast<std::int16_t>(blocks.front()));
    ASSERT_TRUE(image.file.write(dir / "RELATION.WRK"));
    ASSERT_TRUE(database::openNameFile(NameFile, db).opened());
    ASSERT_TRUE(build());
    EXPECT_EQ(index.relativeOf(kin_family::id::Ed), (Relation{-1, -1}));
    EXPECT_EQ(index.relativeOf(kin_family::id::Ian), std::nullopt);
}

TEST_F(BuildRelativeIndex, AFailedOpenKeepsThePreviousIndex) {
    writeAndOpen(kin_family::workFile());
    ASSERT_TRUE(build());
    std::filesystem::remove(dir / "RELATION.WRK");
    // The failed open consumes one key, so it has to be queued before the build; the count at the
    // end confirms it was read.
    fixture.keys.type("x");
    EXPECT_FALSE(build());
    EXPECT_EQ(index.relativeOf(kin_family::id::Jane), (Relation{-1, 0}));
    EXPECT_EQ(fixture.keys.left(), 0u);
}

} // namespace
