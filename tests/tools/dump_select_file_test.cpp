/*
 * Checks how the dump shows a SELECT work file: its header, the rules field by field and the marks
 * gathered into ranges of IDs. One valid set serves as the base; tests dump it as it is, with one
 * piece of damage, or beside a NAME file it does not fit.
 */
#include "dbkit/select_writer.hpp"
#include "selection/select_work_file.hpp"
#include "tool_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

namespace h = selection::select_layout::header;
using tool_tests::dump;

// A consistent set of one rule and eight marks. Mark i belongs to ID i + 1, so mark 1 is on IDs 1,
// 2, 3 and 8 and mark 2 on IDs 5 and 6; the counts 4 and 2 and the highest marked ID 8 must agree
// with that. Changing the marks means changing those fields too.
dbkit::SelectSpec smallSet() {
    dbkit::SelectSpec spec;
    selection::SelectionRule rule;
    rule.surname = "^~SMITH";
    rule.bplace = "Boston";
    // Month and day share one number, month * 100 + day: 315 is 15 March.
    rule.lowbirth = {1850, 315};
    rule.statusCodes = selection::status::MarriedCurrent | selection::status::ResidenceNo;
    // Computed from the rule, so it must come after the fields are set. The dump shows 0x134,
    // which has four bits set for the four fields given above.
    rule.fieldMask = selection::fieldMaskOf(rule, {});
    spec.rules = {rule};
    spec.marks = {1, 1, 1, 0, 2, 2, 0, 1};
    spec.selectedCount = 4;
    spec.secondaryCount = 2;
    spec.secondaryOptions = 2 | 8;
    spec.highMarkedId = 8;
    return spec;
}

TEST(DumpSelectFile, ShowsTheHeaderEachRuleByFieldAndTheMarksAsRanges) {
    testing_support::TempDir dir;
    ASSERT_TRUE(dbkit::encodeSelectFile(smallSet()).write(dir / "SELECT.WRK"));
    const auto run = dump(dir / "SELECT.WRK");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "SELECT work file " + (dir / "SELECT.WRK").string() +
            ", 101-byte records, 3 records\n"
            "header fileType=\"W\" fileVersion=5 fileStamp=07 C6 0C 16 2A 11 ruleCount=1 "
            "setSize=8 selectedCount=4 baseLetterCode=1 secondaryOptions=AC "
            "secondaryCount=2 lowMarkedId=1 highMarkedId=8\n"
            "rule 1 (record 2) fieldMask=0x134 lowid=0 hiid=32000 sex=\" \" "
            "surname=\"^~SMITH\" given=\"\" lowbirth=1850/0315 \"15 Mar 1850\" "
            "hibirth=9999/9999 \"99 ???     \" bplace=\"Boston\" lowdeath=0/0 hideath=9999/9999 "
            "\"99 ???     \" dplace=\"\" married=C children=- residence=N\n"
            "mark 1: 4 IDs 1-3, 8\n"
            "mark 2: 2 IDs 5-6\n"
            "no damage found\n");
}

TEST(DumpSelectFile, NamesTheDamage) {
    struct Case {
        const char* what;
        std::function<void(dbkit::FileImage&)> damage;
        const char* note;
    };
    // Each case breaks one thing. Header and rule take 2 * 101 bytes and the marks 8, so 210 are
    // needed and the cut leaves 207. The marks start at offset 0 of record 3, so offset 3 is ID 4,
    // and 0x41 is reported as 65.
    const std::vector<Case> cases{
        {"cut inside the set", [](auto& image) { image.truncate(2 * 101 + 5); },
         "damage: the file holds 207 bytes but its 1 rules and 8 marks need 210"},
        {"a count that disagrees", [](auto& image) { image.setInt16(1, h::SelectedCount, 5); },
         "damage: selectedCount 5 but 4 marks are selected"},
        {"too many rules", [](auto& image) { image.setByte(1, h::RuleCount, 12); },
         "damage: ruleCount 12 is more than 9 rules"},
        {"a negative size", [](auto& image) { image.setInt16(1, h::SetSize, -1); },
         "damage: setSize -1 is negative"},
        {"a mark no mark has", [](auto& image) { image.setByte(3, 3, 0x41); },
         "damage: the mark of ID 4 has bits no mark has: 65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        auto image = dbkit::encodeSelectFile(smallSet());
        c.damage(image);
        ASSERT_TRUE(image.write(dir / "SELECT.WRK"));
        const auto run = dump(dir / "SELECT.WRK");
        EXPECT_EQ(run.status, 1); // damage found
        EXPECT_TRUE(run.outHas(c.note)) << run.out;
        EXPECT_FALSE(run.outHas("no damage found"));
    }
}

// The set covers 8 IDs and the small database has 6 individuals, so a set that is consistent in
// itself is still reported.
TEST(DumpSelectFile, ChecksTheSetAgainstTheNameFile) {
    tool_tests::SmallDatabase db;
    ASSERT_TRUE(db.write());
    ASSERT_TRUE(dbkit::encodeSelectFile(smallSet()).write(db.path("SELECT.WRK")));
    const auto run = dump(db.path("SELECT.WRK"), db.name());
    EXPECT_TRUE(run.outHas("damage: setSize 8 but the NAME file holds")) << run.out;
}

} // namespace
