#include "session_command.hpp"

#include "dbkit/session_defaults.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runSession(Arguments args, Streams io) {
    const auto request = takeForce(args);
    if (request.words.size() != 2 || request.words[0] != "init" ||
        request.words[1].starts_with("--")) {
        return usageError(sessionCommand, io);
    }
    const std::filesystem::path file = request.words[1];
    if (!mayWrite(file, request.force, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    if (!session::writeSessionBlockFile(file, dbkit::defaultSessionBlock(), error)) {
        io.err << "quorvine-db: cannot write " << platform::shown(file) << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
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
    "and only once the new block is written in full.\n",
    runSession,
};

} // namespace qdb
