#include "demo_command.hpp"

#include "dbkit/demo_database.hpp"
#include "platform/shown_text.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runDemo(Arguments args, Streams io) {
    const auto request = takeForce(args);
    if (request.words.size() != 1 || request.words[0].starts_with("--")) {
        return usageError(demoCommand, io);
    }
    const std::filesystem::path folder = request.words[0];
    if (!mayWriteInto(folder, dbkit::demoFileNames(), request.force, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    if (!dbkit::writeDemoDatabase(folder, error)) {
        io.err << "quorvine-db: cannot write the demo into " << platform::shown(folder) << ": "
               << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
}

} // namespace

const Command demoCommand{
    "demo",
    "demo [--force] DIR",
    "writes the demo family database into DIR",
    "DIR gets NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT (by name), RELATION.WRK (the\n"
    "relatives of one individual), PRINTER.TBL and SESSION.BLK naming them; start quorvine\n"
    "in DIR with 'quorvine SESSION.BLK'. The database is the same on every run. When DIR\n"
    "already holds files of those names, nothing is written unless --force is given; then\n"
    "they are replaced, each only once its new content is written in full.\n",
    runDemo,
};

} // namespace qdb
