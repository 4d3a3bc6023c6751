/*
 * Writes the demo database either straight into the folder or, when a demo file name is already
 * taken there, into a staging folder that then replaces the whole folder. runDemo only supplies
 * the permission check, the write step and the failure text to runPathWrite. The list from
 * dbkit::demoFileNames decides in each step what belongs to the demo: what needs permission, what
 * triggers the replacement and what is not carried over.
 */
#include "demo_command.hpp"

#include "dbkit/demo_database.hpp"
#include "import_folder.hpp"
#include "path_write_command.hpp"
#include "write_guard.hpp"

#include <algorithm>

namespace qdb {
namespace {

bool holdsADemoFile(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& name : dbkit::demoFileNames()) {
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, ec))) {
            return true;
        }
    }
    return false;
}

// An earlier demo, or another database of those names, is never mixed with the new one: the
// demo is made in a folder beside, with every other file of the folder kept, and swapped in
// whole.
bool replaceTheDemo(const std::filesystem::path& given, std::string& error) {
    std::error_code ec;
    // The canonical path follows links, so the staging folder is made beside the real folder and
    // not beside a link to it.
    const auto folder = folderPath(std::filesystem::canonical(given, ec));
    if (ec) {
        error = ec.message();
        return false;
    }
    auto staging = StagingFolder::besides(folder, error);
    if (!staging || !dbkit::writeDemoDatabase(staging->path(), error)) {
        return false;
    }
    const auto demoFiles = dbkit::demoFileNames();
    std::filesystem::directory_iterator entries(folder, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const auto name = entries->path().filename().string();
        // Old files under demo names are left behind, since the staging folder already has the new
        // ones; other entries must be carried over or they would be missing after the swap.
        if (std::find(demoFiles.begin(), demoFiles.end(), name) == demoFiles.end() &&
            !staging->carryOver(name, error)) {
            return false;
        }
    }
    // A failed listing also ends the loop, so without this check a partly copied folder would be
    // moved into place as if complete.
    if (ec) {
        error = ec.message();
        return false;
    }
    return staging->moveIntoPlace(error);
}

int runDemo(Arguments args, Streams io) {
    return runPathWrite(
        demoCommand, args, io,
        {.mayWrite =
             [](const std::filesystem::path& folder, bool force, std::ostream& err) {
                 return mayWriteInto(folder, dbkit::demoFileNames(), force, err);
             },
         .write =
             [](const std::filesystem::path& folder, std::string& error) {
                 return holdsADemoFile(folder) ? replaceTheDemo(folder, error)
                                               : dbkit::writeDemoDatabase(folder, error);
             },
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
    "the demo is made in a new folder beside DIR, every other file of DIR is kept in it,\n"
    "and it is put in DIR's place in one step, so that a demo cut short leaves DIR as it was.\n"
    "A folder inside DIR cannot be kept that way: the demo is then not written.\n",
    runDemo,
};

} // namespace qdb
