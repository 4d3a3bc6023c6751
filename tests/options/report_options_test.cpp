/*
 * Checks how the option string becomes a ReportOptions, how numbers are stored in that string, and
 * how its options match the fields on the option pages. Most tests take the default string, change
 * one position and decode the result. Positions in option_layout count from 1 but the string is
 * indexed from 0, so the code here subtracts 1.
 */
#include "layouts/report_options_layouts.hpp"
#include "options/option_string.hpp"
#include "options/report_options.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using options::BracketedComments;
using options::ReportOptions;
namespace at = options::option_layout;

platform::FixedText withLetter(int position, char c) {
    auto s = options::defaultOptionString(80);
    s.set(static_cast<std::size_t>(position - 1), c);
    return s;
}

TEST(ReportOptions, TheDefaultsDecodeToTheDefaultReport) {
    const auto o = options::decodeReportOptions(options::defaultOptionString(132));
    EXPECT_TRUE(o.PRID && o.PAGE && o.PBDT && o.PMDT && o.PDDT && o.PNCH && o.PRES);
    EXPECT_FALSE(o.PPID || o.PSND || o.PREL || o.PSEX || o.POCC || o.PPLN || o.PPG);
    EXPECT_FALSE(o.ageOnlyWhenDied);
    // One letter drives both flags. In the table of the next test Y sets PCOM alone and N sets
    // neither, so the default letter is neither of these.
    EXPECT_TRUE(o.PCOM && o.marriageComments);
    EXPECT_EQ(o.PBKT, BracketedComments::AsStored);
    EXPECT_TRUE(o.PSPN && o.everyMarriage);
    EXPECT_TRUE(o.SNF && o.SNC && o.BBT);
    EXPECT_FALSE(o.husbandSurnameFlag);
    EXPECT_EQ(o.RUL, kinship::CousinRule::Common);
    EXPECT_EQ(o.NFW, 35);
    EXPECT_EQ(o.OFW, 15);
    EXPECT_EQ(o.FPG, 1);
    // This is the width handed to defaultOptionString above, coming back through the string.
    EXPECT_EQ(o.PW, 132);
    EXPECT_EQ(o.IMG, 8);
    EXPECT_EQ(o.OMG, 0);
    EXPECT_EQ((std::vector{o.BT, o.BH, o.BF, o.BB}), (std::vector{2, 1, 1, 3}));
}

TEST(ReportOptions, EachLetterIsReadAsItsOptionSays) {
    // Each row changes a single letter of the defaults, and its function can check several members
    // because one letter may set more than one. Unexpected letters do not fail: '?' for PBKT reads
    // like N, while 'A' for BH and a blank for BB read as 0.
    const struct {
        int position;
        char letter;
        std::function<bool(const ReportOptions&)> holds;
    } cases[] = {
        {at::PRID, 'X', [](const auto& o) { return !o.PRID; }},
        {at::PRID, 'y', [](const auto& o) { return !o.PRID; }}, // only an upper-case Y
        {at::PAGE, 'D', [](const auto& o) { return o.PAGE && o.ageOnlyWhenDied; }},
        {at::PAGE, 'Y', [](const auto& o) { return o.PAGE && !o.ageOnlyWhenDied; }},
        {at::PAGE, 'N', [](const auto& o) { return !o.PAGE && !o.ageOnlyWhenDied; }},
        {at::PCOM, 'Y', [](const auto& o) { return o.PCOM && !o.marriageComments; }},
        {at::PCOM, 'N', [](const auto& o) { return !o.PCOM && !o.marriageComments; }},
        {at::PBKT, 'Y', [](const auto& o) { return o.PBKT == BracketedComments::BracesBlanked; }},
        {at::PBKT, 'S', [](const auto& o) { return o.PBKT == BracketedComments::AsStored; }},
        {at::PBKT, 'N', [](const auto& o) { return o.PBKT == BracketedComments::Removed; }},
        {at::PBKT, '?', [](const auto& o) { return o.PBKT == BracketedComments::Removed; }},
        {at::PSPN, 'Y', [](const auto& o) { return o.PSPN && !o.everyMarriage; }},
        {at::PSPN, 'N', [](const auto& o) { return !o.PSPN && !o.everyMarriage; }},
        {at::HSN, 'Y', [](const auto& o) { return o.husbandSurnameFlag; }},
        {at::RUL, '2', [](const auto& o) { return o.RUL == kinship::CousinRule::Civil; }},
        {at::RUL, '3', [](const auto& o) { return o.RUL == kinship::CousinRule::Common; }},
        {at::BT, '9', [](const auto& o) { return o.BT == 9; }},
        {at::BH, 'A', [](const auto& o) { return o.BH == 0; }}, // not a digit
        {at::BB, ' ', [](const auto& o) { return o.BB == 0; }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.holds(options::decodeReportOptions(withLetter(c.position, c.letter))))
            << "position " << c.position << " '" << c.letter << "'";
    }
}

