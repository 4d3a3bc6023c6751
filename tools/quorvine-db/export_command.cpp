/*
 * Runs the export command from its words to the written text. The database is located and its
 * files opened, a table of marks says who is selected, and the people are read into one ExportSet,
 * to which the living policy is applied before any text is made. writeFormatted then sends that
 * set to the GEDCOM, HTML or CSV writer. The writers see an ExportOutput, so the same path serves
 * standard output and a file that is replaced through the safe save. The steps depend on each
 * other: the marks need the open database, and the writers need the set with the policy already
 * applied.
 */
#include "export_command.hpp"

#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database_location.hpp"
#include "export/csv_export.hpp"
#include "export/gedcom_export.hpp"
#include "export/html_export.hpp"
#include "export/list_order.hpp"
#include "export/living_rule.hpp"
#include "export/report_rows.hpp"
#include "export/shown_values.hpp"
#include "export_arguments.hpp"
#include "kinship/build_relative_index.hpp"
#include "kinship/relationship_word.hpp"
#include "options/option_file.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"
#include "report/report_engine.hpp"
#include "select_marks.hpp"
#include "selection/selection_state.hpp"
#include "write_guard.hpp"

#include <algorithm>
#include <vector>

namespace qdb {
namespace {

using database::Database;

// Gives back the exit status, so that runExport can report and leave in one statement. Helpers
// that return a bool or an optional drop it and signal failure in their own way.
int failed(Streams io, const std::string& message) {
    return commandFailed(exportCommand, io, message);
}

// Opens the three files every export reads. False, with one line on the error stream, when
// one of them cannot be used.
bool openDatabase(const DatabaseLocation& where, Database& db, Streams io) {
    namespace n = session::names;
    // Each row pairs the words for an error message with the entry in the block's file names and
    // the function that opens it. The loop stops at the first file that fails, so one message is
    // written and not three.
    const struct {
        const char* kind;
        int entry;
        database::OpenResult (*open)(const platform::FixedText&, Database&);
    } files[] = {{"NAME file", n::NameFile, database::openNameFile},
                 {"MISC file", n::MiscFile, database::openMiscFile},
                 {"ADDRESS file", n::AddressFile, database::openAddressFile}};
    for (const auto& file : files) {
        const auto path = where.file(file.entry);
        // This check comes before the open and is handed the error stream itself, so no further
        // message is added here.
        if (!plainFileOrMissing(path, io.err)) {
            return false;
        }
        const auto opened = file.open(where.block.fileNames[file.entry], db);
        if (!opened) {
            failed(io, std::string(file.kind) + ' ' + platform::shown(path) + ": " + opened.reason);
            return false;
        }
    }
    return true;
}

// Read from the block in one place, because both the default option string and the page's printer
// settings depend on it and must agree.
int formsWidth(const DatabaseLocation& where) {
    return where.block.printerByte(session::printer_byte::FormsWidth);
}

// The report options as a run on this database would take them: the block's, else the option
// file beside the database, else the defaults for the block's forms width.
platform::FixedText optionString(const DatabaseLocation& where) {
    // The width decides whether the block's entry counts: one of any other length is passed over
    // as if it were not set, and the option file is tried next.
    if (const auto& entry = where.block.programSettings[session::ReportOptionsEntry];
        entry.width() == options::OptionStringLength) {
        return entry;
    }
    const auto file = options::readOptionFile(platform::resolveFileName(
        (where.folder / std::string(options::option_file_layout::FileName)).string()));
    // Any other status, whatever its cause, falls through to the defaults. An unreadable option
    // file therefore does not stop an export.
    if (file.status == options::OptionFileRead::Status::Read) {
        return file.options;
    }
    return options::defaultOptionString(formsWidth(where));
}

// The export's text to standard output, a piece at a time.
class StreamOutput final : public exports::ExportOutput {
  public:
    explicit StreamOutput(std::ostream& out) : out_(out) {}

