// A report from the demo database in a real terminal: on the screen, then to the REPORT file.
#include "support/temp_dir.hpp"
#include "terminal/imported_family.hpp"
#include "terminal/tmux_session.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace terminal_testing;

std::vector<std::string> firstLines(const std::filesystem::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < count && std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The demo database written into `folder` by the tool.
bool writeDemo(const std::filesystem::path& folder) {
    return std::system(
               ("'" QUORVINE_DB_BINARY "' demo '" + folder.string() + "' >/dev/null").c_str()) == 0;
}

// From the main screen, F3 with base A, the whole file, then back to the main screen.
void chooseTheFullFile(TmuxSession& session) {
    session.press({"F3"});
    ASSERT_TRUE(session.waitForRow(25, "1) Choose BASE")) << session.dump();
    session.type("1");
    ASSERT_TRUE(session.waitForRow(25, "A) Full File")) << session.dump();
    session.type("a");
    ASSERT_TRUE(session.waitForRow(25, "1) Choose BASE")) << session.dump();
    session.press({"Escape"});
    ASSERT_TRUE(session.waitForRow(13, "Information to LIST")) << session.dump();
}

// F5 in ID order to destination 1 (the screen) or 3 (a file).
void startReportTo(TmuxSession& session, const std::string& destination) {
    session.press({"F5"});
    ASSERT_TRUE(session.waitForRow(25, "1)INDEXed List  2)ID # Sequence")) << session.dump();
    session.type("2");
    ASSERT_TRUE(session.waitForRow(25, "(1)SCREEN  (2)PRINTER  (3)FILE")) << session.dump();
    session.type(destination);
}

// The answers after the destination: from the beginning, the wider line, the title as it is.
void answerTheQuestions(TmuxSession& session) {
    ASSERT_TRUE(session.waitForRow(25, "Start at Beginning of Report? (Y/N)")) << session.dump();
    session.press({"Enter"});
    // The default options are wider than the 80-column forms.
    ASSERT_TRUE(session.waitForRow(25, "is required...Continue (Y/N)")) << session.dump();
    session.type("y");
    ASSERT_TRUE(session.waitForRow(25, "Title: Search/Select Listing")) << session.dump();
    session.press({"Enter"});
}

void answerUpToTheEnd(TmuxSession& session) {
    answerTheQuestions(session);
    ASSERT_TRUE(session.waitForRow(25, "END of REPORT...")) << session.dump();
}

TEST(ReportInTerminal, TheDemoIsListedOnTheScreenAndThenToAFile) {
    testing_support::TempDir folder;
    const auto demo = folder.path() / "demo";
    ASSERT_TRUE(writeDemo(demo));
    TmuxSession session(
        {"sh", "-c", "\"$0\" SESSION.BLK; echo \"status $?\"; exec sleep 600", QUORVINE_BINARY},
        TmuxOptions{80, 25, "tmux-256color", demo});
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(3, "* * *  Search/Select LIST Program  * * *"))
        << session.dump();

    chooseTheFullFile(session);

    startReportTo(session, "1");
    answerUpToTheEnd(session);
    // The end of the listing stands on the screen: the last individuals with their spouses.
    bool spouseLine = false;
    for (const auto& row : session.screen()) {
        spouseLine = spouseLine || row.find("  SP ") != std::string::npos;
    }
    EXPECT_TRUE(spouseLine) << session.dump();
    EXPECT_EQ(session.row(1).find("╔"), std::string::npos) << session.dump();
    session.press({"Space"});
    ASSERT_TRUE(session.waitForRow(3, "* * *  Search/Select LIST Program  * * *"))
        << session.dump();

    startReportTo(session, "3");
    ASSERT_TRUE(session.waitForRow(25, "Enter REPORT File Name: REPORT.TXT")) << session.dump();
    session.press({"Enter"});
    answerUpToTheEnd(session);
    session.press({"Space"});
    // After a report to a file the main screen was never left.
    ASSERT_TRUE(session.waitForRow(18, "F5  PRINT Report")) << session.dump();
    session.press({"F9"});
    ASSERT_TRUE(session.waitFor("status 0")) << session.dump();

    const auto lines = firstLines(demo / "REPORT.TXT", 7);
    ASSERT_EQ(lines.size(), 7u);
    const std::string margin(8, ' ');
    EXPECT_EQ(lines[0], margin + "\r");
    EXPECT_EQ(lines[1], margin + "\r");
    EXPECT_EQ(lines[2].substr(0, 64),
              margin + std::string(47, ' ') + "Vorelind" + std::string(1, ' '));
    EXPECT_EQ(lines[3], margin + std::string(40, ' ') + "Search/Select Listing \r");
    EXPECT_EQ(lines[4], margin + "\r");
    EXPECT_EQ(lines[5].substr(0, 26), margin + "  RID   SPID  NAME");
    EXPECT_EQ(lines[6], margin + "\r");
}

