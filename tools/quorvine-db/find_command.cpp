/*
 * Looks up people by words of their names and prints one line for each match. The people are
 * loaded from the NAME file the first argument leads to, idsNamed picks the IDs that match the
 * remaining words, and printPeople shows them.
 */
#include "find_command.hpp"

#include "database_argument.hpp"
#include "people_lookup.hpp"
#include "people_table.hpp"
#include "platform/shown_text.hpp"

namespace qdb {
namespace {

int runFind(Arguments args, Streams io) {
    // The size is tested first, so front() is never called on an empty list. A leading dash is
    // refused because the command has no options.
    if (args.size() < 2 || args.front().starts_with("-")) {
        return usageError(findCommand, io);
    }
    const auto words = args.subspan(1);
    std::string error;
    const auto people = loadPeople(nameFileOf(args.front()), error);
    if (!people) {
        io.err << "quorvine-db find: " << error << '\n';
        return exit_status::Failed;
    }
    const auto ids = idsNamed(*people, words);
    // Finding no one is an answer, not a failure: it goes to standard output with status Ok.
    if (ids.empty()) {
        io.out << "no one's name holds \"" << platform::shown(wordsAsGiven(words)) << "\"\n";
        return exit_status::Ok;
    }
    printPeople(io.out, *people, ids);
    return exit_status::Ok;
}

} // namespace

const Command findCommand{
    "find",
    "find DB TEXT...",
    "lists everyone whose name holds every word given",
    "One line per individual in ID order: the ID, the GEDCOM cross-reference (from the\n"
    "PEOPLE.TSV the import writes beside NAME.DAT), the years of birth and death, the IDs of\n"
    "father and mother and the name, surname first in capitals. Letter case and accents do\n"
    "not count: muller finds MÜLLER, Müller and Muller. A word may be part of a name:\n"
    "charl finds Charles and Charlotte.\n"
    "\n"
    "  DB    the database folder, or its NAME file\n"
    "  TEXT  one or more words of the surname and the given names, in any order\n",
    runFind,
};

} // namespace qdb
