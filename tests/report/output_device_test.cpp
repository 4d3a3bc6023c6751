// Where a report goes: a file that cannot be made, a printer that is a spooler run without a
// shell, a printer whose start cannot be sent, and a device that is full.
#include "report/report_families.hpp"
#include "report/report_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using report_testing::ReportProgram;
namespace families = report_families;
namespace scan = platform::scan;
namespace fs = std::filesystem;

const std::string Small = "PRID=Y PPID=N PSND=N PREL=N PSEX=N PAGE=N PBDT=N PMDT=N PDDT=N "
                          "PNCH=N POCC=N PPLN=N PRES=N PCOM=N PSPN=N NFW=24 BBT=N PPG=N "
                          "IMG=0 OMG=0 BT=0 BH=0 BF=0 BB=0 PW=32";

std::string atColumn(int column, const std::string& message) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + message;
}

const std::string DestinationQuestion = atColumn(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
const std::string EndOfReport = atColumn(32, "END of REPORT...");

dbkit::Family onePerson() {
    dbkit::FamilyBuilder b;
    b.add("KELLER", "Anna", 'F');
    return b.family();
}

dbkit::Family twoPeople() {
    dbkit::FamilyBuilder b;
    b.add("KELLER", "Anna", 'F');
    b.add("KELLER", "Bert", 'M');
    return b.family();
}

// LPT1: leads where `value` says; nothing else is set and lp is not installed.
void printerGoesTo(ReportProgram& p, std::string value) {
    p.program->devices =
        platform::DeviceEnvironment{[value](const std::string& name) -> std::optional<std::string> {
                                        if (name == "QUORVINE_LPT1") {
                                            return value;
                                        }
                                        return std::nullopt;
                                    },
                                    [](const std::string&) { return false; }};
}

// A spooler that keeps what it is given and its arguments, one a line, says `complaint` on its
// standard error and ends with `status`.
fs::path writeSpooler(const fs::path& folder, int status, const std::string& complaint = "") {
    const auto script = folder / "spool";
    std::ofstream(script) << "#!/bin/sh\n"
                             "here=$(dirname \"$0\")\n"
                             "printf '%s\\n' \"$@\" > \"$here/arguments\"\n"
                             "cat > \"$here/received\"\n"
                             "echo '"
                          << complaint << "' >&2\n"
                          << "exit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(OutputDevice, AFileThatCannotBeMadeIsNamedAndTheDestinationAskedAgain) {
    ReportProgram p;
    p.write(onePerson());
    p.startWith(Small);
    p.keys.scan(scan::F5).type("23").scan(scan::CtrlEnd).type("nodir/r.txt\r");
    p.keys.type(" ").escape();
    p.runKeys();
    // The message moves left for the system's reason.
    EXPECT_EQ(p.outputKeys.statusAt(-3),
              atColumn(16, "Unable to open file NODIR/R.TXT   ... No such file or directory"));
    EXPECT_EQ(p.outputKeys.statusAt(-2), DestinationQuestion);
    EXPECT_EQ(p.tone.count(), 1u);
    // The name keeps the user's edit.
    EXPECT_EQ(p.block().fileNames[session::names::ReportFile].str(), "NODIR/R.TXT   ");
    EXPECT_FALSE(fs::exists(p.folder / "NODIR"));
}

// A spooler that cannot start, and a printer whose start sequence cannot be sent, are not
// opened; the message says why.
TEST(OutputDevice, APrinterThatCannotBeOpenedIsNamedWithTheReason) {
    struct Case {
        std::string destination;
        std::string shown;
    };
    for (const auto& c :
         {Case{"|nosuchlp", atColumn(15, "Unable to open file LPT1:... nosuchlp: No such file or "
                                         "directory")},
          Case{"/dev/full",
               atColumn(26, "Unable to open file LPT1:... No space left on device")}}) {
        if (c.destination.starts_with('/') && !fs::exists(c.destination)) {
            continue; // no /dev/full here
        }
        ReportProgram p;
        p.write(onePerson());
        p.startWith(Small);
        printerGoesTo(p, c.destination);
        p.keys.scan(scan::F5).type("22 ").escape();
        p.runKeys();
        EXPECT_EQ(p.outputKeys.statusAt(-3), c.shown) << c.destination;
        EXPECT_EQ(p.outputKeys.statusAt(-2), DestinationQuestion) << c.destination;
    }
}

TEST(OutputDevice, APrinterSetToAFileNotMadeYetMakesIt) {
    ReportProgram p;
    p.write(onePerson());
    p.startWith(Small);
    printerGoesTo(p, (p.folder / "printed.prn").string());
    p.keys.scan(scan::F5).type("22Y\r ");
    p.runKeys();
    EXPECT_EQ(p.outputKeys.statusAt(-2), EndOfReport);
    EXPECT_NE(report_testing::fileText(p.folder / "printed.prn").find("KELLER, Anna"),
              std::string::npos);
}

TEST(OutputDevice, ASpoolerGetsTheExactBytesAndItsArgumentsAsWritten) {
    ReportProgram p;
    p.write(twoPeople());
    p.startWith(Small + " BB=1");
    p.program->work.formsLength = 6;
    // Single sheets: the report waits at the top of every new page.
    p.setPrinterControl(4, "\f\xFE");
    const auto spooler = writeSpooler(p.folder.path(), 0);
    printerGoesTo(p, "|" + spooler.string() + " one;two $(touch pwned) 'q'");
    p.keys.scan(scan::F5).type("22Y\r   ");
    p.runKeys();
    EXPECT_EQ(report_testing::fileText(p.folder / "arguments"), "one;two\n$(touch\npwned)\n'q'\n");
    EXPECT_FALSE(fs::exists(p.folder / "pwned"));
    EXPECT_EQ(report_testing::readable(report_testing::fileText(p.folder / "received")),
              "<1B>@<1B>P<1B>2|\n"
              "           Vorelind  22 Dec 2026|\n"
              "    Search/Select Listing |\n"
              "|\n"
              "  RID  NAME                     |\n"
              "    1  KELLER, Anna             |\n"
              "<FF>"
              "  RID  NAME                     |\n"
              "    2  KELLER, Bert             |\n"
              "|\n"
              "|\n"
              "|\n"
              "<FF>");
    EXPECT_EQ(p.outputKeys.statusAt(-4), atColumn(27, "Waiting at Top of page 2 ..."));
    EXPECT_EQ(p.outputKeys.statusAt(-3), atColumn(27, "Waiting at Top of page 3 ..."));
    EXPECT_EQ(p.outputKeys.statusAt(-2), EndOfReport);
}

TEST(OutputDevice, GoingBackBeforeTheReportBeginsQueuesNoPrintJob) {
    ReportProgram p;
    p.write(onePerson());
    p.startWith(Small);
    const auto spooler = p.folder / "spool";
    std::ofstream(spooler) << "#!/bin/sh\n"
                              "here=$(dirname \"$0\")\n"
                              "cat > /dev/null\n"
                              "touch \"$here/queued\"\n";
    fs::permissions(spooler, fs::perms::owner_all);
    printerGoesTo(p, "|" + spooler.string());
    p.keys.scan(scan::F5).type("22Y").escape(); // Escape at the title
    p.runKeys();
    EXPECT_FALSE(fs::exists(p.folder / "queued"));
    EXPECT_NE(p.outputKeys.statusAt(-1), atColumn(28, "Error writing to LPT1:..."));
}

TEST(OutputDevice, ASpoolerThatFailsIsAWriteError) {
    ReportProgram p;
    p.write(onePerson());
    p.startWith(Small);
    writeSpooler(p.folder.path(), 3, "printer on fire");
    // Named from the working folder, so that the reason fits the row whole.
    printerGoesTo(p, "|./spool");
    p.keys.scan(scan::F5).type("22Y\r  ");
    p.runKeys();
    // The reason is the spooler's exit status and the last line it said.
    EXPECT_EQ(
        p.outputKeys.statusAt(-3),
        atColumn(8, "Error writing to LPT1:... ./spool exited with status 3: printer on fire"));
    EXPECT_EQ(p.outputKeys.statusAt(-2), EndOfReport);
}

TEST(OutputDevice, AFullDeviceIsRetriedOnAKeyAndAbandonedOnEscape) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    ReportProgram p;
    p.write(onePerson());
    p.startWith(Small);
    p.keys.scan(scan::F5).type("23").scan(scan::CtrlEnd).type("/dev/full\rY\r");
    p.keys.type("r").escape().type(" ");
    p.runKeys();
    const std::string error =
        atColumn(21, "Error writing to /DEV/FULL     ... No space left on device");
    // The last waits: two errors, the end, the menu again.
    EXPECT_EQ(p.outputKeys.statusAt(-5), atColumn(4, "Title: Search/Select Listing"));
    EXPECT_EQ(p.outputKeys.statusAt(-4), error);
    EXPECT_EQ(p.outputKeys.statusAt(-3), error);
    EXPECT_EQ(p.outputKeys.statusAt(-2), EndOfReport);
}

} // namespace
