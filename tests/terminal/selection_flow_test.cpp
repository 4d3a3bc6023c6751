// Choosing individuals in a real terminal on the demo family: rules applied with F3, the
// selection saved with F6 and started from again as base B after leaving the program.
#include "terminal/tmux_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace terminal_testing;

class SelectionInTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system(
                      ("'" QUORVINE_DB_BINARY "' demo '" + folder.path().string() + "' >/dev/null")
                          .c_str()),
                  0);
    }

    std::unique_ptr<TmuxSession> start() const {
        return std::make_unique<TmuxSession>(
            std::vector<std::string>{"sh", "-c",
                                     "PATH=/usr/bin:/bin \"$0\" SESSION.BLK; echo \"status $?\"; "
                                     "exec sleep 600",
                                     QUORVINE_BINARY},
            TmuxOptions{80, 25, "tmux-256color", folder.path()});
    }

    // The selected count of the main screen, as it stands in row 10: "(  nnn of ...".
    static std::string selectedCount(const TmuxSession& session) {
        const auto row = session.row(10);
        const auto open = row.find('(');
        return open == std::string::npos ? "" : row.substr(open + 1, 5);
    }

    std::string dumpOf(const std::string& file) const {
        const std::string command =
            "'" QUORVINE_DB_BINARY "' dump '" + (folder / file).string() + "'";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                out.append(buffer, n);
            }
            ::pclose(pipe);
        }
        return out;
    }

    testing_support::TempDir folder;
};

TEST_F(SelectionInTerminal, RulesAppliedSavedAndLoadedAgainAsBaseB) {
    auto session = start();
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(10, "  323 of   323")) << session->dump();

    // F3: base A, a surname rule, applied without secondary selections.
    session->press({"F3"});
    ASSERT_TRUE(session->waitFor("1) Choose BASE")) << session->dump();
    session->type("1");
    ASSERT_TRUE(session->waitFor("A) Full File")) << session->dump();
    session->type("A");
    ASSERT_TRUE(session->waitFor("1) Choose BASE")) << session->dump();
    session->type("2");
    session->press({"Enter"});
    session->type("Smith");
    session->press({"F1"});
    ASSERT_TRUE(session->waitFor("1) Choose BASE")) << session->dump();
    session->type("3");
    ASSERT_TRUE(session->waitFor("Mark Secondary Selections? (Y/N)")) << session->dump();
    session->type("N");
    ASSERT_TRUE(session->waitFor("secondary entries...")) << session->dump();
    session->press({"Enter"});
    ASSERT_TRUE(session->waitFor("1) Choose BASE")) << session->dump();
    session->press({"Escape"});
    ASSERT_TRUE(session->waitFor("Information to LIST")) << session->dump();
    const std::string selected = selectedCount(*session);
    const int count = std::atoi(selected.c_str());
    EXPECT_GT(count, 0) << session->dump();
    EXPECT_LT(count, 323) << session->dump();

    // The selection is not saved yet: F9 asks, and N stays.
    session->press({"F9"});
    ASSERT_TRUE(session->waitFor("Selection Results have not been Saved...continue? (Y/N)"))
        << session->dump();
    session->type("N");
    // F6 1 saves it; F9 then leaves without asking.
    session->press({"F6"});
    ASSERT_TRUE(session->waitFor("1)Save")) << session->dump();
    session->type("1");
    session->press({"F9"}); // taken after the save: no question now
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();

    // Started again, base B brings back the same selection.
    auto again = start();
    ASSERT_TRUE(again->started()) << again->failure();
    ASSERT_TRUE(again->waitForRow(10, "  323 of   323")) << again->dump();
    again->press({"F3"});
    ASSERT_TRUE(again->waitFor("1) Choose BASE")) << again->dump();
    again->type("1");
    ASSERT_TRUE(again->waitFor("A) Full File")) << again->dump();
    again->type("B");
    ASSERT_TRUE(again->waitFor("secondary entries...")) << again->dump();
    EXPECT_EQ(selectedCount(*again), selected) << again->dump();
    again->press({"Enter"});
    EXPECT_TRUE(again->waitForRow(15, "Surname:Smith")) << again->dump();

    EXPECT_NE(dumpOf("SELECT.WRK").find("surname=\"Smith\""), std::string::npos)
        << dumpOf("SELECT.WRK");
}

} // namespace
