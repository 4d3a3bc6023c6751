/*
 * Writes a standard printer setup table through the same path-writing routine the session command
 * uses. Only the two callbacks differ: the guard accepts a setup table as the file to replace, and
 * the writer stores the standard entries. No extra word is passed, so the command line is just the
 * file and the option.
 */
#include "setup_table_command.hpp"

#include "dbkit/setup_table.hpp"
#include "path_write_command.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runSetupTable(Arguments args, Streams io) {
    return runPathWrite(setupTableCommand, args, io,
                        {.mayWrite =
                             [](const std::filesystem::path& file, bool force, std::ostream& err) {
                                 // Both guards must agree, and each prints its own refusal; the
                                 // short circuit keeps that to one line. --force satisfies the
                                 // first guard but has no say in the second, which goes by what
                                 // the file holds.
                                 return mayWrite(file, force, err) &&
                                        replacesOnlyItsKind(file, FileKind::SetupTable, err);
                             },
                         .write =
                             [](const std::filesystem::path& file, std::string& error) {
                                 // A failure is reported through error, with false as the result,
                                 // for the caller to print.
                                 return dbkit::writeSetupTable(file, dbkit::standardSetupEntries(),
                                                               error);
                             }});
}

} // namespace

const Command setupTableCommand{
    "setup-table",
    "setup-table [--force] FILE",
    "writes a printer setup table to FILE",
    "SETUP # 1: 80 columns by 66 lines (reset, 10 characters and 6 lines to the inch).\n"
    "SETUP # 2: 132 columns by 66 lines on a wide carriage.\n"
    "SETUP # 3: 132 columns by 88 lines, condensed print and 8 lines to the inch, on single\n"
    "           sheets (the report waits at the top of every page).\n"
    "SETUP # 4: left empty (not initialised).\n"
    "An existing FILE is left alone unless --force is given; then it is replaced whole,\n"
    "and only once the new table is written in full. Another file of the database (a NAME\n"
    "file, the session block...) is never replaced.\n",
    runSetupTable,
};

} // namespace qdb
