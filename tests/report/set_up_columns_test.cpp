/*
 * Checks how the columns of a report line are chosen, spaced and questioned. Each row of one table
 * changes a base set of options, types an answer at the page-width question and runs the layout on
 * a console of its own; the layout, the status line and the options as the run left them are then
 * compared with the row. Positions count from 1: a first gap of 1, the column widths and the gaps
 * between them add up to the line width. That width plus the inside margin is what the page must
 * hold. A second test reads column widths without a console.
 */
#include "options/option_string.hpp"
#include "report/column_table.hpp"
#include "report/set_up_columns.hpp"
#include "screens/report/wide_page_question.hpp"
#include "support/console_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using options::ReportOptions;
using report::ColumnKind;
using report::ListOrder;
using K = ColumnKind;

// Nothing asked for but the name, on an 80-column page with the default inside margin.
ReportOptions nameOnly() {
    // The inside margin of 8 comes off the page width, so 80 leaves 72 for the line. Several cases
    // set PW to the wanted line plus 8, such as 46 for a line of 38.
    ReportOptions o;
    o.PW = 80;
    o.IMG = 8;
    o.BBT = true;
    return o;
}

// The codes fill the front of the index's own array, so the list must not be longer than that. In
// the cases below 3 brings the birth date forward and 7 the sex.
database::IndexState indexOn(std::vector<int> keyCodes, int keyColumns) {
    database::IndexState index;
    for (std::size_t i = 0; i < keyCodes.size(); ++i) {
        index.keyCodes[i] = keyCodes[i];
    }
    index.keyCount = static_cast<int>(keyCodes.size());
    index.keyColumns = keyColumns;
    return index;
}

// n must not be negative, as the cast would make it a huge length; a heading expected below may
// therefore have at most 255 characters.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Some fields are compared on a condition: gaps when not empty; headingLength, nameColumnStart and
// addressIndent when a heading is given; and none of these, nor lineWidth, when goesOn is false.
// The kinds, addressOnOwnLine, the question and the switched options are compared for refused rows
// too.
struct Case {
    const char* what;
    std::function<void(ReportOptions&)> options;
    std::vector<ColumnKind> kinds;
    std::vector<int> gaps = {}; // empty: not compared
    std::optional<std::string> heading = std::nullopt;
    int headingLength = 0;
    int lineWidth = 0;
    int nameColumnStart = 0;
    bool addressOnOwnLine = false;
    int addressIndent = 0;
    ListOrder order = ListOrder::IdSequence;
    database::IndexState index{};
    std::string answer = "";   // keys typed at the page-width question
    std::string question = ""; // what the status line shows; empty: nothing is asked
    bool goesOn = true;
    // Looks at the options after the run, because an index can switch a column's option on.
    std::function<bool(const ReportOptions&)> switched = [](const ReportOptions&) { return true; };
};

// RID and NAME take 1 + 5 + 2 + 30 = 38, and the margin of 8 makes 46. Rows with an address show
// the same 46, as the address has left the line before the width is questioned.
const std::string TooWide = "Page Width is 40 but 46 is required...Continue (Y/N)";

