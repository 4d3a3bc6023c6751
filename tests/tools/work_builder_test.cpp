#include "database/marriage_record.hpp"
#include "database/name_file.hpp"
#include "database/name_record.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/work_builder.hpp"

#include <gtest/gtest.h>

namespace {

using Blocks = std::vector<std::vector<std::int16_t>>;

// Father 1 and mother 2 of the root 3 and its sister 4; grandparents 5, 6 (father's side) and
// 7 (mother's mother); 8 an uncle, 9 his son; 10 the root's son, 11 the sister's daughter.
dbkit::Lineage smallTree() {
    dbkit::FamilyBuilder b;
    for (int i = 0; i < 11; ++i) {
        b.add("KIN", std::to_string(i + 1), i % 2 ? 'F' : 'M');
    }
    b.setParents(3, 1, 2);
    b.setParents(4, 1, 2);
    b.setParents(1, 5, 6);
    b.setParents(8, 5, 6);
    b.setParents(2, 0, 7);
    b.setParents(9, 8, 0);
    b.setParents(10, 3, 0);
    b.setParents(11, 0, 4);
    return dbkit::lineageOf(b.family());
}

TEST(WorkBuilder, ListsTheRootsDescendantsThenEachAncestorCoupleNearestFirst) {
    const auto built = dbkit::buildWork(smallTree(), 3);
    EXPECT_EQ(built.stoppedBefore, 0);
    EXPECT_EQ(built.spec.rootId, 3);
    EXPECT_EQ(built.individuals, 11);
    ASSERT_EQ(built.spec.lists.size(), 4u);
    const struct {
        int generation;
        Blocks blocks;
    } expected[] = {
        {0, {{3}, {10}}},
        {-1, {{1, 2}, {4}, {11}}}, // the root is not listed again
        {-2, {{5, 6}, {8}, {9}}},  // nor is the father, listed as a parent already
        {-2, {{7}}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(built.spec.lists[i].ancestorGeneration, expected[i].generation) << i;
        EXPECT_EQ(built.spec.lists[i].blocks, expected[i].blocks) << i;
    }
}

TEST(WorkBuilder, AnAncestorOfTwoLinesIsListedOnceAtTheNearestGeneration) {
    dbkit::FamilyBuilder b;
    for (int i = 0; i < 6; ++i) {
        b.add("KIN", std::to_string(i + 1), 'M');
    }
    // 6 is the father of 1's father 2 and the grandfather of 1's mother 3 through 4.
    b.setParents(1, 2, 3);
    b.setParents(2, 6, 0);
    b.setParents(3, 4, 0);
    b.setParents(4, 6, 0);
    const auto built = dbkit::buildWork(dbkit::lineageOf(b.family()), 1);
    ASSERT_EQ(built.spec.lists.size(), 4u);
    EXPECT_EQ(built.spec.lists[2].ancestorGeneration, -2);
    // 4, a grandfather's son and a grandfather himself, is reached in no steps as an ancestor
    // of this generation: 6's list leaves him out.
    EXPECT_EQ(built.spec.lists[2].blocks, (Blocks{{6}}));
    EXPECT_EQ(built.spec.lists[3].ancestorGeneration, -2);
    EXPECT_EQ(built.spec.lists[3].blocks, (Blocks{{4}}));
    EXPECT_EQ(built.individuals, 5);
}

TEST(WorkBuilder, TheCouplesOfOneGenerationGoDownSideBySide) {
    // The root 1's father 3 and mother 2; 3's parents 6, 7 and 2's parents 4, 5, in that order.
    // The cousin 10 is a grandson of 4 and 5 through 8 and a great-grandson of 6 and 7 through
    // 9 and 11: 6 and 7 come first, but 4 and 5 reach him in fewer steps.
    dbkit::FamilyBuilder b;
    for (int i = 0; i < 11; ++i) {
        b.add("KIN", std::to_string(i + 1), 'M');
    }
    b.setParents(1, 3, 2);
    b.setParents(3, 6, 7);
    b.setParents(2, 4, 5);
    b.setParents(9, 6, 7);
    b.setParents(11, 9, 0);
    b.setParents(8, 4, 5);
    b.setParents(10, 8, 11);
    const auto built = dbkit::buildWork(dbkit::lineageOf(b.family()), 1);
    ASSERT_EQ(built.spec.lists.size(), 4u);
    EXPECT_EQ(built.spec.lists[2].blocks, (Blocks{{6, 7}, {9}, {11}}));
    EXPECT_EQ(built.spec.lists[3].blocks, (Blocks{{4, 5}, {8}, {10}}));
    EXPECT_EQ(built.individuals, 11);
}

TEST(WorkBuilder, DescendantsPastGeneration255AreLeftOutAndSaidSo) {
    // A chain of 300 generations below the root, and one generation above it.
    constexpr int Down = 300;
    dbkit::Lineage lineage;
    lineage.father.assign(Down + 3, 0);
    lineage.mother.assign(Down + 3, 0);
    lineage.father[1] = static_cast<std::int16_t>(Down + 2); // the root's father
    for (int id = 2; id <= Down + 1; ++id) {
        lineage.father[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(id - 1);
    }
    const auto built = dbkit::buildWork(lineage, 1);
    EXPECT_EQ(built.stoppedBefore, 0);
    EXPECT_EQ(built.stoppedBelow, 256);
    ASSERT_EQ(built.spec.lists.size(), 2u);
    EXPECT_EQ(built.spec.lists[0].blocks.size(), 256u); // the root and 255 generations
    EXPECT_EQ(built.spec.lists[0].blocks.back(), std::vector<std::int16_t>{256});
    EXPECT_EQ(built.spec.lists[1].blocks, (Blocks{{Down + 2}}));
    EXPECT_EQ(built.individuals, 257);
    EXPECT_EQ(dbkit::shortfallLines(built),
              std::vector<std::string>{"leaves out generation 256 and below: the relationship "
                                       "words count no more than 255 generations down"});
    EXPECT_TRUE(dbkit::encodeWork(built.spec).image);

    // Exactly 255 generations down are all there.
    lineage.father.resize(257);
    lineage.mother.resize(257);
    const auto whole = dbkit::buildWork(lineage, 1);
    EXPECT_EQ(whole.stoppedBelow, 0);
    EXPECT_TRUE(dbkit::shortfallLines(whole).empty());
}

TEST(WorkBuilder, AncestorsPastGeneration127AreLeftOutAndSaidSo) {
    // Each individual's father is the next ID: 200 generations above the root 1.
    dbkit::Lineage lineage;
    lineage.father.assign(202, 0);
    lineage.mother.assign(202, 0);
    for (std::size_t id = 1; id <= 200; ++id) {
        lineage.father[id] = static_cast<std::int16_t>(id + 1);
    }
    const auto built = dbkit::buildWork(lineage, 1);
    EXPECT_EQ(built.stoppedBefore, -128);
    EXPECT_EQ(built.spec.lists.size(), 128u);
    EXPECT_EQ(dbkit::shortfallLines(built),
              std::vector<std::string>{"stops before generation -128: the relationship words "
                                       "count no more than 127 generations up"});
}

TEST(WorkBuilder, AFileThatWouldPassItsRecordNumbersStopsAtAGeneration) {
    // The root's father and grandfather each have 16382 other children: the grandfather's
    // list no longer fits.
    constexpr int Others = 16382;
    dbkit::Lineage lineage;
    lineage.father.resize(3 + 2 * Others + 1, 0);
    lineage.mother.resize(lineage.father.size(), 0);
    lineage.father[1] = 2;
    lineage.father[2] = 3;
    for (int i = 0; i < Others; ++i) {
        lineage.father[static_cast<std::size_t>(4 + i)] = 2;
        lineage.father[static_cast<std::size_t>(4 + Others + i)] = 3;
    }
    const auto built = dbkit::buildWork(lineage, 1);
    EXPECT_EQ(built.stoppedBefore, -2);
    EXPECT_NE(built.shortfall.find("32767"), std::string::npos) << built.shortfall;
    EXPECT_EQ(built.spec.lists.size(), 2u);
    EXPECT_TRUE(dbkit::encodeWork(built.spec).image);
}

TEST(DatabaseWriter, APersonsOwnOrderOfChildrenAndMarriagesIsChained) {
    dbkit::FamilyBuilder b;
    const auto father = b.add("ORD", "Father", 'M');
    const auto first = b.add("ORD", "First wife", 'F');
    const auto second = b.add("ORD", "Second wife", 'F');
    const auto a = b.add("ORD", "A", 'M');
    const auto c = b.add("ORD", "C", 'M');
    const auto d = b.add("ORD", "D", 'M');
    b.setParents(a, father, second);
    b.setParents(c, father, first);
    b.setParents(d, father, first);
    const int later = b.marry(father, second);
    const int earlier = b.marry(first, father);
    b.person(father).childOrder = {d, c, a, 99};
    b.person(father).marriageOrder = {earlier, later};
    const auto images = dbkit::encodeDatabase(b.family()).image.value();
    auto person = [&](std::int16_t id) {
        return database::IndividualRecord::from(images.name.record(id + 1));
    };
    std::vector<std::int16_t> chain;
    for (auto id = person(father).firstChildId; id > 0;
         id = database::nextChild(father, person(id))) {
        chain.push_back(id);
    }
    EXPECT_EQ(chain, (std::vector<std::int16_t>{d, c, a}));
    // The latest marriage heads the chain; his side of the record continues it.
    const auto head = person(father).marriageRec;
    EXPECT_EQ(head, images.marriages[static_cast<std::size_t>(later - 1)].marriage);
    const auto m = database::MarriageRecord::from(images.misc.record(head + 1));
    EXPECT_EQ(database::spouseAndNext(m, father).nextMarriage,
              images.marriages[static_cast<std::size_t>(earlier - 1)].marriage);
    // Without an order of their own, the wives' chains keep the defaults.
    EXPECT_EQ(person(first).firstChildId, c);
}

TEST(DatabaseWriter, SharedRecordsGiveOnePlacesRecordPerPairOfPlaces) {
    dbkit::FamilyBuilder b;
    for (int i = 0; i < 4; ++i) {
        dbkit::Person p;
        p.birthPlace = "York";
        p.deathPlace = i < 3 ? "Leeds" : "";
        p.occupation = "Weaver";
        b.add(p);
    }
    b.marry(1, 2);
    b.marriage(1).place = "York";
    b.marry(3, 4);
    b.marriage(2).place = "York";
    dbkit::WriteOptions shared;
    shared.shareRecords = true;
    // York/Leeds, York alone, Weaver, two marriages, one marriage place.
    EXPECT_EQ(dbkit::countItems(b.family(), shared).misc, 6);
    EXPECT_EQ(dbkit::countItems(b.family()).misc, 4 + 4 + 2 + 2);
    const auto images = dbkit::encodeDatabase(b.family(), shared).image.value();
    EXPECT_EQ(images.people[0].places, images.people[2].places);
    EXPECT_NE(images.people[0].places, images.people[3].places);
    EXPECT_EQ(images.people[0].occupation, images.people[3].occupation);
    EXPECT_EQ(images.marriages[0].places, images.marriages[1].places);
}

} // namespace
