/*
 * Makes the report that a set of command-line answers describes and delivers it only when it is
 * complete. runReport finds the database, checks that the output may be written, and lets
 * `produce` open the files, choose the individuals, prepare the request and run the report engine
 * into a string. Only then do the bytes go to standard output or a file. ReportRun carries the
 * open database and the selection through these steps. The helpers return an empty text for
 * success or else the reason, which ends the run with a failure.
 */
#include "report_command.hpp"

#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database_files.hpp"
#include "file_kind.hpp"
#include "kinship/build_relative_index.hpp"
#include "kinship/long_date.hpp"
#include "kinship/years_between.hpp"
#include "located_database.hpp"
#include "options/option_file.hpp"
#include "options/option_string.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"
#include "report/output_channel.hpp"
#include "report/paged_text_sink.hpp"
#include "report/report_engine.hpp"
#include "report_arguments.hpp"
#include "saved_set.hpp"
#include "selection/selection_base.hpp"
#include "startup/working_state.hpp"
#include "terminal_report.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

namespace names = session::names;

// The report's bytes kept whole until the run has finished, so that nothing half made is
// written anywhere.
class KeptOutput final : public platform::TextOutput {
  public:
    // Keeps only a reference, so the string must outlive this object.
    explicit KeptOutput(std::string& bytes) : bytes_(bytes) {}
    platform::OutputResult write(std::span<const std::uint8_t> bytes) override {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Reports all bytes as taken; appending to a string has no partial write.
        return {true, {}, bytes.size()};
    }
    platform::OutputResult close() override { return {}; }

  private:
    std::string& bytes_;
};

// The database files of one run together with the individuals chosen from them. The selection is
// filled before prepareRequest runs, and the report engine reads both.
struct ReportRun : DatabaseFiles {
    using DatabaseFiles::DatabaseFiles;
    selection::SelectionState selection;
};

int failed(Streams io, const std::string& message) {
    return commandFailed(reportCommand, io, message);
}

// The whole NAME file, or the set saved in `file`, as base A or B would choose it.
std::string chooseSelection(ReportRun& run, const std::optional<std::string>& file) {
    // The loading calls require these two, but nothing reads them afterwards; the result that
    // lasts is in run.selection.
    selection::RuleSet rules;
    selection::SecondaryOptions secondary;
    if (file) {
        return loadSavedBase(run.db, *file, run.selection, rules, secondary);
    }
    // The whole NAME file reads no set: this cannot fail.
    (void)selection::fillBaseTable(run.db, selection::Base::FullFile, run.selection, rules,
                                   secondary);
    return {};
}

// The option string as the program would hold it at F5: from the file given, else the one the
// block hands over, else QUORVINE.OPT beside the database, else the defaults for the forms.
std::optional<platform::FixedText> optionString(const ReportArguments& args,
                                                const DatabaseLocation& location, int formsWidth,
                                                std::string& error) {
    // A file named by the user must be usable, so a failure here ends the run. An unusable
    // QUORVINE.OPT further down just leads on to the defaults.
    if (args.options) {
        const auto read = options::readOptionFile(*args.options);
        if (read.status == options::OptionFileRead::Status::Read) {
            return read.options;
        }
        error = read.status == options::OptionFileRead::Status::Unreadable
                    ? "cannot read " + platform::shown(*args.options) + ": " + read.reason
                    : platform::shown(*args.options) + " is no option file";
        return std::nullopt;
    }
    const auto& entry = location.block.programSettings[session::ReportOptionsEntry];
    // Only an entry of exactly the option string's length counts as handed over by the block; any
    // other width moves on to the option file.
    if (entry.width() == options::OptionStringLength) {
        return entry;
    }
    const auto file = options::readOptionFile(platform::resolveFileName(
        (location.folder / std::string(options::option_file_layout::FileName)).string()));
    // The defaults depend on the width of the forms, which is why the caller passes it in.
    return file.status == options::OptionFileRead::Status::Read
               ? file.options
               : options::defaultOptionString(formsWidth);
}

