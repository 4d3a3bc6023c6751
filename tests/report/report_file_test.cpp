// Whole REPORT files for small databases and option sets, compared byte for byte (through a
// rendering that shows every byte) with the expected files in tests/data/report.
#include "report/report_families.hpp"
#include "report/report_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using report_testing::ReportProgram;
namespace families = report_families;

// setOptions applies the words from left to right and a later one wins, so a row needs to name
// only what it turns on: Bare sets PRID=N, and an added PRID=Y leaves it at Y. The string ends in
// a blank, which keeps its last word apart from the first one added.
const std::string& Bare = report_testing::BareOptions;

// The text is captured by value because the returned function is stored in a Case and called long
// after the argument has gone.
std::function<void(testing_support::ScriptedKeys&)> typed(std::string keys) {
    return [keys](testing_support::ScriptedKeys& k) { k.type(keys); };
}

// Rows are filled in by position, so one that needs a late member has to spell out those before
// it: the short-address rows repeat "2", typed("Y") and an empty setUp just to reach write. A new
// member belongs at the end, with a default, or the existing rows shift.
struct Case {
    const char* name; // the expected file
    std::function<dbkit::Family()> family;
    std::string settings;
    int formsLength = 30;
    // Keys before the destination (the order and what its files ask) and after the file name.
    std::string beforeDestination = "2";
    // Typed between the file name and the title, so it must answer exactly what the page-range
    // questions ask; one key too many or too few puts every later key out of step.
    std::function<void(testing_support::ScriptedKeys&)> pageAnswers = typed("Y");
    // Called once the program has started and its options are set, but before a key is read, so it
    // can write an index or work file or change the program's state directly.
    std::function<void(ReportProgram&)> setUp = [](ReportProgram&) {};
    dbkit::WriteOptions write{};
};

const dbkit::WriteOptions ShortAddresses{database::AddressLayout::Short};

// Gives the relationship column its work file; the list in it is rooted at person 3, so it fits
// the kellers family and no other.
void withRelatives(ReportProgram& p) {
    p.writeWork(families::kellerRelatives());
}

// Only these individuals selected.
std::function<void(ReportProgram&)> selectOnly(std::vector<int> ids) {
    // The table is indexed by the person's ID itself, not by ID less one, so an ID beyond its end
    // must not be passed.
    return [ids](ReportProgram& p) {
        auto& selection = p.program->selection;
        std::fill(selection.table.begin(), selection.table.end(), 0);
        for (int id : ids) {
            selection.table[static_cast<std::size_t>(id)] = 1;
        }
        // The count is kept beside the table and has to agree with it. It is taken from the list,
        // so the IDs must be distinct: {1, 1} would mark one person and count two.
        selection.selectedCount = static_cast<std::int16_t>(ids.size());
    };
}

std::function<void(ReportProgram&)> printer(int formsOffset, std::string control3,
                                            std::string control4) {
    // Both control strings are copied into the closure. In the rows below, control 3 carries the
    // line end and control 4 the form feed, and an empty control 4 gives the case without form
    // feeds.
    return [=](ReportProgram& p) {
        p.program->work.formsOffset = formsOffset;
        p.setPrinterControl(3, control3);
        p.setPrinterControl(4, control4);
    };
}

// Builds on Bare and already sets PW=18, so the rows with wider margins give PW again and theirs
// holds.
const std::string& Paging = report_testing::PagingOptions;

