#include "setup_table_command.hpp"

#include "dbkit/setup_table.hpp"

namespace qdb {
namespace {

int runSetupTable(Arguments args, Streams io) {
    if (args.size() != 1) {
        return usageError(setupTableCommand, io);
    }
    std::string error;
    if (!dbkit::writeSetupTable(args[0], dbkit::standardSetupEntries(), error)) {
        io.err << "quorvine-db: cannot write " << args[0] << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
}

} // namespace

const Command setupTableCommand{
    "setup-table",
    "setup-table FILE",
    "writes a printer setup table to FILE",
    "SETUP # 1: 80 columns by 66 lines (reset, 10 characters and 6 lines to the inch).\n"
    "SETUP # 2: 132 columns by 66 lines on a wide carriage.\n"
    "SETUP # 3: 132 columns by 88 lines, condensed print and 8 lines to the inch, on single\n"
    "           sheets (the report waits at the top of every page).\n"
    "SETUP # 4: left empty (not initialised).\n"
    "An existing FILE is replaced whole.\n",
    runSetupTable,
};

} // namespace qdb