const Case Cases[] = {
    {"the name as the only column keeps the full width",
     [](ReportOptions&) {},
     {K::Name},
     {1},
     "NAME",
     31,
     72,
     1},
    {"a line that fits exactly widens no gap",
     [](ReportOptions& o) {
         // 46 less 8 is exactly the 38 needed, so the gap stays at 2 and the name starts at 1 + 5
         // + 2 = 8.
         o.PRID = true;
         o.PW = 46;
     },
     {K::Rid, K::Name},
     {1, 2},
     "  RID  NAME",
     38,
     38,
     8},
    {"7 spare over 3 gaps gives 3, 2, 2",
     [](ReportOptions& o) {
         // With gaps of 2 the line is 48, and the page has room for 55. Of the 7 to spare each gap
         // gets 2 and the leftmost the odd 1, so the gaps become 5, 4 and 4. The first gap of 1 is
         // not widened.
         o.PRID = o.PSEX = o.PAGE = true;
         o.PW = 63;
     },
     {K::Rid, K::Name, K::Sex, K::Age},
     {1, 5, 4, 4},
     "  RID" + blanks(5) + "NAME" + blanks(30) + "SEX" + blanks(4) + "AGE",
     55,
     55,
     11},
    {"the phone and address move to a line of their own without a question",
     [](ReportOptions& o) { o.PRID = o.PRES = true; },
     {K::Rid, K::Name, K::PhoneAddress},
     {1, 36, 42},
     "  RID" + blanks(36) + "NAME",
     72,
     72,
     42,
     true,
     42},
    {"without blank lines between entries the address line starts 2 further in",
     [](ReportOptions& o) {
         // With the address, 137 wide, the line would need 177 where 72 fit. Without it 38 are
         // used, the one gap grows by 34 to 36, and the name starts at 1 + 5 + 36 = 42.
         o.PRID = o.PRES = true;
         o.BBT = false;
     },
     {K::Rid, K::Name, K::PhoneAddress},
     {1, 36, 44},
     "  RID" + blanks(36) + "NAME",
     72,
     72,
     42,
     true,
     44},
    {"too wide even without the address: y goes on with the line as it is",
     [](ReportOptions& o) {
         o.PRID = o.PRES = true;
         o.PW = 40;
     },
     {K::Rid, K::Name, K::PhoneAddress},
     {1, 2, 8},
     "  RID  NAME",
     38,
     38,
     8,
     true,
     8,
     ListOrder::IdSequence,
     {},
     "y",
     TooWide},
    {"Y goes on too",
     [](ReportOptions& o) {
         o.PRID = o.PRES = true;
         o.PW = 40;
     },
     {K::Rid, K::Name, K::PhoneAddress},
     {1, 2, 8},
     "  RID  NAME",
     38,
     38,
     8,
     true,
     8,
     ListOrder::IdSequence,
     {},
     "Y",
     TooWide},
    {"n ends the run",
     [](ReportOptions& o) {
         // A refused run still leaves the chosen columns and the moved address in the layout, so
         // both are expected here.
         o.PRID = o.PRES = true;
         o.PW = 40;
     },
     {K::Rid, K::Name, K::PhoneAddress},
     {},
     std::nullopt,
     0,
     0,
     0,
     true,
     0,
     ListOrder::IdSequence,
     {},
     "n",
     TooWide,
     false},
    {"Escape ends the run",
     [](ReportOptions& o) {
         o.PRID = true;
         o.PW = 40;
     },
     {K::Rid, K::Name},
     {},
     std::nullopt,
     0,
     0,
     0,
     false,
     0,
     ListOrder::IdSequence,
     {},
     "\x1B",
     TooWide,
     false},
    {"the default options on an 80-column page ask",
     [](ReportOptions& o) { o = options::decodeReportOptions(options::defaultOptionString(80)); },
     {K::Rid, K::SpouseId, K::Name, K::Children, K::Age, K::Born, K::Married, K::MarriedYears,
      K::Died, K::PhoneAddress},
     {},
     std::nullopt,
     0,
     0,
     0,
     true,
     0,
     ListOrder::IdSequence,
     {},
     "N",
     "Page Width is 80 but 112 is required...Continue (Y/N)",
     false},
    {"an index on birth date puts BORN and AGE first and switches the birth date on",
     [](ReportOptions& o) {
         // PBDT is not asked for; the index brings it in, and AGE moves forward with it instead of
         // appearing twice. The widths and gaps add up to 80, just what a page of 88 holds.
         o.PRID = o.PAGE = o.PPLN = true;
         o.PW = 88;
     },
     {K::Born, K::Age, K::Rid, K::Name, K::BirthPlace},
     {1, 2, 2, 2, 2},
     "--- BORN --  AGE    RID  NAME" + blanks(28) + "---- BIRTH PLACE -----",
     80,
     80,
     26,
     false,
     0,
     ListOrder::IndexedList,
     indexOn({3}, 1),
     "",
     "",
     true,
     [](const ReportOptions& o) { return o.PBDT && !o.PSEX; }},
    {"an index on sex, then birth date, gives two key columns",
     [](ReportOptions& o) {
         o.PRID = o.PAGE = true;
         o.PW = 69;
     },
     {K::Sex, K::Born, K::Age, K::Rid, K::Name},
     {1, 2, 2, 2, 2},
     "SEX  --- BORN --  AGE    RID  NAME",
     61,
     61,
     31,
     false,
     0,
     ListOrder::IndexedList,
     indexOn({7, 3}, 2),
     "",
     "",
     true,
     [](const ReportOptions& o) { return o.PBDT && o.PSEX; }},
    {"an ID sequence brings no key column to the front",
     [](ReportOptions& o) {
         // The same kind of index is passed in, but the order is by ID, so neither the columns nor
         // PBDT may change.
         o.PRID = o.PAGE = true;
         o.PW = 51;
     },
     {K::Rid, K::Name, K::Age},
     {1, 2, 2},
     "  RID  NAME" + blanks(28) + "AGE",
     43,
     43,
     8,
     false,
     0,
     ListOrder::IdSequence,
     indexOn({3}, 1),
     "",
     "",
     true,
     [](const ReportOptions& o) { return !o.PBDT; }},
    {"NFW 2 makes the name 2 wide under [NA]",
     [](ReportOptions& o) { o.NFW = 2; },
     {K::Name},
     {1},
     "NA",
     3,
     72,
     1},
    {"OFW gives the occupation's width and cuts its header",
     [](ReportOptions& o) {
         o.POCC = true;
         o.OFW = 5;
         o.PW = 46;
     },
     {K::Name, K::Occupation},
     {1, 2},
     "NAME" + blanks(28) + "OCCUP",
     38,
     38,
     1},
    {"PRID N: neither RID nor SPID, whatever PSPN says",
     [](ReportOptions& o) {
         o.PPID = o.PMDT = o.PSPN = true;
         o.PW = 65;
     },
     {K::Parents, K::Name, K::Married},
     {1, 2, 2},
     "  FID   MID  NAME" + blanks(28) + "- MARRIED -",
     57,
     57,
     14},
    // A page wide enough for all 360 characters still has the 255 of the report line: the phone
    // and address go to a line of their own, and the rest is spread to 255.
    {"every column in the fixed order",
     [](ReportOptions& o) {
         // 368 less the margin is 360, but 255 is the tighter limit. Without the address and its
         // gap, 139 together, the line is 221. The 34 to spare over 16 gaps give 2 to each and 1
         // more to the first two.
         o.PRID = o.PPID = o.PSND = o.PREL = o.PSEX = o.PAGE = o.PBDT = o.PMDT = o.PDDT = true;
         o.PNCH = o.POCC = o.PPLN = o.PRES = o.PSPN = true;
         o.PW = 368;
     },
     {K::Rid, K::Parents, K::SpouseId, K::Relation, K::Name, K::Soundex, K::Sex, K::Occupation,
      K::Children, K::Age, K::Born, K::Married, K::MarriedYears, K::Died, K::BirthPlace,
      K::MarriagePlace, K::DeathPlace, K::PhoneAddress},
     {1, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 52},
     std::nullopt,
     0,
     255,
     0,
     true},
    {"a page wider than the report line spreads the columns to 255",
     [](ReportOptions& o) {
         // The spreading stops at 255: 255 - 38 = 217, added to the gap of 2, gives 219.
         o.PRID = true;
         o.PW = 999;
     },
     {K::Rid, K::Name},
     {1, 219},
     std::nullopt,
     0,
     255},
    // Wider than the report line even without the phone and address, on a page that is wide
    // enough: nothing is asked, and what lies past 255 is not on the line.
    {"a line wider than the report line on a page wide enough is not questioned",
     [](ReportOptions& o) {
         // The full set without its address is 221 wide; a name of 99 instead of 30 makes it 290,
         // within the 292 that the page leaves.
         o.PRID = o.PPID = o.PSND = o.PREL = o.PSEX = o.PAGE = o.PBDT = o.PMDT = o.PDDT = true;
         o.PNCH = o.POCC = o.PPLN = o.PSPN = true;
         o.NFW = 99;
         o.PW = 300;
     },
     {K::Rid, K::Parents, K::SpouseId, K::Relation, K::Name, K::Soundex, K::Sex, K::Occupation,
      K::Children, K::Age, K::Born, K::Married, K::MarriedYears, K::Died, K::BirthPlace,
      K::MarriagePlace, K::DeathPlace},
     {},
     std::nullopt,
     0,
     290},
};