// Each name is also that of the expected file, so two rows must not share one. The table is built
// before the tests run, from Bare, Paging and ShortAddresses, which therefore have to stand above
// it in this file.
const Case Cases[] = {
    // Columns, on own lines and on spouse lines.
    {"columns_ids", families::kellers,
     Bare + "PRID=Y PPID=Y PSND=Y PREL=Y PSEX=Y POCC=Y PNCH=Y PSPN=Y PW=94", 30, "2", typed("Y"),
     withRelatives},
    {"columns_dates", families::kellers,
     Bare + "PRID=Y PPID=Y PMDT=Y PAGE=Y PBDT=Y PDDT=Y PPLN=Y PW=173"},
    {"columns_dates_spouse_lines", families::kellers,
     Bare + "PRID=Y PPID=Y PMDT=Y PAGE=Y PBDT=Y PDDT=Y PPLN=Y PSPN=Y PW=173"},
    {"columns_spread", families::kellers, Bare + "PRID=Y PNCH=Y PW=60"},
    {"columns_address_spouse_lines", families::kellers, Bare + "PRID=Y PRES=Y PSPN=Y PW=178"},
    // Spouse lines: none, the latest marriage, every marriage.
    {"spouses_n", families::thriceMarried, Bare + "PRID=Y PMDT=Y PAGE=Y PSPN=N PW=63", 40},
    {"spouses_y", families::thriceMarried, Bare + "PRID=Y PMDT=Y PAGE=Y PSPN=Y PW=63", 40},
    {"spouses_a", families::thriceMarried, Bare + "PRID=Y PMDT=Y PAGE=Y PSPN=A PW=63", 40},
    // Ages and years married.
    {"ages_y", families::ages, Bare + "PRID=Y PAGE=Y PBDT=Y PDDT=Y PMDT=Y PSPN=Y PW=88"},
    {"ages_d", families::ages, Bare + "PRID=Y PAGE=D PBDT=Y PDDT=Y PMDT=Y PSPN=Y PW=88"},
    {"ages_n", families::ages, Bare + "PRID=Y PAGE=N PBDT=Y PDDT=Y PMDT=Y PSPN=Y PW=78"},
    // Comments of the individual and of the marriage.
    {"comments_y", families::commented, Bare + "PRID=Y PCOM=Y PSPN=Y PW=40"},
    {"comments_a", families::commented, Bare + "PRID=Y PCOM=A PSPN=Y PW=40"},
    {"comments_a_spouse_not_selected", families::commented, Bare + "PRID=Y PCOM=A PSPN=Y PW=40", 30,
     "2", typed("Y"), selectOnly({1})},
    {"comments_a_without_spouse_lines", families::commented, Bare + "PRID=Y PCOM=A PSPN=N PW=40"},
    {"comments_without_blank_lines", families::commented,
     Bare + "PRID=Y PCOM=A PSPN=Y BBT=N PW=40"},
    // The comment examples, a width of 30 left after the name column.
    {"brackets_s", families::bracketedComments, Bare + "NFW=20 PCOM=Y PBKT=S PW=31", 60},
    {"brackets_y", families::bracketedComments, Bare + "NFW=20 PCOM=Y PBKT=Y PW=31", 60},
    {"brackets_n", families::bracketedComments, Bare + "NFW=20 PCOM=Y PBKT=N PW=31", 60},
    // Addresses on a line of their own and in the column, in both layouts.
    {"addresses_wide_own_line", families::addresses, Bare + "PRES=Y PW=60"},
    {"addresses_short_own_line", families::addresses, Bare + "PRES=Y PW=60", 30, "2", typed("Y"),
     [](ReportProgram&) {}, ShortAddresses},
    {"addresses_wide_column", families::addresses, Bare + "PRID=Y PRES=Y PW=171"},
    {"addresses_short_column", families::addresses, Bare + "PRID=Y PRES=Y PW=171", 30, "2",
     typed("Y"), [](ReportProgram&) {}, ShortAddresses},
    {"addresses_awkward_wide", families::awkwardAddresses, Bare + "PRES=Y PW=60"},
    {"addresses_awkward_short", families::awkwardAddresses, Bare + "PRES=Y PW=60", 30, "2",
     typed("Y"), [](ReportProgram&) {}, ShortAddresses},
    // The order of the list and husbands' surnames.
    {"indexed_fewer_entries", families::husbandsSurnames, Bare + "PRID=Y PSND=Y HSN=N PSPN=Y PW=45",
     30, "1Y", typed("Y"), [](ReportProgram& p) { p.writeIndex(families::husbandsIndex(true)); }},
    {"indexed_without_husbands_surnames", families::husbandsSurnames,
     Bare + "PRID=Y PSND=Y HSN=Y PW=41", 30, "1Y", typed("Y"),
     [](ReportProgram& p) { p.writeIndex(families::husbandsIndex(false)); }},
    {"id_order_husbands_surnames", families::husbandsSurnames, Bare + "PRID=Y PSND=Y HSN=Y PW=41"},
    // A page wider than the 255-character line: the columns are spread to 255, not past it.
    {"page_wider_than_the_line", families::kellers, Bare + "PRID=Y PW=999"},
    // The relationship column asked for with no work file: it is left out.
    {"relation_without_work_file", families::kellers, Bare + "PRID=Y PREL=Y PW=40", 30, "2 "},
    // Pages.
    {"pages", families::twelve, Paging, 12},
    {"pages_numbered", families::twelve, Paging + "PPG=Y FPG=7", 12},
    {"pages_margins_odd_even", families::twelve, Paging + "IMG=4 OMG=1 PW=23", 12, "2",
     typed("1Y")},
    {"pages_only_odd", families::twelve, Paging + "PPG=Y IMG=4 OMG=1 PW=23", 12, "2", typed("2Y")},
    {"pages_only_even", families::twelve, Paging + "PPG=Y IMG=4 OMG=1 PW=23", 12, "2", typed("3Y")},
    {"pages_from_page_3", families::twelve, Paging + "PPG=Y", 12, "2",
     [](testing_support::ScriptedKeys& k) {
         // typed can send only characters, and CtrlEnd is a scan code, so this row has a function
         // of its own. The carriage return enters the 3.
         k.type("N").scan(platform::scan::CtrlEnd).type("3\r");
     }},
    {"pages_no_form_feed", families::twelve, Paging, 12, "2", typed("Y"), printer(0, "\r\n", "")},
    {"pages_forms_offset_3", families::twelve, Paging + "IMG=5 PW=23", 12, "2", typed("Y"),
     printer(3, "\r\n", "\f")},
    {"pages_forms_offset_10", families::twelve, Paging + "IMG=8 PW=26", 12, "2", typed("Y"),
     printer(10, "\r\n", "\f")},
    {"pages_margin_of_40", families::twelve, Paging + "IMG=40 PW=63", 12, "2", typed("Y"),
     printer(3, "\r\n", "\f")},
    {"pages_line_end_cr", families::twelve, Paging, 12, "2", typed("Y"), printer(0, "\r", "\f")},
    {"pages_too_short", families::twelve, Paging + "PPG=Y", 4},
};

