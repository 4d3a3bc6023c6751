#include "batch_fixture.hpp"
#include "report/report_fixture.hpp"
#include "rule_screen_keys.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
using namespace tool_tests;

// One selection made twice: by keys on the screens, saved with F6, and by `select --save`.
struct SameSelection {
    const char* what;
    // The keys from the main menu up to the F6 save, which the test adds.
    void (*keys)(testing_support::ScriptedKeys&);
    // The arguments after DB; --save FILE follows.
    std::vector<std::string> args;
    // A set saved first by `select` with these arguments into SET.WRK, which the keys find as
    // the block's SELECT work file.
    std::vector<std::string> savedFirst;
};

const SameSelection Selections[] = {
    {"two rules and secondary options A and C",
     [](testing_support::ScriptedKeys& keys) {
         keys.scan(scan::F3);
         editRules(keys, {{{Surname, "~SMITH"}}, {{LowBirth, "00-00-1900"}, {Sex, "F"}}});
         // Apply, Y to the secondary options, A and C, Enter; a key for the counts, Escape.
         keys.type("3y").type("ac").enter().type(" ").escape();
     },
     {"--rule", "surname=~SMITH", "--rule", "born=1900.. sex=F", "--also", "ac"},
     {}},
    {"base C and a status rule",
     [](testing_support::ScriptedKeys& keys) {
         keys.scan(scan::F3).type("1c");
         editRules(keys, {{{Married, "C"}, {Children, "Y"}}});
         keys.type("3n").type(" ").escape();
     },
     {"--base", "C", "--rule", "married=C children=Y"},
     {}},
    {"a saved set excluded from a rule's selection",
     [](testing_support::ScriptedKeys& keys) {
         keys.scan(scan::F3);
         editRules(keys, {{{Given, "^^~JOHN"}}});
         keys.type("3n").type(" ").escape();
         // F6 Exclude takes the block's SELECT work file, saved there first.
         keys.scan(scan::F6).type("5").type(" ");
     },
     {"--rule", "given=^^~JOHN", "--exclude", "SET.WRK"},
     {"--rule", "sex=M", "--also", "b"}},
};

TEST(SelectTool, SavesTheBytesF6SavesForTheSameSelection) {
    for (const auto tree : {Tree::Demo, Tree::Kennedy}) {
        for (const auto& same : Selections) {
            SCOPED_TRACE(std::string(nameOf(tree)) + ": " + same.what);
            // Its keys are given only where the program waits, never to the pass's look at
            // the keyboard, which would stop it.
            report_testing::ReportProgram f;
            writeTree(tree, f.folder.path());
            const auto folder = f.folder.path().string();
            if (!same.savedFirst.empty()) {
                auto first = std::vector<std::string>{"select", folder};
                first.insert(first.end(), same.savedFirst.begin(), same.savedFirst.end());
                first.insert(first.end(), {"--save", (f.folder / "SELECT.WRK").string()});
                ASSERT_EQ(runTool(first).status, 0);
                std::filesystem::copy_file(f.folder / "SELECT.WRK", f.folder / "SET.WRK");
            }
            same.keys(f.keys);
            f.keys.scan(scan::F6).type("1");
            EXPECT_FALSE(f.run());
            EXPECT_EQ(f.keys.left(), 0u);

            auto args = std::vector<std::string>{"select", folder};
            for (const auto& word : same.args) {
                args.push_back(word == "SET.WRK" ? (f.folder / "SET.WRK").string() : word);
            }
            args.insert(args.end(), {"--save", (f.folder / "BATCH.WRK").string()});
            const auto run = runTool(args);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(run.outHas("Selection table has")) << run.out;
            const auto screen = fileText(f.folder / "SELECT.WRK");
            EXPECT_GT(screen.size(), 101u);
            EXPECT_EQ(fileText(f.folder / "BATCH.WRK"), screen);
        }
    }
}

} // namespace