// The second argument of decodeReportOptions, when given, overrides the letter in the string:
// false beats Y and true beats N. Left out, the letter decides.
TEST(ReportOptions, InIndexOrderTheIndexFileDecidesTheHusbandsSurname) {
    const auto yes = withLetter(at::HSN, 'Y');
    const auto no = withLetter(at::HSN, 'N');
    EXPECT_FALSE(options::decodeReportOptions(yes, false).husbandSurnameFlag);
    EXPECT_TRUE(options::decodeReportOptions(no, true).husbandSurnameFlag);
    EXPECT_TRUE(options::decodeReportOptions(yes).husbandSurnameFlag);
}

TEST(ReportOptions, NumbersAreHeldInTheirKindAndClampedNeverWrapped) {
    auto s = options::defaultOptionString(80);
    const auto& nfw = *options::optionNamed("NFW");
    const auto& pw = *options::optionNamed("PW");
    const auto& fpg = *options::optionNamed("FPG");
    // NFW holds 0 to 255 in one byte, while PW and FPG hold signed 16-bit numbers. Cutting off the
    // high bits instead of clamping would turn 256 into 0 and 40000 into -25536.
    const struct {
        const options::OptionField& field;
        long value;
        int held;
    } cases[] = {
        {nfw, 255, 255},    {nfw, 256, 255},       {nfw, -5, 0},    {pw, 32767, 32767},
        {pw, 40000, 32767}, {fpg, -40000, -32768}, {fpg, -10, -10}, {fpg, 1000000000L, 32767},
    };
    for (const auto& c : cases) {
        options::setOptionValue(s, c.field, c.value);
        EXPECT_EQ(options::optionValue(s, c.field), c.held) << c.field.name << " " << c.value;
        // Options are found by fixed positions, so storing a number must not change the length of
        // the string.
        EXPECT_EQ(s.width(), 34u);
    }
    // The two bytes differ, so storing them in the wrong order would show. The low byte is at PW -
    // 1 and the high byte follows it.
    options::setOptionValue(s, pw, 0x1234);
    EXPECT_EQ(s[at::PW - 1], '\x34'); // low byte first
    EXPECT_EQ(s[at::PW], '\x12');
    EXPECT_EQ(options::decodeReportOptions(s).PW, 0x1234);
}

// The pages find each option by its field's name, so every field must name one option and
// every option must have one field, as wide as its kind shows it.
TEST(ReportOptions, EveryOptionHasOneFieldOnThePagesAndEveryFieldOneOption) {
    // The set keeps views of the names, so the layouts' name text must outlive the loops.
    std::set<std::string_view> onPages;
    for (int page = 1; page <= layouts::OptionPageCount; ++page) {
        for (const auto& item : layouts::optionPage(page).layout) {
            if (item.name.empty()) {
                continue;
            }
            const auto* field = options::optionNamed(item.name);
            // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
            ASSERT_NE(field, nullptr) << item.name;
            EXPECT_TRUE(onPages.insert(item.name).second) << item.name << " twice";
            if (field->kind == options::OptionKind::Character) {
                EXPECT_EQ(item.text.size(), 1u) << item.name;
            } else {
                EXPECT_GE(item.text.size(), 2u) << item.name;
            }
        }
    }
    // Each name collected is a known option and none came twice, so equal counts mean that no
    // option lacks a field, provided OptionFields lists no name twice.
    EXPECT_EQ(onPages.size(), options::OptionFields.size());
}

} // namespace
