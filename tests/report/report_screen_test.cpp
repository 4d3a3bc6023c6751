// F5 on the screen: its questions, the ways back to the menu, a report on the screen with a
// pause, and the title and page-width questions.
#include "report/report_families.hpp"
#include "report/report_fixture.hpp"
#include "support/main_screen_picture.hpp"
#include "support/screen_picture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using report_testing::ReportProgram;
namespace families = report_families;
namespace scan = platform::scan;

// A status-line message as it stands on row 25 from its column.
std::string atColumn(int column, const std::string& message) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + message;
}

const std::string Narrow = "PRID=Y PPID=N PSND=N PREL=N PSEX=N PAGE=N PBDT=N PMDT=N PDDT=N "
                           "PNCH=N POCC=N PPLN=N PRES=N PCOM=N PSPN=N NFW=24 BBT=N PPG=N "
                           "IMG=0 OMG=0 BT=0 BH=0 BB=1 PW=40";

const std::string OrderQuestion = atColumn(21, "Enter:  1)INDEXed List  2)ID # Sequence");
const std::string DestinationQuestion = atColumn(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
const std::string EndOfReport = atColumn(32, "END of REPORT...");

bool reportWritten(const ReportProgram& p) {
    return std::filesystem::exists(p.folder / "REPORT.TXT");
}

// The screen rows at a wait, trailing blanks cut.
std::string rowAt(const ReportProgram& p, int wait, int row) {
    auto text = p.outputKeys.screens.at(static_cast<std::size_t>(wait))[row - 1];
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// With the NAME file there, the message alone; without it, why nothing could be selected.
TEST(ReportScreen, NothingSelectedSaysSoAndWhyAndAsksNothing) {
    for (const bool nameFileThere : {true, false}) {
        ReportProgram p;
        p.write(families::kellers());
        p.startWith(Narrow);
        p.program->selection.selectedCount = 0;
        if (!nameFileThere) {
            p.block().fileNames[session::names::NameFile] = "GONE.DAT";
        }
        p.keys.scan(scan::F5).type(" ");
        p.runKeys();
        EXPECT_EQ(p.outputKeys.statusAt(1),
                  nameFileThere ? atColumn(27, "No Individuals Selected...")
                                : atColumn(5, "No Individuals Selected... cannot open GONE.DAT: "
                                              "No such file or directory"));
        EXPECT_EQ(p.status(), "");
        EXPECT_FALSE(reportWritten(p));
    }
}

TEST(ReportScreen, TheOrderQuestionRefusesOtherKeys) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow);
    p.keys.scan(scan::F5).type("3x").scan(scan::F1);
    EXPECT_FALSE(p.runMenu());
    EXPECT_EQ(p.status(), OrderQuestion);
    EXPECT_EQ(p.tone.count(), 3u);
}

TEST(ReportScreen, EscapeAtEveryQuestionGoesBackWithNoOutput) {
    struct Case {
        const char* where;
        std::function<void(testing_support::ScriptedKeys&)> keys;
        std::string lastQuestion;
    };
    const std::string settingsTooWide = Narrow + " PW=20";
    const Case cases[] = {
        {"order", [](auto& k) { k.escape(); }, OrderQuestion},
        {"destination", [](auto& k) { k.type("2").escape(); }, DestinationQuestion},
        {"file name", [](auto& k) { k.type("23X").escape(); },
         atColumn(21, "Enter REPORT File Name: XEPORT.TXT")},
        {"page width", [](auto& k) { k.type("23\rYn"); },
         atColumn(15, "Page Width is 20 but 32 is required...Continue (Y/N)")},
        {"title", [](auto& k) { k.type("23\rY").escape(); },
         atColumn(4, "Title: Search/Select Listing")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ReportProgram p;
        p.write(families::kellers());
        p.startWith(std::string(c.where) == "page width" ? settingsTooWide : Narrow);
        p.keys.scan(scan::F5);
        c.keys(p.keys);
        p.runKeys();
        EXPECT_EQ(p.outputKeys.statusAt(-2), c.lastQuestion);
        EXPECT_FALSE(reportWritten(p));
        EXPECT_EQ(p.status(), "");
        EXPECT_EQ(p.elementAt(18, 8), 1); // the F5 label is normal again
        EXPECT_EQ(p.block().fileNames[session::names::ReportFile].trimmed(), "REPORT.TXT");
        EXPECT_EQ(testing_support::pictureRow(p.screen, 3),
                  testing_support::MainScreenWithoutData[2]);
    }
}

TEST(ReportScreen, TheTitleEditedIsKeptAfterEscapeAndUsedNextTime) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow);
    p.keys.scan(scan::F5).type("23\rY").scan(scan::CtrlEnd).type("The Kellers").escape();
    p.toFile().keys.type("Y");
    p.keys.enter().type(" ");
    p.runKeys();
    EXPECT_EQ(p.program->work.reportTitle.trimmed(), "The Kellers");
    // The second run shows the kept title in its field and prints it.
    EXPECT_EQ(p.outputKeys.statusAt(-3), atColumn(4, "Title: The Kellers"));
    EXPECT_NE(p.report().find("\n             The Kellers |\n"), std::string::npos) << p.report();
}

TEST(ReportScreen, AWiderPageIsUsedWhenTheUserGoesOn) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow + " PW=20");
    p.toFile().keys.type("Yy");
    p.finish();
    p.runKeys();
    EXPECT_EQ(p.outputKeys.statusAt(5),
              atColumn(15, "Page Width is 20 but 32 is required...Continue (Y/N)"));
    // The line is as wide as its columns: nothing is spread.
    EXPECT_NE(p.report().find("\n  RID  NAME                     |\n"), std::string::npos)
        << p.report();
}

