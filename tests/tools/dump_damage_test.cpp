/*
 * Checks that the dump command names the damage in a file and still ends, even where links form
 * loops. The family files start as images of a small database in memory; a test changes them, or
 * writes a broken index or work file beside them, then dumps one file and searches the output for
 * the expected note. Images reach the disk when the database is written, so they have to be
 * damaged before that. Damage notes go to standard output with exit status 1, while an unreadable
 * session block gives the same status with its reason on the error stream.
 */
#include "database/address_record.hpp"
#include "database/index_header.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "database/work_records.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "dbkit/work_writer.hpp"
#include "session/session_block_file.hpp"
#include "tool_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

namespace ni = database::name_layout::individual;
namespace mm = database::misc_layout::marriage;
namespace wl = database::work_layout;
using tool_tests::SmallDatabase;

// One row of the table below: damage runs on a fresh database before its images are written, then
// file is dumped and searched for note.
struct DamageCase {
    const char* what;
    std::function<void(SmallDatabase&)> damage;
    const char* file;
    // True where the dump is also handed the NAME file, so that links and names in the other file
    // can be checked against it.
    bool withName;
    // Looked for as a substring right after "damage: ", so it may stop early: the marriage and
    // comment loops end at "loops back to" and leave the item number open.
    const char* note;
};

// The pointer to member picks which link to read. Individuals count from 1 and the vector from 0,
// so id 1 reads people[0]; an id of 0 would turn into a huge index.
std::int16_t personItem(SmallDatabase& db, int id, std::int16_t dbkit::PersonItems::*item) {
    return db.images.people[static_cast<std::size_t>(id - 1)].*item;
}
// Numbers count from 1 in the order of the marriages vector, and the result is an item number in
// MISC. The notes below show the difference: marriage 1 is item 5 and marriage 2 is item 6.
std::int16_t marriageItem(SmallDatabase& db, int number) {
    return db.images.marriages[static_cast<std::size_t>(number - 1)].marriage;
}

// Encodes a work file, lets damage change the image and writes it at once, without waiting for
// db.write(). List 0 has one block with member 3; list 1 has two blocks, {1, 2} and {3, 4}, so
// that one can be linked back to the other. In the callbacks blockRecords[list][block] is the
// record of a block, both counted from 0. A failed ASSERT here leaves this helper but not the test
// that called it.
void writeWork(SmallDatabase& db, const std::function<void(dbkit::WorkImage&)>& damage) {
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    spec.lists = {{0, {{3}}}, {-1, {{1, 2}, {3, 4}}}};
    auto work = dbkit::encodeWork(spec).image.value();
    damage(work);
    ASSERT_TRUE(work.file.write(db.path("RELATION.WRK")));
}

// A given entryCount goes into the header in place of the true number, which is how a header can
// claim 50 entries over three stored ones.
void writeIndex(SmallDatabase& db, std::vector<std::int16_t> entries,
                std::optional<std::int16_t> entryCount = {}) {
    dbkit::IndexSpec spec;
    spec.keyCodes = {1};
    spec.entries = std::move(entries);
    spec.entryCount = entryCount;
    ASSERT_TRUE(dbkit::writeIndexFile(db.path("INDEX.DAT"), spec));
}

