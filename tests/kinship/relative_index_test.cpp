/*
 * Checks how RelativeIndex packs a relation into 16 bits and which entry an id keeps when it is
 * recorded more than once. indexOf records members in the order given, and that order decides the
 * outcome for repeated ids.
 */
#include "kinship/relative_index.hpp"

#include <gtest/gtest.h>

namespace {

using kinship::Relation;
using kinship::RelativeIndex;

TEST(RelativeIndex, PacksAPairIntoOneWord) {
    // The size is 256 times the common generation plus the own one, both without sign, and the
    // word is negative for a positive own generation: (-1, 1) gives -(256 + 1) = -257.
    const struct {
        Relation relation;
        std::int16_t word;
    } cases[] = {
        {{-1, -1}, 257}, {{-1, 0}, 256},        {{-1, 1}, -257},       {{0, 1}, -1},
        {{-2, 0}, 512},  {{-127, -255}, 32767}, {{-127, 255}, -32767}, {{0, -3}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RelativeIndex::pack(c.relation), c.word) << c.word;
        EXPECT_EQ(RelativeIndex::unpack(c.word), c.relation) << c.word;
    }
    // Zero stands for no entry, so (0, 0) packs to it but does not come back.
    EXPECT_EQ(RelativeIndex::pack({0, 0}), 0);
    EXPECT_EQ(RelativeIndex::unpack(0), std::nullopt);
}

TEST(RelativeIndex, RefusesPairsTheWordCannotHold) {
    // 128 * 256 is 32768, one more than the word holds. An own generation of 256 would run into
    // the common part: (-1, -256) would read as (-2, 0).
    for (const Relation relation :
         {Relation{-128, 0}, Relation{0, 256}, Relation{-1, -256}, Relation{1, 1}}) {
        EXPECT_EQ(RelativeIndex::pack(relation), std::nullopt)
            << relation.commonGeneration << ", " << relation.ownGeneration;
    }
}

// recordMember turns a member into the pair (ancestorGeneration, ancestorGeneration + block), so
// {2, -1, 4} means (-1, 1) for id 4.
struct Member {
    int block;
    int ancestorGeneration;
    int id;
};

RelativeIndex indexOf(int individualCount, std::initializer_list<Member> members) {
    RelativeIndex index(individualCount);
    for (const auto& m : members) {
        index.recordMember(m.block, m.ancestorGeneration, m.id);
    }
    return index;
}

// For id 5 the later entry from block 0 replaces (-1, -1) by (-2, -2); for id 6, in block 1, the
// first entry (-2, -1) stays.
TEST(RelativeIndex, DescendantsKeepTheFirstListAndAncestorsTakeTheLast) {
    const auto index = indexOf(10, {
                                       {2, 0, 4},  // grandchild in list 0
                                       {0, -1, 5}, // a parent in list 1
                                       {2, -1, 4}, // the grandchild again as a nephew
                                       {0, -2, 5}, // the parent in block 0 of list 2
                                       {1, -2, 6},
                                       {1, -3, 6},
                                   });
    EXPECT_EQ(index.relativeOf(4), (Relation{0, 2}));
    EXPECT_EQ(index.relativeOf(5), (Relation{-2, -2}));
    EXPECT_EQ(index.relativeOf(6), (Relation{-2, -1}));
    EXPECT_EQ(index.relativeOf(7), std::nullopt);
}

TEST(RelativeIndex, SkipsIdsOutsideTheIndex) {
    // A count of 3 gives size 5: id 4, one past the count, is still stored, while 0, -4 and 5 are
    // dropped.
    const auto index = indexOf(3, {{1, 0, 0}, {1, 0, -4}, {1, 0, 4}, {1, 0, 5}, {1, 0, 3}});
    EXPECT_EQ(index.size(), 5);
    EXPECT_EQ(index.relativeOf(0), std::nullopt);
    EXPECT_EQ(index.relativeOf(3), (Relation{0, 1}));
    EXPECT_EQ(index.relativeOf(4), (Relation{0, 1}));
    EXPECT_EQ(index.relativeOf(5), std::nullopt);
    EXPECT_EQ(index.relativeOf(-1), std::nullopt);
}

TEST(RelativeIndex, AMemberTooFarDownForTheWordIsSkipped) {
    const auto index = indexOf(3, {{300, 0, 1}, {0, 5, 2}});
    EXPECT_EQ(index.relativeOf(1), std::nullopt);
    EXPECT_EQ(index.relativeOf(2), std::nullopt);
}

} // namespace
