#include "setup_table_command.hpp"

#include "dbkit/setup_table.hpp"
#include "platform/shown_text.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runSetupTable(Arguments args, Streams io) {
    const auto request = takeForce(args);
    if (request.words.size() != 1 || request.words[0].starts_with("--")) {
        return usageError(setupTableCommand, io);
    }
    const std::filesystem::path file = request.words[0];
    if (!mayWrite(file, request.force, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    if (!dbkit::writeSetupTable(file, dbkit::standardSetupEntries(), error)) {
        io.err << "quorvine-db: cannot write " << platform::shown(file) << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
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
    "and only once the new table is written in full.\n",
    runSetupTable,
};

} // namespace qdb