// Positions in the notes follow from the layout: the NAME header and six individuals fill seven
// records of 100 bytes, so 700 - 30 = 670 bytes leave 70 in record 7. setInt16 takes a record
// number, setItemInt16 an item number that leaves the header out, so individual 4 is record 5.
const std::vector<DamageCase> Cases = {
    {"NAME cut short",
     [](SmallDatabase& db) { db.images.name.truncate(db.images.name.bytes().size() - 30); },
     "NAME.DAT", false, "record 7 is cut short: 70 of 100 bytes"},
    {"NAME header cut short", [](SmallDatabase& db) { db.images.name.truncate(5); }, "NAME.DAT",
     false, "record 1 is cut short: 5 of 100 bytes"},
    {"NAME count beyond the records",
     [](SmallDatabase& db) {
         db.images.name.setInt16(1, database::name_layout::header::IndividualCount, 40);
     },
     "NAME.DAT", false, "the header counts 40 individuals but the file holds 6"},
    {"father past the end",
     [](SmallDatabase& db) { db.images.name.setItemInt16(4, ni::FatherId, 99); }, "NAME.DAT", false,
     "individual 4: father 99 is past the last individual 6"},
    {"children chain loop",
     [](SmallDatabase& db) { db.images.name.setItemInt16(4, ni::NextChildOfFather, 3); },
     "NAME.DAT", false, "children chain of 1 loops back to 3"},
    {"own father", [](SmallDatabase& db) { db.images.name.setItemInt16(3, ni::FatherId, 3); },
     "NAME.DAT", false, "pedigree loop: 3 Smith, Jos\u00e9 is their own father"},
    {"two-person ancestor loop",
     [](SmallDatabase& db) { db.images.name.setItemInt16(1, ni::MotherId, 3); }, "NAME.DAT", false,
     "pedigree loop: 1 Smith, John is their own ancestor: 1 has mother 3, 3 has father 1"},
    {"marriage chain loop",
     [](SmallDatabase& db) {
         // Individual 3 is partner 1 of marriage 2, so the chain goes on through the link for
         // partner 1; changing the other partner's link would not close this loop.
         db.images.misc.setItemInt16(marriageItem(db, 2), mm::Partner1NextMarriage,
                                     marriageItem(db, 3));
     },
     "MISC.DAT", true, "the marriage chain of 3 Smith, Jos\u00e9 loops back to"},
    {"comment chain loop",
     [](SmallDatabase& db) {
         // people[3] is individual 4. The second item of the comment now points back to the first.
         const auto& comments = db.images.people[3].comments;
         db.images.misc.setItemInt16(comments[1], database::misc_layout::comment::NextCommentRec,
                                     comments[0]);
     },
     "MISC.DAT", true, "the comment chain of 4 Smith, Mary loops back to"},
    {"marriage naming someone else",
     [](SmallDatabase& db) {
         db.images.misc.setItemInt16(marriageItem(db, 2), mm::Partner1Id, 99);
     },
     "MISC.DAT", true, "marriage 6: partner 99 is past the last individual 6"},
    {"marriage in the wrong chain",
     [](SmallDatabase& db) {
         db.images.name.setItemInt16(4, ni::MarriageRec, marriageItem(db, 1));
     },
     "MISC.DAT", true, "marriage 5 in the chain of 4 Smith, Mary names neither partner as 4"},
    {"places past the MISC end",
     [](SmallDatabase& db) { db.images.name.setItemInt16(1, ni::PlacesRec, 500); }, "MISC.DAT",
     true, "1 Smith, John: places link 500 is past the end of the MISC file"},
    {"one item as two kinds",
     [](SmallDatabase& db) {
         // Both links of individual 1 now lead to MISC item 1, which cannot be a places record and
         // an occupation at once.
         db.images.name.setItemInt16(1, ni::OccupationRec,
                                     personItem(db, 1, &dbkit::PersonItems::places));
     },
     "MISC.DAT", true, "MISC item 1 is reached as places of 1 Smith, John and as occupation of 1"},
    {"address past the ADDRESS end",
     [](SmallDatabase& db) { db.images.name.setItemInt16(3, ni::AddressRec, 77); }, "ADDRESS.DAT",
     true, "individual 3 Smith, Jos\u00e9: address link 77 is past the end of the ADDRESS file"},
    {"ADDRESS cut short", [](SmallDatabase& db) { db.images.address.truncate(152 + 100); },
     "ADDRESS.DAT", false, "record 2 is cut short: 100 of 152 bytes"},
    {"INDEX counts more entries than it holds",
     [](SmallDatabase& db) {
         writeIndex(db, {1, 2, 3}, 50);
     },
     "INDEX.DAT", false, "the header counts 50 entries but the file holds 3"},
    {"INDEX header cut short",
     [](SmallDatabase& db) {
         dbkit::IndexSpec spec;
         spec.entries = {1, 2};
         auto image = dbkit::encodeIndex(spec);
         // Nine bytes end within the header, so no entry is left to read.
         image.truncate(9);
         ASSERT_TRUE(image.write(db.path("INDEX.DAT")));
     },
     "INDEX.DAT", false, "the file ends inside the header, at byte 9"},
    {"INDEX entry past the individuals",
     [](SmallDatabase& db) {
         // Entries are counted from 1 in the notes, so 99 is entry 2 here and the second 1 in the
         // next case is entry 3.
         writeIndex(db, {1, 99, 2});
     },
     "INDEX.DAT", true, "entry 2 names no individual: 99"},
    {"INDEX entry repeated",
     [](SmallDatabase& db) {
         writeIndex(db, {1, 2, 1});
     },
     "INDEX.DAT", false, "entry 3 repeats individual 1"},
    {"work list loops",
     [](SmallDatabase& db) {
         writeWork(db, [](dbkit::WorkImage& w) {
             w.file.setInt16(w.blockRecords[1][1], wl::block::NextBlockRec,
                             static_cast<std::int16_t>(w.blockRecords[1][0]));
         });
     },
     "RELATION.WRK", false, "list 1 loops back to record"},
    {"work members past the end",
     [](SmallDatabase& db) {
         writeWork(db, [](dbkit::WorkImage& w) {
             // 30000 still fits a signed 16-bit field, so the count is positive and only the
             // file's size shows it to be wrong. Blocks count from 0, so the note calls this
             // second block "block 1".
             w.file.setInt16(w.blockRecords[1][1], wl::block::MemberCount, 30000);
         });
     },
     "RELATION.WRK", false, "list 1 block 1 at record 10: its 30000 members run past the end"},
    {"work block past the end",
     [](SmallDatabase& db) {
         writeWork(db, [](dbkit::WorkImage& w) {
             // List 0 has a single block, so this link adds a block 1 that would lie at record
             // 9000.
             w.file.setInt16(w.blockRecords[0][0], wl::block::NextBlockRec, 9000);
         });
     },
     "RELATION.WRK", false, "list 0 block 1 at record 9000 is past the end of the file"},
    {"work list heads past the end",
     [](SmallDatabase& db) {
         writeWork(db, [](dbkit::WorkImage& w) {
             w.file.setInt16(wl::ListCountRecord, wl::list_count::LastListIndex, 32000);
         });
     },
     "RELATION.WRK", false, "the list heads run past the end of the file"},
};

