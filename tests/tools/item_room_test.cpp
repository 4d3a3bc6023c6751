// What a family too large for its 16-bit MISC and ADDRESS item numbers gives up.
#include "dbkit/encoded.hpp"
#include "dbkit/item_room.hpp"

#include <gtest/gtest.h>

namespace {

using dbkit::LeftOutKind;

// As many people as a NAME file holds, in 16,383 couples; every other one born in a town of
// his own, the rest in one shared town, the last one among them: with the marriages, one item
// more than the MISC file can number.
dbkit::Family crowdedFamily() {
    dbkit::Family family;
    family.people.resize(dbkit::MostNumbered);
    const std::size_t last = family.people.size() - 1;
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const bool own = (i % 2 == 0 || i == last - 1) && i != last;
        family.people[i].birthPlace = own ? "Town " + std::to_string(i + 1) : "Kent";
    }
    for (std::int16_t id = 1; id + 1 <= dbkit::MostNumbered; id += 2) {
        dbkit::Marriage marriage;
        marriage.partner1Id = id;
        marriage.partner2Id = static_cast<std::int16_t>(id + 1);
        family.marriages.push_back(marriage);
    }
    return family;
}

TEST(ItemRoom, ASharedTextIsKeptAndTheLastOwnOneGoes) {
    auto family = crowdedFamily();
    ASSERT_EQ(dbkit::countItems(family, {.shareRecords = true}).misc, dbkit::MostNumbered + 1);
    const auto leftOut = dbkit::makeRoomForItems(family, {.shareRecords = true});
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].kind, LeftOutKind::Places);
    EXPECT_FALSE(leftOut[0].marriage);
    EXPECT_EQ(leftOut[0].index, 32765u); // the last person of a town of his own
    EXPECT_TRUE(family.people[32765].birthPlace.empty());
    EXPECT_EQ(family.people[32766].birthPlace, "Kent");
    EXPECT_EQ(dbkit::countItems(family, {.shareRecords = true}).misc, dbkit::MostNumbered);
    EXPECT_TRUE(dbkit::encodeDatabase(family, {.shareRecords = true}).image);
}

TEST(ItemRoom, UnsharedEveryUseIsAnItemAndCommentsGoFirst) {
    auto family = crowdedFamily();
    family.people[0].comments = {"a first piece", "a second piece"};
    family.marriages[0].comments = {"a marriage's piece"};
    // Unshared, the places alone fill the file: the 16,383 marriages push out the comments
    // and then as many places, the last ones first.
    const auto leftOut = dbkit::makeRoomForItems(family, {});
    ASSERT_EQ(leftOut.size(), 2u + 16383u);
    EXPECT_EQ(leftOut[0].kind, LeftOutKind::Comments);
    EXPECT_FALSE(leftOut[0].marriage);
    EXPECT_EQ(leftOut[1].kind, LeftOutKind::Comments);
    EXPECT_TRUE(leftOut[1].marriage);
    EXPECT_EQ(leftOut[2].kind, LeftOutKind::Places);
    EXPECT_EQ(leftOut[2].index, 32766u);
    EXPECT_EQ(dbkit::countItems(family, {}).misc, dbkit::MostNumbered);
    EXPECT_FALSE(family.people[16383].birthPlace.empty());
    EXPECT_TRUE(family.people[16384].birthPlace.empty());
}

} // namespace