TEST(ReportInTerminal, AKeyPressedWhileALongListingRunsPausesItAndEscapeEndsIt) {
    // Thousands of lines to the screen: the key comes while the listing is still scrolling.
    testing_support::TempDir folder;
    const auto target = folder / "royal";
    ASSERT_TRUE(importRoyal92(target));
    TmuxSession session(
        {"sh", "-c", "\"$0\" SESSION.BLK; echo \"status $?\"; exec sleep 600", QUORVINE_BINARY},
        TmuxOptions{80, 25, "tmux-256color", target});
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(10, "( 3010 of  3010)")) << session.dump();
    startReportTo(session, "1");
    answerTheQuestions(session);
    session.type("x");
    ASSERT_TRUE(session.waitForRow(25, "Waiting at page")) << session.dump();
    session.press({"Escape"});
    ASSERT_TRUE(session.waitForRow(25, "END of REPORT...")) << session.dump();
    session.press({"Space"});
    ASSERT_TRUE(session.waitForRow(3, "* * *  Search/Select LIST Program  * * *"))
        << session.dump();
    session.press({"F9"});
    ASSERT_TRUE(session.waitFor("status 0")) << session.dump();
}

} // namespace

namespace {

// The folder's entries but those it started with, so a test sees a temporary file left behind.
std::vector<std::string> newEntries(const std::filesystem::path& folder,
                                    const std::vector<std::string>& before) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            names.push_back(name);
        }
    }
    return names;
}

// Past the file size limit the write fails and is shown as a write error, not the end of the
// program; a signal from outside at that question gives the terminal back and leaves no file.
TEST(ReportInTerminal, AReportPastTheFileSizeLimitIsAWriteErrorAndASignalThereLeavesNoFile) {
    testing_support::TempDir folder;
    const auto demo = folder.path() / "demo";
    ASSERT_TRUE(writeDemo(demo));
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(demo)) {
        before.push_back(entry.path().filename().string());
    }
    TmuxSession session(checkingTerminalModes(
                            {"sh", "-c", "ulimit -f 4; exec \"$0\" SESSION.BLK", QUORVINE_BINARY}),
                        TmuxOptions{80, 25, "tmux-256color", demo});
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(3, "* * *  Search/Select LIST Program  * * *"))
        << session.dump();
    chooseTheFullFile(session);
    startReportTo(session, "3");
    ASSERT_TRUE(session.waitForRow(25, "Enter REPORT File Name: REPORT.TXT")) << session.dump();
    session.press({"Enter"});
    answerTheQuestions(session);
    ASSERT_TRUE(session.waitForRow(25, "Error writing to")) << session.dump();

    std::ifstream children("/proc/" + std::to_string(session.programProcess()) + "/task/" +
                           std::to_string(session.programProcess()) + "/children");
    pid_t program = 0;
    children >> program;
    ASSERT_GT(program, 0);
    ASSERT_EQ(::kill(program, SIGUSR1), 0);
    ASSERT_TRUE(session.waitFor("restored 138")) << session.dump();
    EXPECT_EQ(session.query("#{cursor_flag}#{alternate_on}#{keypad_cursor_flag}#{keypad_flag}"),
              "1000");
    EXPECT_EQ(newEntries(demo, before), std::vector<std::string>{}) << session.dump();
}

} // namespace