TEST(DumpDamage, EachDamageIsNamedAndTheDumpEnds) {
    for (const auto& c : Cases) {
        // A new database for each case keeps the damage of one out of the next.
        SmallDatabase db;
        c.damage(db);
        ASSERT_TRUE(db.write()) << c.what;
        const auto run = c.withName ? tool_tests::dump(db.path(c.file), db.name())
                                    : tool_tests::dump(db.path(c.file));
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
        EXPECT_TRUE(run.outHas(std::string("damage: ") + c.note)) << c.what << "\n" << run.out;
        // The closing count must be there too, which shows that the dump went on after the damage
        // it met.
        EXPECT_TRUE(run.outHas("damage notes\n")) << c.what;
    }
}

// Every child points back to the first, every individual names the same children: a walk
// that trusted the links would never end.
TEST(DumpDamage, ALargeFileOfLoopsEndsWithNotes) {
    SmallDatabase db;
    constexpr std::int16_t Count = 3000;
    // The header has to count all 3000, or the added records would not pass as individuals.
    db.images.name.setInt16(1, database::name_layout::header::IndividualCount, Count);
    for (std::int16_t id = 1; id <= Count; ++id) {
        db.images.name.setItemInt16(id, ni::FatherId, 1);
        db.images.name.setItemInt16(id, ni::FirstChildId, 2);
        // Closes the ring: 1 leads to 2, 2999 to 3000, and 3000 % 3000 + 1 leads back to 1.
        db.images.name.setItemInt16(id, ni::NextChildOfFather,
                                    static_cast<std::int16_t>(id % Count + 1));
        // Item 1 holds the places of individual 1, so 3000 marriage links all lead to one item of
        // another kind.
        db.images.name.setItemInt16(id, ni::MarriageRec, 1);
    }
    ASSERT_TRUE(db.write());
    const auto name = tool_tests::dump(db.name());
    // The ring repeats no child before 3000 steps, so the limit on the length ends this walk
    // before a repeat could.
    EXPECT_TRUE(name.outHas("damage: children chain of 1 is longer than 1000"))
        << name.out.substr(0, 500);
    const auto misc = tool_tests::dump(db.path("MISC.DAT"), db.name());
    EXPECT_EQ(misc.status, 1);
    EXPECT_TRUE(misc.outHas("damage notes\n"));
}