TEST(ReportFile, IsWhatTheOptionsAskFor) {
    for (const auto& c : Cases) {
        // All the cases share one test, so without this a failure would not say which row it came
        // from.
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that options, selection and leftover keys do not pass from
        // one case to the next.
        ReportProgram p;
        // The database has to be in the folder before startWith starts the program.
        p.write(c.family(), c.write);
        p.startWith(c.settings);
        p.program->work.formsLength = c.formsLength;
        c.setUp(p);
        // This only queues keys; nothing is read until runKeys. The calls must follow the order of
        // the prompts: list order and destination, page answers, then the title and the closing
        // key.
        p.toFile(c.beforeDestination);
        c.pageAnswers(p.keys);
        p.finish();
        // Also checks that the script was used up, so a prompt that no longer appears shows as
        // keys left over even if the report still matches.
        p.runKeys();
        const auto actual = p.report();
        // Stops before expectedReport, which in update mode would store an empty report as the
        // expected one.
        ASSERT_FALSE(actual.empty());
        // A mismatch lets the remaining rows run. In update mode the text has just been stored and
        // is compared with itself.
        EXPECT_EQ(actual, report_testing::expectedReport(c.name, actual));
    }
}

} // namespace

namespace {

// Looks only for the first and last of the twelve names, so it checks that nobody is dropped at
// either end, not how the pages are laid out or numbered.
TEST(ReportFile, AFirstPageNumberBelowOneStillPrintsFromTheBeginning) {
    ReportProgram p;
    p.write(families::twelve());
    p.startWith(Paging + "PPG=Y FPG=-3");
    p.program->work.formsLength = 12;
    p.toFile();
    p.keys.type("Y");
    p.finish();
    p.runKeys();
    const auto report = p.report();
    EXPECT_NE(report.find("PAGE, P01"), std::string::npos) << report;
    EXPECT_NE(report.find("PAGE, P12"), std::string::npos) << report;
}

TEST(ReportFile, AbandonedAtAPauseKeepsWhatWasSent) {
    ReportProgram p;
    p.write(families::twelve());
    p.startWith(Paging);
    p.program->work.formsLength = 12;
    // The Enter takes the title, as finish would; finish is not used because its closing blank
    // would come before the Escape.
    p.toFile().keys.type("Y").enter();
    // Polls are what is counted. The key is handed over at the seventh, which matches the seven
    // lines expected below, the last of them the first person.
    p.outputKeys.pressAfter(7, platform::Key::character('x'));
    // These come from the script, which answers waits, while the x comes from the poll: the Escape
    // answers the pause and the blank the wait after it.
    p.keys.escape().type(" ");
    p.runKeys();
    EXPECT_EQ(p.report(), "|\n"
                          "    Vor22 Dec 2026|\n"
                          "Search/Select Listing |\n"
                          "|\n"
                          "  RID  NAME       |\n"
                          "|\n"
                          "    1  PAGE, P01  |\n");
}

} // namespace

namespace {

// Links that lead round in a circle end at the first record met again: each child, marriage
// and comment piece once.
TEST(ReportFile, ADamagedListOfChildrenMarriagesOrCommentsEnds) {
    // These are finished images with the links already bent. ReportProgram::write takes a family
    // and encodes it itself, so the images are written directly instead.
    const auto images = families::loopingChains();
    ReportProgram p;
    ASSERT_TRUE(dbkit::writeImages(p.folder.path(), images));
    // The three looped chains are reached through different options: children by PNCH, the comment
    // by PCOM and marriages by PSPN=A, so all three must stay on.
    p.startWith(Bare + "PRID=Y PNCH=Y PCOM=Y PSPN=A PW=44");
    p.program->work.formsLength = 40;
    p.toFile().keys.type("Y");
    p.finish();
    // A chain followed without end would hang here rather than fail an expectation.
    p.runKeys();
    const auto actual = p.report();
    ASSERT_FALSE(actual.empty());
    EXPECT_EQ(actual, report_testing::expectedReport("damaged_loops", actual));
}

} // namespace
