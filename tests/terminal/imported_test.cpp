// A database imported from a GEDCOM file by the real quorvine-db, opened by the real quorvine.
#include "support/temp_dir.hpp"
#include "terminal/imported_family.hpp"
#include "terminal/tmux_session.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace terminal_testing;

TEST(ImportedInTerminal, QuorvineOpensAnImportedFamilyWithItsCounts) {
    testing_support::TempDir folder;
    const auto target = folder / "royal";
    ASSERT_TRUE(importRoyal92(target));
    auto session = std::make_unique<TmuxSession>(
        std::vector<std::string>{"sh", "-c",
                                 "PATH=/usr/bin:/bin \"$0\" SESSION.BLK; echo \"status $?\"; "
                                 "exec sleep 600",
                                 QUORVINE_BINARY},
        TmuxOptions{80, 25, "tmux-256color", target});
    ASSERT_TRUE(session->started()) << session->failure();
    ASSERT_TRUE(session->waitForRow(10, "A.FullFile B.Select File ( 3010 of  3010)"))
        << session->dump();
    // F3 1 C: the base is the relationship work file, Victoria and her 1563 relatives.
    session->press({"F3"});
    session->type("1");
    session->type("C");
    ASSERT_TRUE(session->waitForRow(10, "( 1564 of  3010)")) << session->dump();
    session->press({"Escape"});
    session->press({"F9"});
    ASSERT_TRUE(session->waitFor("status 0")) << session->dump();
}

} // namespace
