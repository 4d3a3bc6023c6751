#include "session_command.hpp"

#include "dbkit/session_defaults.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

int runSession(Arguments args, Streams io) {
    if (args.size() != 2 || args[0] != "init") {
        return usageError(sessionCommand, io);
    }
    std::string error;
    if (!session::writeSessionBlockFile(args[1], dbkit::defaultSessionBlock(), error)) {
        io.err << "quorvine-db: cannot write " << args[1] << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
}

} // namespace

const Command sessionCommand{
    "session",
    "session init FILE",
    "writes a default session block to FILE",
    "The block names the standard data files (NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT,\n"
    "RELATION.WRK, SELECT.WRK, PRINTER.TBL, REPORT.TXT) in the folder quorvine runs in,\n"
    "the printer LPT1: with SETUP # 1 on 80 by 66 forms, and date format 1 (month-day-year).\n"
    "An existing FILE is replaced whole.\n",
    runSession,
};

} // namespace qdb
