#include "demo_command.hpp"

#include "dbkit/demo_database.hpp"
#include "path_write_command.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

int runDemo(Arguments args, Streams io) {
    return runPathWrite(
        demoCommand, args, io,
        {.mayWrite =
             [](const std::filesystem::path& folder, bool force, std::ostream& err) {
                 return mayWriteInto(folder, dbkit::demoFileNames(), force, err);
             },
         .write = dbkit::writeDemoDatabase,
         .failure = "cannot write the demo into "});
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