TEST(SetUpColumns, EveryCaseOfTheColumnLayout) {
    for (const auto& c : Cases) {
        testing_support::ConsoleFixture f;
        f.keys.type(c.answer);
        auto o = nameOnly();
        c.options(o);
        report::ColumnLayout layout;
        // The layout comes back through the last argument and o itself may be changed, so both are
        // read after this call.
        const bool goesOn =
            report::setUpColumnsAsking(f.console, o, c.order, c.index, layout).has_value();
        EXPECT_EQ(goesOn, c.goesOn) << c.what;
        // A key left over would mean that the question was not asked.
        EXPECT_EQ(f.keys.left(), 0u) << c.what;
        EXPECT_EQ(f.status(), c.question.empty() ? "" : blanks(14) + c.question) << c.what;
        std::vector<ColumnKind> kinds;
        std::vector<int> gaps;
        for (const auto& column : layout.columns) {
            kinds.push_back(column.kind);
            gaps.push_back(column.gap);
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        EXPECT_EQ(layout.addressOnOwnLine, c.addressOnOwnLine) << c.what;
        EXPECT_TRUE(c.switched(o)) << c.what;
        if (!c.goesOn) {
            continue;
        }
        EXPECT_EQ(layout.lineWidth, c.lineWidth) << c.what;
        if (!c.gaps.empty()) {
            EXPECT_EQ(gaps, c.gaps) << c.what;
        }
        if (c.heading) {
            EXPECT_EQ(layout.headingLine.str(),
                      *c.heading + blanks(255 - static_cast<int>(c.heading->size())))
                << c.what;
            EXPECT_EQ(layout.headingLength, c.headingLength) << c.what;
            EXPECT_EQ(layout.nameColumnStart, c.nameColumnStart) << c.what;
            EXPECT_EQ(layout.addressIndent, c.addressIndent) << c.what;
        }
    }
}

// Widths can be asked of columns that are not chosen: occupation and address are off here.
TEST(SetUpColumns, TheWidthsComeFromTheTableUnlessAWidthOptionIsAboveZero) {
    auto o = nameOnly();
    o.OFW = 0;
    auto layout = report::chooseColumns(o, ListOrder::IdSequence, {});
    EXPECT_EQ(layout.widthOf(K::Name), 30);
    EXPECT_EQ(layout.widthOf(K::Occupation), 10);
    EXPECT_EQ(layout.widthOf(K::PhoneAddress), 137);
    o.NFW = 40;
    layout = report::chooseColumns(o, ListOrder::IdSequence, {});
    EXPECT_EQ(layout.widthOf(K::Name), 40);
    EXPECT_EQ(report::columnSpec(K::PhoneAddress).heading, "PHONE" + blanks(18) + "ADDRESS");
}

} // namespace
