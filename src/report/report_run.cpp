#include "report/report_run.hpp"

#include "database/address_file.hpp"
#include "database/chain_guard.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "database/show_open_result.hpp"
#include "forms/field_editor.hpp"
#include "forms/status_line.hpp"
#include "kinship/build_relative_index.hpp"
#include "report/comment_block.hpp"
#include "report/run_state.hpp"
#include "report/set_up_columns.hpp"
#include "report/status_messages.hpp"

#include <algorithm>
#include <optional>

namespace report {
namespace {

constexpr int TitleColumn = 11;
constexpr int TitleLastColumn = 76;

std::optional<ListOrder> askListOrder(forms::Console& console) {
    for (;;) {
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 21, "Enter:  1)INDEXed List  2)ID # Sequence");
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return std::nullopt;
        }
        if (key.isChar('1')) {
            return ListOrder::IndexedList;
        }
        if (key.isChar('2')) {
            return ListOrder::IdSequence;
        }
        forms::errorTone(console);
    }
}

// The title edited on the status line; its text is kept whatever key ends the edit. False
// after Escape.
bool editTitle(ReportRun& run) {
    auto& console = run.console;
    auto& title = run.context.reportTitle;
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 4, "Title: ");
    forms::useElement(console, session::element::TextField);
    console.screen.write(forms::StatusRow, TitleColumn, title.view());
    const auto end = forms::editField(console, forms::StatusRow, TitleColumn, TitleLastColumn);
    title = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    return end != platform::EscapeChar;
}

// Everything before the walk. False when the run goes back to the menu.
bool prepare(ReportRun& run) {
    auto& context = run.context;
    auto& console = run.console;
    auto& db = run.db;
    const auto& names = context.block.fileNames;
    if (context.selection.selectedCount == 0) {
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 27, "No Individuals Selected...");
        forms::waitAnyKey(console);
        return false;
    }
    if (!database::openNameFileShowing(console, db)) {
        return false;
    }
    const auto order = askListOrder(console);
    if (!order) {
        return false;
    }
    run.order = *order;
    if (run.order == ListOrder::IndexedList &&
        !database::openIndexFileAsking(console, names[session::names::IndexFile], db)) {
        return false;
    }
    run.options = options::decodeReportOptions(
        context.block.programSettings[session::ReportOptionsEntry],
        run.order == ListOrder::IndexedList ? std::optional<bool>(db.index.husbandSurnameFlag)
                                            : std::nullopt);
    run.page.pageNumber = run.options.FPG;
    if (run.options.PREL &&
        !kinship::buildRelativeIndexShowing(console, names[session::names::RelationshipWorkFile],
                                            db, run.relatives)) {
        run.options.PREL = false;
    }
    if (!openOutputChannel(run)) {
        return false;
    }
    askPageRange(run);
    if (!setUpColumns(console, run.options, run.order, db.index, run.layout)) {
        return false;
    }
    run.linePlan = planLine(run.layout);
    if (!database::showOpenResult(console,
                                  database::openMiscFile(names[session::names::MiscFile], db))) {
        return false;
    }
    if (run.options.PRES &&
        !database::showOpenResult(
            console, database::openAddressFile(names[session::names::AddressFile], db))) {
        return false;
    }
    return editTitle(run);
}

// Copies individual `id`'s NAME record as the line's facts; an ID outside the file reads as an
// empty record.
void loadFacts(ReportRun& run, std::int16_t id) {
    const auto bytes = database::nameRecordOf(run.db, id).bytes();
    auto& record = run.factsRecord;
    const auto n = std::min(bytes.size(), record.size());
    std::copy_n(bytes.begin(), n, record.begin());
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(n), record.end(), 0);
}

// The lines of one listed individual: the own line and, as asked, one per marriage.
void listIndividual(ReportRun& run, std::int16_t id) {
    auto& db = run.db;
    const auto& o = run.options;
    run.mainId = id;
    run.lineId = id;
    run.onSpouseLine = false;
    loadFacts(run, id);
    run.marriage.mainDeathDate = run.facts().deathDate();
    fillMarriageInfo(db, run.marriage, run.facts().marriageRec(), run.mainId, o);
    // A damaged chain of marriages may loop; no sound one is longer than the MISC file.
    database::StepBudget marriages(db.files.misc);
    for (;;) {
        startLine(run);
        const auto facts = run.facts();
        run.shownSurname = facts.surname();
        run.husbandSurnameUsed = false;
        if (!run.onSpouseLine) {
            if (facts.isFemale() && !facts.keepsOwnSurname() && o.husbandSurnameFlag &&
                run.marriage.spouseId > 0) {
                run.shownSurname = database::nameRecordOf(db, run.marriage.spouseId).surname();
                run.husbandSurnameUsed = true;
            }
            if (o.BBT && !run.page.atPageTop) {
                run.line.clear();
                emitLine(run);
            }
        }
        buildLine(run);
        emitLine(run);
        if (o.PCOM) {
            printCommentBlock(run);
        }
        if (run.layout.addressOnOwnLine && o.PRES && !run.onSpouseLine) {
            printAddressLine(run);
        }
        if (run.abandoned() || !o.PSPN) {
            return;
        }
        if (run.onSpouseLine) {
            if (!marriages.take()) {
                return;
            }
            fillMarriageInfo(db, run.marriage, run.marriage.nextMarriageRecNo, run.mainId, o);
        }
        if (run.marriage.spouseId <= 0) {
            return;
        }
        run.onSpouseLine = true;
        run.lineId = run.marriage.spouseId;
        loadFacts(run, run.lineId);
    }
}

void walk(ReportRun& run) {
    const auto& selection = run.context.selection;
    const auto& marks = selection.table;
    const auto entries = run.db.index.entryCount;
    // The abort key starts clear with the run, not with the walk: an Escape at a write error in
    // the first page's header already ends the report.
    for (int position = 1; position <= selection.individualCount; ++position) {
        const std::int16_t id = run.order == ListOrder::IndexedList && position <= entries
                                    ? database::indexEntry(run.db, position)
                                    : static_cast<std::int16_t>(position);
        // An index entry outside the table has no mark: it is not listed.
        if (id < 1 || static_cast<std::size_t>(id) >= marks.size() ||
            marks[static_cast<std::size_t>(id)] == 0) {
            continue;
        }
        listIndividual(run, id);
        if (run.abandoned()) {
            return;
        }
    }
}

} // namespace

void runReport(ReportContext& context) {
    ReportRun run(context);
    const bool ready = prepare(run);
    if (ready) {
        if (run.channel.toScreen()) {
            context.console.screen.clear();
        }
        showPrinting(context.console);
        startFirstPage(run);
        walk(run);
        endReport(run);
    }
    // A run that went back to the menu early leaves an old report file as it was and queues
    // no print job.
    if (!ready && run.channel.output) {
        run.channel.output->abandon();
    }
    run.channel.output.reset();
    run.db.files.closeAll();
    if (ready && run.channel.toScreen() && context.repaintMainScreen) {
        context.console.screen.clear();
        context.repaintMainScreen();
    }
}

} // namespace report