TEST(DumpDamage, ADamagedSetupTableIsStillShownWithItsDamage) {
    const auto standard = dbkit::standardSetupEntries();
    const std::vector<std::optional<dbkit::SetupEntry>> empty(3);
    const struct {
        const char* what;
        const std::vector<std::optional<dbkit::SetupEntry>>& entries;
        // The size the file is cut to. Six records less 50 bytes are 430, five whole records and
        // 30 bytes of the sixth. Three empty setups follow two leading records, so 5 * 80 is that
        // table's full size and cuts nothing.
        std::uintmax_t size;
        std::vector<std::string> notes;
    } cases[] = {
        {"last record cut short", standard, 6 * 80 - 50, {"record 6 is cut short: 30 of 80 bytes"}},
        {"nothing filled in", empty, 5 * 80, {"no SETUP # is filled in"}},
        {"both",
         empty,
         4 * 80 + 7,
         {"record 5 is cut short: 7 of 80 bytes", "no SETUP # is filled in"}},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        std::string error;
        ASSERT_TRUE(dbkit::writeSetupTable(dir / "P.TBL", c.entries, error)) << error;
        // The table is written whole first and cut on disk, so the writer needs no way to make a
        // broken one.
        std::filesystem::resize_file(dir / "P.TBL", c.size);
        const auto run = tool_tests::dump(dir / "P.TBL");
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
        EXPECT_TRUE(run.outHas("printer setup table")) << c.what << "\n" << run.out;
        for (const auto& note : c.notes) {
            EXPECT_TRUE(run.outHas("damage: " + note)) << c.what << "\n" << run.out;
        }
        // The exact number of notes also rules out further notes that the case does not list.
        EXPECT_TRUE(run.outHas(std::to_string(c.notes.size()) + " damage notes\n")) << c.what;
    }
}

TEST(DumpDamage, ADamagedSessionBlockIsRefusedWithTheReason) {
    testing_support::TempDir dir;
    auto bytes = session::encodeSessionBlock(dbkit::defaultSessionBlock());
    bytes.resize(bytes.size() - 3);
    // One-byte records let the image hold a length that is no multiple of a larger record. Records
    // count from 1, so byte i goes to record i + 1 at offset 0.
    dbkit::FileImage image(1, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        image.setByte(static_cast<long>(i) + 1, 0, bytes[i]);
    }
    ASSERT_TRUE(image.write(dir / "S.BLK"));
    const auto run = tool_tests::dump(dir / "S.BLK");
    EXPECT_EQ(run.status, 1);
    // Here the reason is on the error stream: unlike a damaged setup table, a block that is cut
    // short is not shown in part.
    EXPECT_NE(run.err.find("not a session block: the file ends inside"), std::string::npos)
        << run.err;
}

} // namespace
