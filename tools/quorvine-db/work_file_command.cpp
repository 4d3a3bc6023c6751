/*
 * Builds a relationship work file around one chosen individual and writes it in a single save.
 * parse splits the words into the NAME file, the root and the output path. runWorkFile then reads
 * the lineage, settles the root, checks the target, and builds and encodes the lists in memory.
 * The target is not touched until the complete image exists, so a failure in an earlier step
 * leaves an existing file as it was. The summary follows only after a successful save.
 */
#include "work_file_command.hpp"

#include "database/work_records.hpp"
#include "dbkit/work_builder.hpp"
#include "plain_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"
#include "root_argument.hpp"
#include "write_guard.hpp"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

namespace qdb {
namespace {

// parse fills this by position, so the order of the fields must stay in step with the braces
// there.
struct Options {
    std::string nameFile;
    std::vector<std::string> root; // an ID, an @XREF@ or the words of a name
    std::string output;
    bool force = false;
};

std::optional<Options> parse(Arguments given) {
    // Any word that starts with "-" and is neither --force nor -o with its value makes the parse
    // fail.
    auto args = takeWordsAndOption(given, "-o", "-");
    // At least the NAME file and one word for the root are needed. All words after the first
    // belong to the root, so a name of several words needs no quotes.
    if (!args || args->words.size() < 2) {
        return std::nullopt;
    }
    Options options{args->words.front(),
                    {args->words.begin() + 1, args->words.end()},
                    args->optionValue.value_or(""),
                    args->force};
    if (options.output.empty()) {
        // The default lies beside the NAME file, not in the current folder: data/NAME.DAT gives
        // data/RELATION.WRK.
        options.output =
            (std::filesystem::path(options.nameFile).parent_path() / "RELATION.WRK").string();
    }
    return options;
}

int failed(Streams io, const std::string& message) {
    return commandFailed(workFileCommand, io, message);
}

// Compares type and version only, which is enough to tell the kind of file before replacing it.
bool isWorkFile(platform::ByteSpan firstRecord) {
    const auto header = database::WorkHeader::from(firstRecord);
    return header.fileType == database::work_layout::FileType &&
           header.fileVersion == database::work_layout::FileVersion;
}

int runWorkFile(Arguments args, Streams io) {
    const auto options = parse(args);
    if (!options) {
        return usageError(workFileCommand, io);
    }
    // Both paths are checked before either is opened; the check prints its own reason.
    if (!plainFileOrMissing(options->nameFile, io.err) ||
        !plainFileOrMissing(options->output, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    const auto lineage = dbkit::readLineage(options->nameFile, error);
    if (!lineage) {
        return failed(io, error);
    }
    // Root 0 means that nobody was settled on, with the reason in error. io.out is passed for the
    // list of matches when the words fit several people.
    const auto root = chooseRoot(options->root, options->nameFile, lineage->count(), io.out, error);
    if (root == 0) {
        return failed(io, error);
    }
    // Checked after the root is chosen, so a name that fits several people still gets its list
    // when the output file already exists.
    if (!mayWrite(options->output, options->force, io.err)) {
        return exit_status::Failed;
    }
    // Not waived by --force, which may replace an older work file but nothing else.
    if (!isKindOrMissing(options->output, database::work_layout::RecordLength, isWorkFile)) {
        return failed(io, platform::shown(std::string_view(options->output)) +
                              " is no relationship work file; it is not replaced");
    }
    const auto built = dbkit::buildWork(*lineage, root);
    const auto image = dbkit::encodeWork(built.spec);
    // Encoding can fail even though the lists were built; the reason is in failure, and nothing
    // has been written yet.
    if (!image.image) {
        return failed(io, image.failure);
    }
    if (const auto saved = platform::saveFileSafely(options->output, image.image->file.bytes());
        !saved) {
        return failed(io, "cannot write " + platform::shown(std::string_view(options->output)) +
                              ": " + saved.reason);
    }
    // Picks the singular for exactly 1: "1 list", but "0 lists" and "2 lists".
    auto counted = [](long n, const char* one, const char* many) {
        return std::to_string(n) + ' ' + (n == 1 ? one : many);
    };
    io.out << "wrote " << platform::shown(std::string_view(options->output)) << ": "
           << counted(std::max(built.individuals - 1, 0L), "relative", "relatives") << " of "
           << root << " in " << counted(static_cast<long>(built.spec.lists.size()), "list", "lists")
           << '\n';
    // Tells what had to be left out. The file has been written all the same, so the status stays
    // Ok.
    for (const auto& line : dbkit::shortfallLines(built)) {
        io.out << "the file " << line << '\n';
    }
    return exit_status::Ok;
}

} // namespace

const Command workFileCommand{
    "work-file",
    "work-file NAMEFILE ROOT [-o FILE] [--force]",
    "makes the relationship work file of any individual",
    "List 0 holds the individual ROOT and his or her descendants; then, parents first,\n"
    "grandparents next and so on, one list per ancestor couple with their descendants. Each\n"
    "relative is listed once, where the RELATION column finds the nearest relationship.\n"
    "Generations the relationship words cannot count (more than 127 above the root or 255\n"
    "below it) are left out, and the summary says so.\n"
    "\n"
    "  NAMEFILE  the NAME file; the work file gets its stamp\n"
    "  ROOT      the individual: an ID, an @XREF@ of the GEDCOM file (looked up in the\n"
    "            PEOPLE.TSV the import writes beside NAMEFILE) or words of the name, as\n"
    "            'find' takes them; when the words fit several, they are listed and\n"
    "            nothing is written\n"
    "  -o FILE   where to write it (RELATION.WRK beside NAMEFILE when not given)\n"
    "  --force   replace the work file there; a file of another kind is never replaced\n",
    runWorkFile,
};

} // namespace qdb