// The answers F5 asks for, as the options give them.
std::string prepareRequest(ReportRun& run, const ReportArguments& args,
                           const platform::Clock& clock, report::ReportRequest& request) {
    const auto& block = run.location.block;
    const int formsWidth = block.printerByte(session::printer_byte::FormsWidth);
    request.order = args.order;
    // ID order needs no INDEX file, so the file is opened only for the indexed order, and its
    // absence does not stop a report in ID order.
    if (args.order == report::ListOrder::IndexedList) {
        // The screen asks whether to go on with an incomplete index; the individuals it lacks
        // still follow in ID order.
        const auto openIndex = [](const platform::FixedText& name, database::Database& db) {
            // Fixes the third argument, so that run.open can call this with a name and a database
            // as it does the other open functions.
            return database::openIndexFile(name, db, database::WhenIncomplete::Continue);
        };
        if (auto why = run.open(names::IndexFile, "INDEX file", openIndex); !why.empty()) {
            return why;
        }
    }
    std::string error;
    const auto optionText = optionString(args, run.location, formsWidth, error);
    if (!optionText) {
        return error;
    }
    // Needs the open database as well as the option text, so the NAME file must have been opened
    // by now.
    request.options = report::reportOptionsFor(*optionText, args.order, run.db);
    // The work file is touched only when the options ask for relationships. If the index cannot be
    // built, the report goes on without them instead of failing.
    if (request.options.PREL &&
        !kinship::buildRelativeIndex(block.fileNames[names::RelationshipWorkFile], run.db,
                                     request.relatives)) {
        request.options.PREL = false;
    }
    // F5 asks about odd and even pages only when the options give an outside margin.
    const bool parity = request.options.OMG != 0;
    request.pages = {args.firstPage, parity && args.parity == PageParity::Odd,
                     parity && args.parity == PageParity::Even};
    request.widePage =
        args.wide == WidePolicy::Cut ? report::WidePage::GoOn : report::WidePage::Refuse;
    // This file is opened whatever the options say, and a failure ends the run, unlike the
    // relationship work file above.
    if (auto why = run.open(names::MiscFile, "MISC file", database::openMiscFile); !why.empty()) {
        return why;
    }
    // The ADDRESS file is required only when this option is on, so a database without one can
    // still be reported with it off.
    if (request.options.PRES) {
        if (auto why = run.open(names::AddressFile, "ADDRESS file", database::openAddressFile);
            !why.empty()) {
            return why;
        }
    }
    // The title as the program starts with it, or typed over it whole.
    auto title = startup::WorkingState{}.reportTitle;
    if (args.title) {
        // parseReportArguments has already refused a title longer than this field.
        title = *args.title;
    }
    request.title = title.str();
    // The date comes from the clock passed in, so a caller with a fixed clock gets the same report
    // each time.
    request.today = std::string(kinship::formatLongDate(kinship::today(clock)).view());
    request.printer = {formsWidth, block.printerByte(session::printer_byte::FormsLength), 0};
    return {};
}

// Words the refusal with both widths and names the option that lets the run go on. For a line of
// 150 characters on a page of 132, the message gives 150 as needed and 132 as the page.
std::string tooWide(const report::ReportResult& result) {
    return "the columns need a line of " + std::to_string(result.neededWidth) +
           " characters but the page is " + std::to_string(result.pageWidth) +
           " wide; --wide cut goes on with the wider line";
}

// The report made whole in `bytes`; empty when it was.
std::string produce(ReportRun& run, const ReportArguments& args, const platform::Clock& clock,
                    std::string& bytes) {
    // Comes first, because the selection and the request both work on the individuals of this open
    // database.
    if (auto why = run.open(names::NameFile, "NAME file", database::openNameFile); !why.empty()) {
        return why;
    }
    if (auto why = chooseSelection(run, args.select); !why.empty()) {
        return why;
    }
    // Stops before the request is prepared, so an empty selection is reported as such and no
    // further file is opened.
    if (run.selection.selectedCount == 0) {
        return "no individual is selected";
    }
    report::ReportRequest request;
    if (auto why = prepareRequest(run, args, clock, request); !why.empty()) {
        return why;
    }
    const auto& block = run.location.block;
    report::OutputChannel channel;
    report::prepareChannel(channel, report::ReportDestination::File,
                           args.toStandardOutput() ? "-" : args.output,
                           block.printerByte(session::printer_byte::FormsWidth), block);
    // Set after prepareChannel, so that the report's bytes go into `bytes` and not to the
    // destination named there. That is what lets a failed run leave the user's file untouched.
    channel.output = std::make_unique<KeptOutput>(bytes);
    channel.gathers = true;
    report::BatchReportControl control;
    report::PagedTextSink sink(channel, report::printerControl(block, 4));
    const auto result = report::produceReport(run.db, run.selection, request, clock, control, sink);
    // Tested before the general failure, so that the user learns the widths and the way round
    // instead of the plain message below.
    if (result.outcome == report::ReportOutcome::TooWide) {
        return tooWide(result);
    }
    // Both are asked: the engine must have reached the end, and the control must not have recorded
    // a failure. `bytes` may hold part of a report at this point, and the returned reason tells
    // the caller not to use it.
    if (!result.finished() || control.failed()) {
        return "the report could not be made";
    }
    return {};
}

