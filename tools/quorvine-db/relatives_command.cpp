/*
 * Lists who is related to the root of a relationship work file, as aligned columns or
 * tab-separated fields. The words are parsed, both paths are checked, the NAME file is opened, and
 * the relative index is built from the work file against that open database. Each failure that the
 * command reports comes before its first line of output. The root is read from the work file
 * separately, and the relatives are then printed by walking the IDs upward.
 */
#include "relatives_command.hpp"

#include "database/name_file.hpp"
#include "database/work_records.hpp"
#include "database_location.hpp"
#include "displayed_name.hpp"
#include "kinship/build_relative_index.hpp"
#include "kinship/relationship_word.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"
#include "platform/text_helpers.hpp"
#include "record_reader.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace qdb {
namespace {

struct Options {
    std::string workFile;
    std::string nameFile;
    // The common rule stands unless --civil is given.
    kinship::CousinRule rule = kinship::CousinRule::Common;
    bool tsv = false;
};

// Accepts the words in any order. An unknown option, a second plain word, a second --name or a
// --name without a value falls through to the last branch and yields nullopt, which the caller
// answers with the usage text.
std::optional<Options> parse(Arguments args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--civil") {
            options.rule = kinship::CousinRule::Civil;
        } else if (arg == "--tsv") {
            options.tsv = true;
        } else if (arg == "--name" && i + 1 < args.size() && options.nameFile.empty()) {
            // Steps over the value as well, so that the loop does not take it for the work file.
            options.nameFile = args[++i];
        } else if (!arg.starts_with("-") && options.workFile.empty()) {
            options.workFile = arg;
        } else {
            return std::nullopt;
        }
    }
    if (options.workFile.empty() || options.nameFile.empty()) {
        return std::nullopt;
    }
    return options;
}

// In the aligned form the name starts after 5 + 2 + 12 + 2 = 21 columns, which is where NAME
// stands in the heading that runRelatives prints. The tab-separated form has no padding.
void printLine(std::ostream& out, bool tsv, int id, const std::string& word,
               const std::string& name) {
    if (tsv) {
        out << id << '\t' << word << '\t' << name << '\n';
        return;
    }
    out << platform::rightAligned(id, 5) << "  " << platform::FixedText(12, word).str() << "  "
        << name << '\n';
}

// The root the work file was made for; its own entry in the index is empty.
int rootOf(const std::string& workFile) {
    namespace wl = database::work_layout;
    // The list head's record number also serves as the limit, so nothing after that record is
    // read.
    const auto set = readRecordSet(platform::resolveFileName(workFile), wl::RecordLength,
                                   wl::FirstListHeadRecord);
    // Gives 0 when the file cannot be read or ends before the list head; 0 is no valid ID, and the
    // caller shows it as not in the NAME file.
    return set && set->has(wl::FirstListHeadRecord)
               ? database::WorkListHead::from(set->record(wl::FirstListHeadRecord)).rootId
               : 0;
}

// Also writes the header row of the tab-separated form, so it must run before any printLine.
void printRoot(std::ostream& out, bool tsv, int rootId, const std::string& name) {
    if (tsv) {
        out << "id\trelationship\tname\n" << rootId << "\troot\t" << name << '\n';
        return;
    }
    out << "Relatives of " << rootId << ' ' << name << '\n';
}

// One line: which file, and why it cannot be used.
int openFailure(Streams io, std::string_view kind, const std::string& path,
                const database::OpenResult& result) {
    // A path that names no file gets that reason in preference to the one from the failed open.
    const auto noName = whyNoFileName(path);
    io.err << "quorvine-db relatives: " << kind << ' ' << platform::shown(path) << ": "
           << (noName.empty() ? result.reason : noName) << '\n';
    return exit_status::Failed;
}

int runRelatives(Arguments args, Streams io) {
    const auto options = parse(args);
    if (!options) {
        return usageError(relativesCommand, io);
    }
    // Both checks come before any open, since a pipe or device could block. The second is skipped
    // when the first fails, so just one reason is printed.
    if (!plainFileOrMissing(options->workFile, io.err) ||
        !plainFileOrMissing(options->nameFile, io.err)) {
        return exit_status::Failed;
    }

    platform::FileHandles files;
    database::Database db(files);
    kinship::RelativeIndex index;
    // The NAME file must be open before the index is built, because the work file is read against
    // this database.
    const auto name = database::openNameFile(platform::FixedText::of(options->nameFile), db);
    if (!name) {
        return openFailure(io, "NAME file", options->nameFile, name);
    }
    const auto work =
        kinship::buildRelativeIndex(platform::FixedText::of(options->workFile), db, index);
    if (!work) {
        return openFailure(io, "work file", options->workFile, work);
    }

    const int rootId = rootOf(options->workFile);
    // The ID comes from the work file, so its range is checked before it is used to read a record.
    printRoot(io.out, options->tsv, rootId,
              rootId >= 1 && rootId <= db.individualCount
                  ? displayedName(database::readIndividual(db, static_cast<std::int16_t>(rootId)))
                  : "(not in the NAME file)");
    if (!options->tsv) {
        io.out << "   ID  RELATION      NAME\n";
    }
    // The index also holds 0 and individualCount + 1, which have no NAME record.
    const int lastId = std::min<int>(db.individualCount, index.size() - 1);
    for (int id = 1; id <= lastId; ++id) {
        // Unrelated individuals have no entry, and neither does the root, which printRoot has
        // already shown.
        if (!index.relativeOf(id)) {
            continue;
        }
        const auto person = database::readIndividual(db, static_cast<std::int16_t>(id));
        const auto word = kinship::relationshipWord(index, id, person.sex, options->rule);
        printLine(io.out, options->tsv, id, std::string(word.trimmed()), displayedName(person));
    }
    return exit_status::Ok;
}

} // namespace

// The usage and help texts are written by hand beside parse, so a new option needs a change in
// both places.
const Command relativesCommand{
    "relatives",
    "relatives WORKFILE --name NAMEFILE [--civil] [--tsv]",
    "lists how everyone in a relationship work file is related to its root",
    "The root first, then one line per related individual, in ID order: the ID, the\n"
    "relationship word of the report's RELATION column and the name, surname first in\n"
    "capitals.\n"
    "\n"
    "  WORKFILE         the relationship work file\n"
    "  --name NAMEFILE  the NAME file it was made from (the stamps must match)\n"
    "  --civil          count cousins by the civil rule (2Cousin) instead of 1C1R\n"
    "  --tsv            the three fields separated by tabs, under a header row\n"
    "                   (id, relationship, name); the root's relationship is 'root'\n",
    runRelatives,
};

} // namespace qdb