  protected:
    bool put(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream's state after the write is the result, so a stream that has failed before
        // also reports failure here.
        return static_cast<bool>(out_);
    }

  private:
    std::ostream& out_;
};

// The export's text to a file through the safe save: the file is replaced only when all of it
// has been written.
class SavedOutput final : public exports::ExportOutput {
  public:
    // Must succeed before any text is put, since it names the file that the save will replace;
    // end() is the step that makes the replacement happen.
    platform::SaveResult begin(const std::filesystem::path& target) { return file_.begin(target); }
    platform::SaveResult end() {
        // finish() comes before the commit, so that a piece that could not be written stops the
        // replacement. Leaving without commit keeps the old file in place.
        if (!finish()) {
            return {false, reason_};
        }
        return file_.commit();
    }

  protected:
    bool put(std::string_view bytes) override {
        const auto written =
            file_.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (!written) {
            // put() can hand back no more than a bool, so the reason is kept here for end() to
            // return.
            reason_ = written.reason;
        }
        return static_cast<bool>(written);
    }

  private:
    platform::SafeSaveStream file_;
    std::string reason_;
};

// The selection table: everyone, or the marks of the SELECT work file.
std::optional<std::vector<std::int16_t>> marksToExport(const ExportArguments& a, const Database& db,
                                                       Streams io) {
    if (a.selectFile.empty()) {
        // The table is indexed by ID, with an unused entry at each end. For 3 individuals it has 5
        // entries: 0, Selected, Selected, Selected, 0.
        std::vector<std::int16_t> marks(static_cast<std::size_t>(db.individualCount) + 2,
                                        selection::mark::Selected);
        marks.front() = 0;
        marks.back() = 0;
        return marks;
    }
    std::string error;
    auto stored = readSelectMarks(a.selectFile, db, error);
    if (!stored) {
        failed(io, error);
    }
    return stored;
}

// The selection table without those left out as living: they are not listed.
std::vector<std::int16_t> listedMarks(const exports::ExportSet& set,
                                      std::span<const std::int16_t> marks) {
    std::vector<std::int16_t> listed(marks.begin(), marks.end());
    // Works on a copy, so the marks the set was read from stay as they were. ID 0 stands for no
    // one and is skipped. A person the set no longer holds gets mark 0, which keeps the order walk
    // and the report run from listing them.
    for (std::size_t id = 1; id < listed.size(); ++id) {
        if (set.person(static_cast<int>(id)) == nullptr) {
            listed[id] = 0;
        }
    }
    return listed;
}

// The report run that gives the web page its order, its columns and their texts: the options
// a run on this database takes, the relationship words when the work file's root is known,
// everyone in the set listed.
void writePage(const ExportArguments& a, const DatabaseLocation& where, Database& db,
               const exports::ExportSet& set, std::span<const std::int16_t> listed,
               const kinship::RelativeIndex& relatives, const platform::Clock& clock,
               exports::ExportOutput& output) {
    report::ReportRequest request;
    request.order = a.order;
    request.options = report::reportOptionsFor(optionString(where), a.order, db);
    request.title = a.title;
    const auto now = clock.now();
    // Month and day are packed into one number: 5 March becomes 3 * 100 + 5 = 305, and 31 December
    // becomes 1231, which fits the 16-bit field.
    request.today = exports::shownDate({static_cast<std::int16_t>(now.year),
                                        static_cast<std::int16_t>(now.month * 100 + now.day)});
    request.printer = {formsWidth(where), 66, 0};
    request.relatives = relatives;
    // Copied before the request is moved into the report run further down, after which its own
    // options can no longer be relied on.
    const auto options = request.options;
    // The count above the table comes before the rows: the same walk as the run's gives it.
    const auto order = exports::listOrder(db, listed, a.order);
    const exports::HtmlSource source{
        .set = set,
        .options = options,
        .title = a.title,
        .clock = clock,
        .individuals = static_cast<std::size_t>(
            std::count_if(order.begin(), order.end(),
                          [&](std::int16_t id) { return set.person(id) != nullptr; })),
    };
    // The page is both the receiver of the rows and the holder of the text around them, so
    // finish() must follow the last row.
    exports::HtmlPage page(source, output);
    exports::forEachReportRow(db, listed, std::move(request), clock, page);
    page.finish();
}

// Shared by both outputs, so the text does not depend on where it goes. Write failures are not
// returned from here: the caller learns of them from the output when it finishes it.
void writeFormatted(const ExportArguments& a, const DatabaseLocation& where, Database& db,
                    const exports::ExportSet& set, std::span<const std::int16_t> marks,
                    const platform::Clock& clock, exports::ExportOutput& output) {
    // GEDCOM is dealt with first because it needs nothing prepared below: no report order, no
    // options and no relationship words, just the set.
    if (a.format == ExportFormat::Gedcom) {
        exports::gedcomExport(set, {.programVersion = QUORVINE_VERSION, .today = clock.now()},
                              output);
        return;
    }
    // An index of no one when the work file cannot be read: no root, no words.
    kinship::RelativeIndex relatives;
    // A work file that does not open is no failure of the export. The page then gets an empty
    // index, and the CSV gets no relationship function.
    const bool rootKnown =
        kinship::buildRelativeIndex(where.block.fileNames[session::names::RelationshipWorkFile], db,
                                    relatives)
            .opened();
    const auto listed = listedMarks(set, marks);
    if (a.format == ExportFormat::Html) {
        writePage(a, where, db, set, listed, relatives, clock, output);
        return;
    }
    const auto options = report::reportOptionsFor(optionString(where), a.order, db);
    // The CSV takes only the report's order, which a walk of the marks gives without the run.
    const auto order = exports::listOrder(db, listed, a.order);
    exports::ListSource list{set, order, {}};
    if (rootKnown) {
        // Holds references to relatives and options, so both must stay alive until csvExport
        // returns; as locals of this function they do. With no root known the function stays
        // unset.
        list.relationship = [&](const exports::ExportPerson& p) {
            return std::string(
                kinship::relationshipWord(relatives, p.id, p.sex, options.RUL).trimmed());
        };
    }
    exports::csvExport(list, output);
}

// The checks run from cheap to costly, and nothing is written to the output before all input has
// been opened and read. Each failure leaves with its own message and a status other than Ok.
int runExport(Arguments args, Streams io) {
    const auto parsed = parseExportArguments(args);
    if (parsed.usage) {
        return usageError(exportCommand, io);
    }
    if (!parsed.error.empty()) {
        return failed(io, parsed.error);
    }
    const auto& a = parsed.arguments;
    // Asked before the database is opened, so an output that may not be written is refused without
    // reading anything. Standard output replaces no file and needs no such question.
    if (a.output != "-" && !mayWriteText(exportCommand, a.output, a.force, io)) {
        return exit_status::Failed;
    }
    std::string error;
    const auto where = locateDatabase(a.db, error);
    if (!where) {
        return failed(io, error);
    }
    // Declared before the database that is built on it, so it is destroyed after it.
    platform::FileHandles files;
    Database db(files);
    if (!openDatabase(*where, db, io)) {
        return exit_status::Failed;
    }
    const auto marks = marksToExport(a, db, io);
    if (!marks) {
        return exit_status::Failed;
    }
    // The INDEX file is opened just for the order that is read from it. An export in ID order
    // therefore works on a database whose INDEX file is missing or damaged.
    if (a.order == report::ListOrder::IndexedList) {
        const auto index = session::names::IndexFile;
        const auto opened = database::openIndexFile(where->block.fileNames[index], db,
                                                    database::WhenIncomplete::Continue);
        if (!opened) {
            return failed(io, "INDEX file " + platform::shown(where->file(index)) + ": " +
                                  opened.reason);
        }
    }
    const platform::SystemClock clock;
    // The start of the span comes from the same clock that later dates the output; the set carries
    // it into the living policy on the next step.
    auto set = exports::readExportSet({.db = db,
                                       .marks = *marks,
                                       .withAddresses = true,
                                       .spanStart = exports::spanStart(clock.now())});
    // Must come before either branch below: the writers take people from the set, and listedMarks
    // finds those left out by their absence from it.
    exports::applyLivingPolicy(set, a.living);
    if (a.output == "-") {
        StreamOutput out(io.out);
        writeFormatted(a, *where, db, set, *marks, clock, out);
        const bool written = out.finish();
        // Flushed before the stream is tested, because text still in the buffer may fail to reach
        // its destination only now, after finish() has already reported success.
        io.out.flush();
        return written && io.out ? exit_status::Ok : failed(io, "cannot write to standard output");
    }
    SavedOutput file;
    auto saved = file.begin(a.output);
    // When begin() fails no text is made, and its reason goes straight to the message below.
    // Otherwise end() replaces the result with that of the finished save.
    if (saved) {
        writeFormatted(a, *where, db, set, *marks, clock, file);
        saved = file.end();
    }
    if (!saved) {
        return failed(io, "cannot write " + platform::shown(a.output) + ": " + saved.reason);
    }
    return exit_status::Ok;
}

} // namespace

// The option words, policies and defaults told in this help are decided in parseExportArguments
// and ExportArguments, so a change there has to be made here too.
const Command exportCommand{
    "export",
    "export DB [--select FILE] --format csv|gedcom|html [--order index|id] "
    "[--living keep|mask|leave-out] [--title TEXT] [-o FILE|-] [--force]",
    "exports a selection as CSV, GEDCOM 5.5.1 or a web page",
    "DB is a session block, or a database folder (its SESSION.BLK, else the standard file\n"
    "names NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT, RELATION.WRK). Without --select\n"
    "everyone is exported; with it, everyone marked in that SELECT work file (F6), which\n"
    "must have been saved from the same NAME file.\n"
    "\n"
    "  --format csv     one row per individual under a header row, UTF-8, CR LF line ends:\n"
    "                   id, mark, names, sex, birth and death (as the report shows the date,\n"
    "                   then as YYYY-MM-DD with unknown parts left out) and places, father,\n"
    "                   mother and latest spouse ids, latest marriage, number of children,\n"
    "                   occupation, latest address and phone, relationship to the work\n"
    "                   file's root\n"
    "  --format gedcom  GEDCOM 5.5.1 in UTF-8, individuals in ID order as @I<ID>@, their\n"
    "                   families, notes from the comments and the latest residences; an\n"
    "                   import of it gives the same records back\n"
    "  --format html    one self-contained web page with the columns the report options\n"
    "                   choose, links to parents and spouses, the comments, and a style\n"
    "                   for printing; it loads nothing and runs no script\n"
    "  --order index|id the INDEX file's order or ID order (default) for csv and html;\n"
    "                   GEDCOM is always in ID order\n"
    "  --living POLICY  keep: everything; mask: \"Living\" for the given names and no dates,\n"
    "                   places, addresses, phone or notes; leave-out: not exported, and no\n"
    "                   link leads to them. Default: mask for gedcom and html, keep for csv.\n"
    "                   Someone may be alive who has no death date and was born less than\n"
    "                   110 years before today, or, with no birth year, has a child, spouse\n"
    "                   or parent born or dead less than 110 years before today.\n"
    "  --title TEXT     the web page's title (default \"Search/Select Listing\")\n"
    "  -o FILE          write FILE (through a temporary file, so a failure leaves the old\n"
    "                   one); '-' or no -o writes to standard output\n"
    "  --force          replace an existing FILE\n",
    runExport,
};

} // namespace qdb
