// What quorvine-db prints onto a real terminal.
#include "support/temp_dir.hpp"
#include "terminal/tmux_session.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace terminal_testing;

// The demo's Zoë is stored in code page 437 (ë is byte 0x89); the report's bytes go to the
// terminal as the characters the screen shows for them, as no raw byte 0x89 could.
TEST(ToolOnTerminal, TheReportOnATerminalShowsItsLettersAsTheScreenDoes) {
    testing_support::TempDir folder;
    const auto db = (folder / "demo").string();
    auto session = std::make_unique<TmuxSession>(
        std::vector<std::string>{
            "sh", "-c",
            "\"$0\" demo \"$1\" && \"$0\" select \"$1\" --rule 'given=Zo' --save \"$1/ZOE.WRK\" "
            ">/dev/null && \"$0\" report \"$1\" --select \"$1/ZOE.WRK\" --order id --wide cut; "
            "echo \"status $?\"; exec sleep 600",
            QUORVINE_DB_BINARY, db},
        TmuxOptions{132, 80});
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
    EXPECT_TRUE(session->waitFor("SMITH, Zo\u00eb ")) << session->dump();
    EXPECT_TRUE(session->waitFor("PETERS, Zo\u00eb ")) << session->dump();
}

} // namespace
