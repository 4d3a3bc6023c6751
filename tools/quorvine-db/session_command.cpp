/*
 * Supplies what is particular to writing a default session block, and leaves the run of the
 * command to runPathWrite. That function gets two callbacks, one that decides whether the target
 * may be written and one that writes it, together with the word "init".
 */
#include "session_command.hpp"

#include "dbkit/session_defaults.hpp"
#include "path_write_command.hpp"
#include "session/session_block_file.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runSession(Arguments args, Streams io) {
    return runPathWrite(sessionCommand, args, io,
                        {.mayWrite =
                             [](const std::filesystem::path& file, bool force, std::ostream& err) {
                                 // mayWrite comes first, so an existing file without --force is
                                 // refused before its content is looked at. With --force the kind
                                 // check still holds: a session block or an unrecognised file may
                                 // be replaced, a NAME file may not.
                                 return mayWrite(file, force, err) &&
                                        replacesOnlyItsKind(file, FileKind::SessionBlock, err);
                             },
                         .write =
                             [](const std::filesystem::path& file, std::string& error) {
                                 // The default block is built only when the write is really made.
                                 return session::writeSessionBlockFile(
                                     file, dbkit::defaultSessionBlock(), error);
                             }},
                        "init");
}

} // namespace

const Command sessionCommand{
    "session",
    "session init [--force] FILE",
    "writes a default session block to FILE",
    "The block names the standard data files (NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT,\n"
    "RELATION.WRK, SELECT.WRK, PRINTER.TBL, REPORT.TXT) in the folder quorvine runs in,\n"
    "the printer LPT1: with SETUP # 1 on 80 by 66 forms, and date format 1 (month-day-year).\n"
    "An existing FILE is left alone unless --force is given; then it is replaced whole,\n"
    "and only once the new block is written in full. Another file of the database (a NAME\n"
    "file, a setup table...) is never replaced.\n",
    runSession,
};

} // namespace qdb