bool outputAllowed(const ReportArguments& args, Streams io) {
    // Standard output replaces nothing, so the check applies to a named file alone; mayWriteText
    // gets `io` to report a refusal itself.
    return args.toStandardOutput() || mayWriteText(reportCommand, args.output, args.force, io);
}

// A Command's function has no clock parameter, so this one supplies the system clock.
int runReportWords(Arguments words, Streams io) {
    const platform::SystemClock clock;
    return runReport(words, io, clock);
}

} // namespace

int runReport(Arguments words, Streams io, const platform::Clock& clock) {
    const auto parsed = parseReportArguments(words);
    // Receives the whole parse result, so usage and value errors are dealt with here too. The
    // arguments are used only once a location has come back.
    const auto located = locateCommandDatabase(reportCommand, parsed, io);
    if (!located.location) {
        return located.status;
    }
    const auto& args = parsed.arguments;
    // Asked before the report is made, so that a refused output file costs no work and no database
    // file is opened for it.
    if (!outputAllowed(args, io)) {
        return exit_status::Failed;
    }
    ReportRun run(*located.location);
    std::string bytes;
    // Any reason ends the run here, before either form of output is begun.
    if (auto why = produce(run, args, clock, bytes); !why.empty()) {
        return failed(io, why);
    }
    if (args.toStandardOutput()) {
        // The bytes are changed for a terminal only; a pipe or a redirected output gets them
        // exactly as the report engine made them.
        if (io.outIsTerminal) {
            bytes = reportForTerminal(bytes);
        }
        // Written with an explicit length, because a report may hold any byte value and must not
        // be treated as a zero-terminated text.
        io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return exit_status::Ok; // the tool checks the standard output at the end
    }
    // The span is a view of `bytes` as unsigned values, not a copy, so the string must stay
    // unchanged until the call returns.
    const auto saved = platform::saveFileSafely(
        args.output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return saved ? exit_status::Ok
                 : failed(io, "cannot write " + platform::shown(args.output) + ": " + saved.reason);
}

// The limits in this help text are typed by hand: the 66 characters of the title repeat the width
// that the argument parser reads from the working state. A change to that field, or to the option
// table, needs a change here too.
const Command reportCommand{
    "report",
    "report DB [--select FILE] [--options FILE] [--order index|id] [--first-page N] "
    "[--odd|--even] [--title TEXT] [--wide cut|ask-fails] [-o FILE|-] [--force]",
    "writes the report F5 writes to the REPORT file, to standard output or a file",
    "The report is the one F5 writes to the REPORT file with the same answers, byte for\n"
    "byte; nothing is written unless it is whole.\n"
    "\n"
    "  DB                  a session block, or a database folder (its SESSION.BLK, else the\n"
    "                      standard file names)\n"
    "  --select FILE       list the selection saved in this SELECT work file (without it,\n"
    "                      the whole NAME file)\n"
    "  --options FILE      the report options from this option file (without it, those of\n"
    "                      the block, else QUORVINE.OPT beside DB, else the defaults)\n"
    "  --order index|id    the INDEX file's order (the default) or ID order; individuals\n"
    "                      an incomplete INDEX file lacks follow in ID order\n"
    "  --first-page N      print from page N on (the default: from the beginning)\n"
    "  --odd, --even       only the odd or the even pages, when the options give an\n"
    "                      outside margin (F5 asks only then)\n"
    "  --title TEXT        the title, up to 66 characters (Search/Select Listing)\n"
    "  --wide cut          when the columns need a wider page than the options give, go on\n"
    "                      with the wider line, as the answer Y does\n"
    "  --wide ask-fails    fail then instead, as the answer N ends the run (the default)\n"
    "  -o FILE|-           where the report goes (standard output when not given); piped\n"
    "                      or redirected, standard output gets the bytes as they are, and\n"
    "                      on a terminal it shows them as the screen does: each byte as\n"
    "                      its PC character, a form feed as an empty line\n"
    "  --force             replace FILE; a file of the database is never replaced\n",
    runReportWords,
};

} // namespace qdb
