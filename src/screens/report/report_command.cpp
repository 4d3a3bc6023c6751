#include "screens/report/report_command.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "forms/field_editor.hpp"
#include "forms/status_line.hpp"
#include "report/output_channel.hpp"
#include "report/paged_text_sink.hpp"
#include "report/report_engine.hpp"
#include "screens/files/show_open_result.hpp"
#include "screens/report/keyboard_report_control.hpp"
#include "screens/report/page_range_question.hpp"
#include "screens/report/report_destination.hpp"
#include "screens/report/report_status.hpp"
#include "screens/report/wide_page_question.hpp"

#include <optional>
#include <string>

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
bool editTitle(ReportContext& context) {
    auto& console = context.console;
    auto& title = context.reportTitle;
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 4, "Title: ");
    forms::useElement(console, session::element::TextField);
    console.screen.write(forms::StatusRow, TitleColumn, title.view());
    const auto end = forms::editField(console, forms::StatusRow, TitleColumn, TitleLastColumn);
    title = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    return end != platform::EscapeChar;
}

// The questions and the opens before the report, in the order the user meets them; the
// answers go into `request` and the opened output into `channel`. False when the run goes back
// to the menu.
bool prepare(ReportContext& context, ReportRequest& request, OutputChannel& channel) {
    auto& console = context.console;
    auto& db = context.db;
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
    request.order = *order;
    if (request.order == ListOrder::IndexedList &&
        !database::openIndexFileAsking(console, names[session::names::IndexFile], db)) {
        return false;
    }
    request.options = reportOptionsFor(context.block.programSettings[session::ReportOptionsEntry],
                                       request.order, db);
    if (request.options.PREL &&
        !database::buildRelativeIndexShowing(console, names[session::names::RelationshipWorkFile],
                                             db, request.relatives)) {
        request.options.PREL = false;
    }
    if (!askAndOpenChannel(context, channel)) {
        return false;
    }
    askPageRange(console, request.options, context.pageRange);
    request.pages = context.pageRange;
    // The question is asked on a trial layout; the engine lays the columns out again with the
    // answer.
    auto trialOptions = request.options;
    ColumnLayout trial;
    const auto widePage = setUpColumnsAsking(console, trialOptions, request.order, db.index, trial);
    if (!widePage) {
        return false;
    }
    request.widePage = *widePage;
    if (!database::showOpenResult(console,
                                  database::openMiscFile(names[session::names::MiscFile], db))) {
        return false;
    }
    if (request.options.PRES &&
        !database::showOpenResult(
            console, database::openAddressFile(names[session::names::AddressFile], db))) {
        return false;
    }
    if (!editTitle(context)) {
        return false;
    }
    request.title = context.reportTitle.str();
    request.today = context.todayText.str();
    request.printer = context.printer;
    return true;
}

// "END of REPORT..." until a key is pressed.
void showReportEnd(ReportContext& context, const OutputChannel& channel) {
    auto& console = context.console;
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 32, "END of REPORT...");
    console.keys.wait();
    console.screen.write(forms::StatusRow, 32, std::string(18, ' '));
    if (channel.toScreen()) {
        console.screen.clear();
    }
}

} // namespace

void runReport(ReportContext& context) {
    auto& console = context.console;
    ReportRequest request;
    OutputChannel channel;
    const bool ready = prepare(context, request, channel);
    if (ready) {
        if (channel.toScreen()) {
            console.screen.clear();
        }
        showPrinting(console);
        KeyboardReportControl control(console);
        PagedTextSink sink(channel, printerControl(context.block, 4));
        // Finished or abandoned, the report ends the same way at the screen; a line too wide
        // was asked about above, and someone is selected.
        (void)produceReport(context.db, context.selection, request, context.clock, control, sink);
        showReportEnd(context, channel);
    }
    // A run that went back to the menu early leaves an old report file as it was and queues
    // no print job.
    if (!ready && channel.output) {
        channel.output->abandon();
    }
    channel.output.reset();
    context.db.files.closeAll();
    if (ready && channel.toScreen() && context.repaintMainScreen) {
        console.screen.clear();
        context.repaintMainScreen();
    }
}

} // namespace report
