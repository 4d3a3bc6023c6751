/*
 * Writes relationship work files, some of them damaged, and checks which members a walk over their
 * lists and blocks visits. The fixture stores a NAME file and prepares a spec; a test encodes the
 * spec, may patch single fields of the image, writes it, opens it after NAME and collects the
 * members. The spec holds seven members, the number against which the damaged cases are measured.
 */
#include "database/relationship_work_file.hpp"
#include "database/work_records.hpp"
#include "database_fixture.hpp"
#include "dbkit/work_writer.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace testing_support;
namespace wl = database::work_layout;

// A copy of what the walk reports that can be compared and printed, so a failed comparison of
// whole vectors shows the members themselves.
struct Member {
    int list, block, generation, id;
    friend bool operator==(const Member&, const Member&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Member& m) {
        return out << "(" << m.list << "," << m.block << "," << m.generation << "," << m.id << ")";
    }
};
using Members = std::vector<Member>;

struct WorkFile : DatabaseFixture {
    WorkFile() {
        dbkit::FamilyBuilder people;
        // Seven people, so that each ID in the lists below, up to the cousin's 7, belongs to
        // someone.
        for (int i = 0; i < 7; ++i) {
            people.add("HOLT", "Kin", 'M');
        }
        write(people.family());
        // The root 1 and its children 5 and 6; through the parents 2 and 3 a block without
        // members and then 1 and the cousin 7; a list without blocks.
        spec.rootId = 1;
        // Each list gives its ancestor generation and then its blocks. The members add up to 1 + 2
        // in the first list, 2 + 0 + 2 in the second and none in the third, 7 in all.
        spec.lists = {{0, {{1}, {5, 6}}}, {-1, {{2, 3}, {}, {1, 7}}}, {-2, {}}};
    }
    void writeWork(const dbkit::FileImage& image) {
        ASSERT_TRUE(image.write(folder / "RELATION.WRK"));
    }
    // A refused file shows its message on the console and waits for a key, so a test that expects
    // a refusal must type one beforehand.
    bool openWork() {
        EXPECT_TRUE(openName());
        return database::showOpenResult(
            ui.console,
            database::openRelationshipWorkFile(fileName(session::names::RelationshipWorkFile), db));
    }
    Members members() {
        Members seen;
        database::forEachMember(db, [&](const database::WorkMember& m) {
            seen.push_back({m.listIndex, m.blockIndex, m.ancestorGeneration, m.memberId});
        });
        return seen;
    }
    dbkit::WorkSpec spec;
};

// The block without members still takes an index, so the second list goes from block 0 to block 2.
// The list without blocks leaves no trace.
TEST_F(WorkFile, EveryMemberIsVisitedWithItsListBlockAndAncestorGeneration) {
    writeWork(dbkit::encodeWork(spec).image.value().file);
    ASSERT_TRUE(openWork());
    EXPECT_EQ(database::readWorkRoot(db), 1);
    EXPECT_EQ(members(), (Members{{0, 0, 0, 1},
                                  {0, 1, 0, 5},
                                  {0, 1, 0, 6},
                                  {1, 0, -1, 2},
                                  {1, 0, -1, 3},
                                  {1, 2, -1, 1},
                                  {1, 2, -1, 7}}));
}

TEST_F(WorkFile, WithLastListIndexZeroOnlyTheRootsListIsWalked) {
    auto work = dbkit::encodeWork(spec).image.value();
    // The field holds the last index, not a count, so 0 still means one list.
    work.file.setInt16(wl::ListCountRecord, wl::list_count::LastListIndex, 0);
    writeWork(work.file);
    ASSERT_TRUE(openWork());
    EXPECT_EQ(members(), (Members{{0, 0, 0, 1}, {0, 1, 0, 5}, {0, 1, 0, 6}}));
}

TEST_F(WorkFile, ASelectWorkFileIsRefusedAsInvalid) {
    auto work = dbkit::encodeWork(spec).image.value();
    // Only the version byte is changed; the type and the stamp stay valid, so the refusal must
    // come from the version.
    work.file.setByte(1, wl::header::FileVersionAt, 5);
    writeWork(work.file);
    ui.keys.type("x");
    EXPECT_FALSE(openWork());
    EXPECT_EQ(ui.status(), atColumn(29, "Invalid Work File..."));
}

TEST_F(WorkFile, DamagedFilesEndPromptly) {
    struct Case {
        const char* what;
        void (*damage)(dbkit::WorkImage&);
        std::size_t exactly;
    };
    const Case cases[] = {
        {"last block links back to the first",
         [](dbkit::WorkImage& w) {
             // All seven are visited before the link leads back to a block already seen, which
             // ends the list.
             w.file.setInt16(w.blockRecords[1][2], wl::block::NextBlockRec,
                             static_cast<std::int16_t>(w.blockRecords[1][0]));
         },
         7},
        {"block linked to itself",
         [](dbkit::WorkImage& w) {
             // The first list ends after the root, so 5 and 6 are lost: 7 - 2 = 5. The second list
             // is walked as usual.
             w.file.setInt16(w.blockRecords[0][0], wl::block::NextBlockRec,
                             static_cast<std::int16_t>(w.blockRecords[0][0]));
         },
         5},
        {"member count past the end of the file",
         [](dbkit::WorkImage& w) {
             w.file.setInt16(w.blockRecords[1][2], wl::block::MemberCount, 30000);
         },
         7},
        {"list count past the end of the file",
         [](dbkit::WorkImage& w) {
             w.file.setInt16(wl::ListCountRecord, wl::list_count::LastListIndex, 32767);
         },
         7},
        {"block link past the end of the file",
         [](dbkit::WorkImage& w) {
             // A link out of the file ends only its own list; the second list still gives its four
             // members.
             w.file.setInt16(w.blockRecords[0][1], wl::block::NextBlockRec, 32000);
         },
         7},
        {"file cut inside the last block",
         [](dbkit::WorkImage& w) {
             // Keeps the last block's own record and the one after it, which leaves one of its two
             // members: 7 - 1 = 6.
             w.file.truncate(static_cast<std::size_t>(w.blockRecords[1][2] + 1) * wl::RecordLength);
         },
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto work = dbkit::encodeWork(spec).image.value();
        c.damage(work);
        writeWork(work.file);
        // The open must succeed in spite of the damage, since links and counts are met only during
        // the walk.
        ASSERT_TRUE(openWork());
        // Each block and member once at most: a loop ends at the first block met again.
        EXPECT_EQ(members().size(), c.exactly);
        files.closeAll();
    }
}

} // namespace
