#include "demo_command.hpp"

#include "dbkit/demo_database.hpp"

namespace qdb {
namespace {

int runDemo(Arguments args, Streams io) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        return usageError(demoCommand, io);
    }
    std::string error;
    if (!dbkit::writeDemoDatabase(args[0], error)) {
        io.err << "quorvine-db: cannot write the demo into " << args[0] << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
}

} // namespace

const Command demoCommand{
    "demo",
    "demo DIR",
    "writes the demo family database into DIR",
    "DIR gets NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT (by name), RELATION.WRK (the\n"
    "relatives of one individual), PRINTER.TBL and SESSION.BLK naming them; start quorvine\n"
    "in DIR with 'quorvine SESSION.BLK'. The database is the same on every run. Files of\n"
    "those names already in DIR are replaced.\n",
    runDemo,
};

} // namespace qdb
