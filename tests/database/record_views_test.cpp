/*
 * Reads a NAME record and a marriage record through their views, from byte vectors filled by hand,
 * first whole and then one byte short.
 */
#include "database/record_views.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace name_at = database::name_layout::individual;
namespace marriage_at = database::misc_layout::marriage;

TEST(RecordViews, AWholeRecordReadsItsFieldsAndOneCutShortReadsAsZeros) {
    std::vector<std::uint8_t> name(database::name_layout::RecordLength, 0);
    // Setting the first byte of the field alone gives 7, as numbers are stored low byte first.
    name[name_at::FatherId] = 7;
    name[name_at::Surname] = 'A';
    std::vector<std::uint8_t> marriage(database::misc_layout::RecordLength, 0);
    marriage[marriage_at::Partner1Id] = 3;
    marriage[marriage_at::Partner2Id] = 4;
    marriage[marriage_at::Partner1NextMarriage] = 9;
    marriage[marriage_at::AddressRec] = 5;

    const database::NameView whole(name);
    EXPECT_EQ(whole.fatherId(), 7);
    EXPECT_EQ(whole.surname().size(), static_cast<std::size_t>(name_at::SurnameWidth));
    EXPECT_EQ(whole.surname().front(), 'A');
    const database::MarriageView wholeMarriage(marriage);
    // Asked for partner 3, the view answers with the other partner, 4, and with partner 3's own
    // next marriage, 9.
    EXPECT_EQ(wholeMarriage.spouseAndNextOf(3).spouseId, 4);
    EXPECT_EQ(wholeMarriage.spouseAndNextOf(3).nextMarriage, 9);
    EXPECT_EQ(wholeMarriage.addressRec(), 5);

    // One byte lost at the end zeroes every field checked below, not just those at the cut.
    name.pop_back();
    marriage.pop_back();
    const database::NameView cut(name);
    EXPECT_EQ(cut.fatherId(), 0);
    EXPECT_EQ(cut.surname().front(), '\0');
    const database::MarriageView cutMarriage(marriage);
    EXPECT_EQ(cutMarriage.spouseAndNextOf(3).spouseId, 0);
    EXPECT_EQ(cutMarriage.addressRec(), 0);
    EXPECT_FALSE(cutMarriage.hasEnded());
}

} // namespace
