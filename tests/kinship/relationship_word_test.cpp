/*
 * Checks the word kinship::relationshipWord gives for a pair of generations, a sex and a cousin
 * rule. The pair holds the common ancestor's generation and the relative's own, counted from the
 * root at 0 with ancestors negative. Tables drive the overload that takes the pair itself; the
 * last test goes through a RelativeIndex, whose entry for an id supplies the pair.
 */
#include "kinship/relationship_word.hpp"
#include "kinship/relative_index.hpp"

#include <gtest/gtest.h>

namespace {

using kinship::CousinRule;
using kinship::Relation;

std::string wordOf(std::optional<Relation> relation, char sex, CousinRule rule) {
    return std::string(kinship::relationshipWord(relation, sex, rule).trimmed());
}

TEST(RelationshipWord, NamesEachRelationUnderBothRules) {
    // From four generations on the g's are counted: own generation 4 gives g2g, from 4 - 2. Common
    // cousins take the shorter distance to the ancestor less one, then the generations removed:
    // (-4, 2) has distances 4 and 6, hence 3C2R. The civil rule adds both distances and takes off
    // 3: 4 + 6 - 3 gives 7Cousin.
    const struct {
        int u;
        int d;
        const char* male;
        const char* female;
        const char* civil; // nullptr when the civil rule gives the common words
    } cases[] = {
        {0, 1, "Son", "Daughter", nullptr},        {0, 2, "gSon", "gDaughter", nullptr},
        {0, 3, "ggSon", "ggDaughter", nullptr},    {0, 4, "g2gSon", "g2gDaughter", nullptr},
        {-1, -1, "Father", "Mother", nullptr},     {-2, -2, "gFather", "gMother", nullptr},
        {-3, -3, "ggFather", "ggMother", nullptr}, {-4, -4, "g2gFather", "g2gMother", nullptr},
        {-1, 0, "Brother", "Sister", nullptr},     {-1, 1, "Nephew", "Niece", nullptr},
        {-1, 2, "gNephew", "gNiece", nullptr},     {-2, -1, "Uncle", "Aunt", nullptr},
        {-3, -2, "gUncle", "gAunt", nullptr},      {-4, -3, "ggUncle", "ggAunt", nullptr},
        {-5, -4, "g2gUncle", "g2gAunt", nullptr},  {-2, 0, "Cousin", "Cousin", "1Cousin"},
        {-2, 1, "1C1R", "1C1R", "2Cousin"},        {-3, -1, "1C1R", "1C1R", "2Cousin"},
        {-2, 2, "1C2R", "1C2R", "3Cousin"},        {-3, 0, "2Cousin", "2Cousin", "3Cousin"},
        {-3, 1, "2C1R", "2C1R", "4Cousin"},        {-4, 0, "3Cousin", "3Cousin", "5Cousin"},
        {-4, 2, "3C2R", "3C2R", "7Cousin"},
    };
    for (const auto& c : cases) {
        const Relation relation{c.u, c.d};
        const auto where = testing::Message() << "(" << c.u << ", " << c.d << ")";
        EXPECT_EQ(wordOf(relation, 'M', CousinRule::Common), c.male) << where;
        EXPECT_EQ(wordOf(relation, 'F', CousinRule::Common), c.female) << where;
        EXPECT_EQ(wordOf(relation, 'M', CousinRule::Civil), c.civil ? c.civil : c.male) << where;
        EXPECT_EQ(wordOf(relation, 'F', CousinRule::Civil), c.civil ? c.civil : c.female) << where;
    }
}

// A blank or a small 'm' as the sex gives the female word. The text is 12 wide in each case, so
// g100gDaughter loses its last letter, and a pair that names no relation gives blanks.
TEST(RelationshipWord, EdgeCases) {
    const struct {
        std::optional<Relation> relation;
        char sex;
        const char* word;
    } cases[] = {
        {Relation{0, 1}, ' ', "Daughter"},
        {Relation{0, 1}, 'm', "Daughter"},
        {std::nullopt, 'M', ""},
        {Relation{0, 0}, 'M', ""},
        {Relation{-12, -12}, 'M', "g10gFather"},
        {Relation{0, 102}, 'F', "g100gDaughte"},
        {Relation{-1, -3}, 'M', ""}, // older than the common ancestor: no such relation
        {Relation{2, 2}, 'M', ""},
    };
    for (const auto& c : cases) {
        const auto text = kinship::relationshipWord(c.relation, c.sex, CousinRule::Common);
        EXPECT_EQ(text.width(), 12u);
        EXPECT_EQ(text.trimmed(), c.word) << c.word;
    }
}

// Block 1 of the list for generation -2 is stored as (-2, -1), an uncle. Id 4 has no entry and 99
// lies past the end; both give twelve blanks.
TEST(RelationshipWord, ReadsTheIndexEntryOfAnId) {
    kinship::RelativeIndex index(5);
    index.recordMember(1, -2, 3);
    EXPECT_EQ(kinship::relationshipWord(index, 3, 'M', CousinRule::Common).trimmed(), "Uncle");
    EXPECT_EQ(kinship::relationshipWord(index, 3, 'M', CousinRule::Civil).trimmed(), "Uncle");
    EXPECT_EQ(kinship::relationshipWord(index, 4, 'M', CousinRule::Common).str(),
              std::string(12, ' '));
    EXPECT_EQ(kinship::relationshipWord(index, 99, 'M', CousinRule::Common).str(),
              std::string(12, ' '));
}

} // namespace