TEST(ReportScreen, AReportOnTheScreenPausesOnAKeyAndEndsOnEscape) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow);
    std::vector<std::string> before;
    for (int row = 1; row <= 24; ++row) {
        before.push_back(testing_support::pictureRow(p.screen, row));
    }
    p.keys.scan(scan::F5).type("21Y").enter(); // screen, from the start, the title as it is
    p.outputKeys.pressAfter(5, platform::Key::character('x'));
    p.keys.escape().type(" ");
    p.runKeys();
    // Waits: F5's menu key, order, destination, page range, title, the pause, the end, and the
    // menu's next key.
    ASSERT_EQ(p.outputKeys.screens.size(), 8u);
    EXPECT_EQ(p.outputKeys.statusAt(5), atColumn(25, "Waiting at page 1 line 5 ..."));
    EXPECT_EQ(rowAt(p, 5, 1), "               Vorelind      22 Dec 2026");
    EXPECT_EQ(rowAt(p, 5, 2), "        Search/Select Listing");
    EXPECT_EQ(rowAt(p, 5, 4), "  RID          NAME");
    EXPECT_EQ(rowAt(p, 5, 5), "    1          KELLER, John Henry");
    EXPECT_EQ(rowAt(p, 5, 6), "");
    // Escape stops the output at once; the end is still shown, over what was printed.
    EXPECT_EQ(p.outputKeys.statusAt(6), EndOfReport);
    EXPECT_EQ(rowAt(p, 6, 5), "    1          KELLER, John Henry");
    EXPECT_EQ(rowAt(p, 6, 6), "");
    // Then the main screen comes back as it was.
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(testing_support::pictureRow(p.screen, row), before[row - 1]) << "row " << row;
    }
    EXPECT_EQ(p.status(), "");
    EXPECT_FALSE(reportWritten(p));
}

TEST(ReportScreen, TheScreenGetsNoFillingAndScrollsAtTheBottom) {
    ReportProgram p;
    p.write(families::twelve());
    p.startWith(Narrow + " PPG=Y BF=1 BB=1 BBT=Y NFW=10 PW=18");
    p.program->work.formsLength = 12;
    p.keys.scan(scan::F5).type("21Y").enter().type(" ");
    p.runKeys();
    const int end = 5;
    EXPECT_EQ(p.outputKeys.statusAt(end), EndOfReport);
    // Every page end is a blank line and the page number, and the next page starts with its
    // heading; the rows have scrolled up to show the last two pages' ends.
    const char* const lastRows[] = {"   11  PAGE, P11", "", "",          "   Page 3", "  RID  NAME",
                                    "   12  PAGE, P12", "", "   Page 4", ""};
    for (int row = 16; row <= 24; ++row) {
        EXPECT_EQ(rowAt(p, end, row), lastRows[row - 16]) << "row " << row;
    }
}

TEST(ReportScreen, PgDnRunsOnToTheNextPageTop) {
    ReportProgram p;
    p.write(families::twelve());
    p.startWith(Narrow + " PPG=Y BF=1 BB=1 BBT=Y NFW=10 PW=18");
    p.program->work.formsLength = 12;
    p.keys.scan(scan::F5).type("23\rY").enter();
    p.outputKeys.pressAfter(6, platform::Key::character('x'));
    p.keys.scan(scan::PgDn).type("  ");
    p.runKeys();
    EXPECT_EQ(p.outputKeys.statusAt(6), atColumn(25, "Waiting at page 1 line 6 ..."));
    EXPECT_EQ(p.outputKeys.statusAt(7), atColumn(27, "Waiting at Top of page 2 ..."));
    EXPECT_EQ(p.outputKeys.statusAt(8), EndOfReport);
}

} // namespace

namespace {

TEST(ReportScreen, ControlBytesOfANameShowAsTheirGlyphs) {
    ReportProgram p;
    dbkit::FamilyBuilder b;
    b.add("ODD", "A\rB\nC\bD\x1B", 'M');
    p.write(b.family());
    p.startWith(Narrow);
    p.keys.scan(scan::F5).type("21Y").enter().type(" ");
    p.runKeys();
    const auto& atEnd = p.outputKeys.screens.at(5);
    EXPECT_EQ(atEnd[4].substr(0, 40), "    1          ODD, A\rB\nC\bD\x1B" + std::string(12, ' '));
    EXPECT_EQ(atEnd[5], std::string(80, ' '));
}

} // namespace

namespace {

TEST(ReportScreen, APrinterDestinationOfScrnAsksNoDestination) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow);
    p.block().fileNames[session::names::PrinterDestination] = "SCRN:";
    p.keys.scan(scan::F5).type("2Y").enter().type(" ");
    p.runKeys();
    EXPECT_EQ(p.outputKeys.statusAt(2), atColumn(23, "Start at Beginning of Report? (Y/N)"));
    EXPECT_EQ(p.outputKeys.statusAt(-2), EndOfReport);
    EXPECT_EQ(rowAt(p, 4, 5), "    1          KELLER, John Henry");
    EXPECT_FALSE(reportWritten(p));
}

TEST(ReportScreen, TheDestinationQuestionRefusesOtherKeys) {
    ReportProgram p;
    p.write(families::kellers());
    p.startWith(Narrow);
    p.keys.scan(scan::F5).type("24x0").escape();
    p.runKeys();
    EXPECT_EQ(p.tone.count(), 3u);
    EXPECT_EQ(p.outputKeys.statusAt(-2), DestinationQuestion);
}

} // namespace
