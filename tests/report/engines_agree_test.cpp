// The engines against the screens that call them, on the demo and on an imported tree: F5 and
// the report engine write the same REPORT bytes; F3 with F6 and the rule pass with the save
// give the same SELECT bytes.
#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "dbkit/demo_database.hpp"
#include "kinship/build_relative_index.hpp"
#include "report/output_channel.hpp"
#include "report/paged_text_sink.hpp"
#include "report/report_engine.hpp"
#include "report/report_fixture.hpp"
#include "selection/rule_pass.hpp"
#include "selection/rule_with.hpp"
#include "selection/selection_base.hpp"
#include "selection/selection_sets.hpp"
#include "tools/tool_fixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using report_testing::ReportProgram;
using selection::SelectionRule;

// The tree also decides what the report test asks for: Demo is run with PREL=Y and a relative
// index, Royal92 with PREL=N and none.
enum class Tree { Demo, Royal92 };

const char* nameOf(Tree tree) {
    return tree == Tree::Demo ? "the demo" : "royal92";
}

// The tree's files in the program's folder: the demo as the tool writes it, or royal92 as
// `quorvine-db import` writes it.
void writeTree(ReportProgram& p, Tree tree) {
    if (tree == Tree::Demo) {
        std::string error;
        // A fatal assertion needs a void function and leaves just this helper, not the test that
        // called it.
        ASSERT_TRUE(dbkit::writeDemoDatabase(p.folder.path(), error)) << error;
        return;
    }
    // The import gets a folder of its own and its files are then copied up beside the program's.
    // copy_file without options throws when the target exists, so this has to run before anything
    // else writes files of the same names there.
    const auto imported = p.folder / "imported";
    const auto run = tool_tests::runTool(
        {"import", (std::filesystem::path(QUORVINE_TEST_DATA) / "gedcom" / "royal92.ged").string(),
         imported.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& entry : std::filesystem::directory_iterator(imported)) {
        std::filesystem::copy_file(entry.path(), p.folder / entry.path().filename());
    }
}

// Opens the program's database files a second time, through handles of its own, so that the engine
// reads what is on disk and not what the program holds in memory. A constructor cannot use fatal
// assertions, so the outcome is kept in `opened` for the test to assert before it touches `db`.
// The && chain stops at the first file that fails to open.
struct OpenedTree {
    explicit OpenedTree(const session::SessionBlock& block) {
        const auto& names = block.fileNames;
        opened = database::openNameFile(names[session::names::NameFile], db) &&
                 database::openMiscFile(names[session::names::MiscFile], db) &&
                 database::openAddressFile(names[session::names::AddressFile], db);
    }
    // Declared before `db`, which is built from it: members are made in this order and destroyed
    // in reverse, so the handles outlive the database.
    platform::FileHandles files;
    database::Database db{files};
    bool opened = false;
};

TEST(EnginesAgreeWithTheScreens, TheReportEngineWritesWhatF5Writes) {
    for (const auto tree : {Tree::Demo, Tree::Royal92}) {
        SCOPED_TRACE(nameOf(tree));
        const bool relatives = tree == Tree::Demo; // royal92 comes with no work file
        ReportProgram p;
        writeTree(p, tree);
        p.startWith(std::string("PRID=Y PPID=Y PSEX=Y PAGE=Y PBDT=Y PMDT=Y PDDT=Y PPLN=Y PNCH=Y "
                                "POCC=Y PCOM=A PSPN=A PRES=Y PPG=Y PW=255 PREL=") +
                    (relatives ? "Y" : "N"));
        p.toFile();
        p.keys.type("Y");
        p.finish();
        p.runKeys();
        const auto screenBytes = report_testing::fileText(p.folder / "REPORT.TXT");
        // Without this, two reports that both came out empty would count as agreeing.
        ASSERT_FALSE(screenBytes.empty());

        const auto& block = p.block();
        OpenedTree opened(block);
        ASSERT_TRUE(opened.opened);
        auto& db = opened.db;
        selection::SelectionState everyone;
        // The count comes from the opened database, so the files must be open before the selection
        // is sized.
        everyone.recreate(db.individualCount);
        everyone.selectAll();
        report::ReportRequest request;
        // Taken from the program's own option string, so the settings are stated once, in
        // startWith, and the two sides cannot drift apart.
        request.options =
            report::reportOptionsFor(p.optionString(), report::ListOrder::IdSequence, db);
        // Follows the same flag as PREL above: the index is needed just where the relationship
        // column is asked for.
        if (relatives) {
            ASSERT_TRUE(kinship::buildRelativeIndex(
                block.fileNames[session::names::RelationshipWorkFile], db, request.relatives));
        }
        const auto& work = p.program->work;
        // Title, date and form sizes come from the program too. The files are compared byte for
        // byte, so a different date or page length alone would fail the test.
        request.title = work.reportTitle.str();
        request.today = work.todayText.str();
        request.printer = {work.formsWidth, work.formsLength, work.formsOffset};
        report::OutputChannel channel;
        // A second name in the same folder keeps the engine's output apart from the REPORT.TXT
        // that F5 wrote.
        report::prepareChannel(channel, report::ReportDestination::File, "ENGINE.TXT", 80, block);
        ASSERT_TRUE(report::openChannel(channel, p.program->devices, block, nullptr));
        report::BatchReportControl control;
        report::PagedTextSink sink(channel, report::printerControl(block, 4));
        ASSERT_TRUE(
            report::produceReport(db, everyone, request, p.clock, control, sink).finished());
        // The channel is still in scope here, so the comparison also requires the bytes to be in
        // the file once produceReport has returned.
        EXPECT_EQ(report_testing::fileText(p.folder / "ENGINE.TXT"), screenBytes);
    }
}

TEST(EnginesAgreeWithTheScreens, TheRulePassAndTheSaveGiveWhatF3AndF6Give) {
    using selection_testing::ruleWith;
    for (const auto tree : {Tree::Demo, Tree::Royal92}) {
        SCOPED_TRACE(nameOf(tree));
        ReportProgram p;
        writeTree(p, tree);
        p.start();
        selection::RuleSet rules;
        // Rules are numbered from 1, so two rules fill slots 1 and 2 and ruleCount is 2. They are
        // handed to the program directly instead of being typed in; the keys below just apply
        // them.
        rules[1] = ruleWith([](SelectionRule& r) {
            r.lowbirth = {1800, 0}, r.hibirth = {1850, 9999};
        });
        rules[2] = ruleWith([](SelectionRule& r) { r.sex = "F"; });
        rules.ruleCount = 2;
        p.program->rules = rules;
        // F3: base A chosen, the rules applied with the secondary options A and C; F6: save.
        p.keys.scan(platform::scan::F3).type("1A3").type("Y").type("ac").enter().type(" ");
        p.keys.escape().scan(platform::scan::F6).type("1");
        p.runKeys();
        const auto screenBytes = report_testing::fileText(p.folder / "SELECT.WRK");
        ASSERT_FALSE(screenBytes.empty());

        OpenedTree opened(p.block());
        ASSERT_TRUE(opened.opened);
        selection::SelectionState state;
        // The base is filled with no secondary options; Child and Spouse come in with the rule
        // pass below.
        selection::SecondaryOptions none;
        ASSERT_TRUE(
            selection::fillBaseTable(opened.db, selection::Base::FullFile, state, rules, none)
                .done());
        selection::SecondaryOptions options;
        // Together these two bits match the "ac" typed on the screen. They go to the save as well
        // as to the pass, so a different choice here could change the saved bytes.
        options.bits = selection::secondary::Child | selection::secondary::Spouse;
        selection::BatchPassControl control;
        auto pass = selection::applyRulePass(opened.db, rules, state, options, control);
        ASSERT_EQ(pass.outcome, selection::PassOutcome::Done);
        // Guards against agreement on a selection with nobody in it.
        EXPECT_GT(pass.selection.selectedCount, 0);
        platform::RealSaveSystem saves;
        // The pass hands its result back in `pass.selection`, and that is what gets saved, not the
        // `state` it started from.
        ASSERT_TRUE(selection::saveSelectionSet("ENGINE.WRK", opened.db, pass.selection, rules,
                                                options, saves));
        EXPECT_EQ(report_testing::fileText(p.folder / "ENGINE.WRK"), screenBytes);
    }
}

} // namespace
