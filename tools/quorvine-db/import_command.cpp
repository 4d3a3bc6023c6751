/*
 * Makes a database folder from a GEDCOM file. The text is read into one import result holding the
 * family, the root and a log; from it the database, index, work file and people list are encoded
 * in memory, beside a standard setup table and session block. The files are then saved to a
 * staging folder and moved into place together, so the failures up to that point leave the target
 * as it was. The summary is printed last, from the same result and log.
 */
#include "import_command.hpp"

#include "dbkit/database_writer.hpp"
#include "dbkit/name_index.hpp"
#include "dbkit/people_list.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "dbkit/whole_file.hpp"
#include "dbkit/work_builder.hpp"
#include "gedcom/gedcom_import.hpp"
#include "gedcom/left_out_items.hpp"
#include "import_folder.hpp"
#include "plain_file.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"
#include "write_guard.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

namespace qdb {
namespace {

using gedcom::LogKind;

struct Options {
    std::string file;
    std::string folder;
    std::string root;
    bool force = false;
};

std::optional<Options> parse(Arguments given) {
    const auto args = takeTwoWordsAndOption(given, "--root", "--");
    // Refuses a root with nothing between its at signs. A missing --root becomes an empty string,
    // which readGedcom receives as the root.
    if (!args || args->optionValue == "@@") {
        return std::nullopt;
    }
    return Options{args->first, args->second, args->optionValue.value_or(""), args->force};
}

// The same GEDCOM text always gives the same stamp; another text almost surely another one.
database::FileStamp stampOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps a byte above 0x7F from being sign-extended, which would change the upper
        // bits and make the stamp depend on whether char is signed. The product wraps at 64 bits,
        // as unsigned arithmetic allows.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    database::FileStamp stamp{};
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // Byte i takes bits 8 * i to 8 * i + 7, so the lowest byte of the hash comes first: 0x0102
        // would start the stamp with 0x02, then 0x01.
        stamp[i] = static_cast<std::uint8_t>(hash >> (8 * i));
    }
    return stamp;
}

// A file to write, viewing bytes held elsewhere, so that no file is held twice.
struct Written {
    std::string name;
    std::span<const std::uint8_t> bytes;
};

// The view is valid only while the string lives and is unchanged. Callers pass a named local, not
// a temporary.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Messages carry names, xrefs and the --root value as given: they are shown escaped.
int failed(Streams io, const std::string& message) {
    io.err << "quorvine-db import: " << platform::shown(message) << '\n';
    return exit_status::Failed;
}

int runImport(Arguments args, Streams io) {
    const auto options = parse(args);
    if (!options) {
        return usageError(importCommand, io);
    }
    const auto target = folderPath(options->folder);
    // Asked before the GEDCOM file is read, so a folder that may not be replaced is refused at
    // once.
    if (const auto refusal = refusalToReplace(target, options->force); !refusal.empty()) {
        return failed(io, refusal);
    }
    if (!plainFileOrMissing(options->file, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    auto bytes = dbkit::readWholeFile(options->file, error);
    if (!bytes) {
        return failed(io, error);
    }
    dbkit::WriteOptions writeOptions;
    // One stamp goes into the database, the lineage behind the work file and the index, so that
    // the files of one import carry the same one.
    writeOptions.stamp = stampOf(*bytes);
    writeOptions.shareRecords = true;
    auto imported = gedcom::readGedcom(*bytes, {options->root});
    bytes.reset(); // all the import needs of them is in `imported` now
    if (imported.failure) {
        const auto& failure = *imported.failure;
        return failed(io, options->file + ": " +
                              (failure.line > 0 ? "line " + std::to_string(failure.line) + ": "
                                                : std::string()) +
                              failure.what + "; nothing written");
    }

    // Has to run before anything is encoded, since the database, the work file and the index are
    // all built from the family as this step leaves it.
    gedcom::leaveOutItemsWithoutNumbers(imported, writeOptions);
    const auto database = dbkit::encodeDatabase(imported.family, writeOptions);
    if (!database.image) {
        return failed(io, options->file + ": " + database.failure + "; nothing written");
    }
    const auto work =
        dbkit::buildWork(dbkit::lineageOf(imported.family, writeOptions.stamp), imported.rootId);
    // Not a loss of the GEDCOM file's: the summary says it in its own words.
    const auto workShortfall = dbkit::shortfallLines(work);
    for (const auto& line : workShortfall) {
        imported.log.add(0, LogKind::Note, "the relationship work file " + line);
    }
    const auto workImage = dbkit::encodeWork(work.spec);
    if (!workImage.image) {
        return failed(io, options->file + ": " + workImage.failure + "; nothing written");
    }

    const auto block = dbkit::defaultSessionBlock();
    const dbkit::DatabaseFileNames names;
    const auto& images = *database.image;
    const auto index = dbkit::encodeIndex(dbkit::indexByName(imported.family, writeOptions.stamp));
    const auto setupTable = dbkit::encodeSetupTable(dbkit::standardSetupEntries());
    const auto sessionBlock = session::encodeSessionBlock(block);
    const auto fileName = std::filesystem::path(options->file).filename().string();
    const auto logText = imported.log.text("Import of " + fileName + " (" + imported.encoding +
                                           ") into " + target.filename().string());
    // The entries are views, so the images, tables and texts they point to are kept as locals
    // until the last save is done.
    std::vector<Written> files;
    files.push_back({names.name, images.name.bytes()});
    files.push_back({names.address, images.address.bytes()});
    files.push_back({names.misc, images.misc.bytes()});
    files.push_back({names.index, index.bytes()});
    files.push_back({names.work, workImage.image->file.bytes()});
    const auto peopleList = dbkit::peopleListText(imported.family, imported.xrefs);
    files.push_back({"PRINTER.TBL", setupTable});
    files.push_back({"SESSION.BLK", sessionBlock});
    files.push_back({std::string(dbkit::PeopleListName), bytesOf(peopleList)});
    files.push_back({"IMPORT.LOG", bytesOf(logText)});

    auto staging = StagingFolder::besides(target, error);
    if (!staging) {
        return failed(io, error + "; nothing written");
    }
    // These saves go to the staging folder, not to the target, so stopping halfway through the
    // list leaves no mixture of old and new files there.
    for (const auto& file : files) {
        if (!staging->save(file.name, file.bytes, error)) {
            return failed(io, error + "; nothing written");
        }
    }
    // The order matters: the files kept from an earlier folder must be dealt with before the move,
    // and the short circuit skips the move when that fails.
    if (!staging->keepProgramFiles(error) || !staging->moveIntoPlace(error)) {
        return failed(io, error + "; nothing written");
    }

    const auto& family = imported.family;
    auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + ' ' + (n == 1 ? one : many);
    };
    auto print = [&](const std::string& line) { io.out << platform::shown(line) << '\n'; };
    print("imported " + counted(family.people.size(), "individual", "individuals") + " and " +
          counted(family.marriages.size(), "marriage", "marriages") + " from " + fileName + " (" +
          imported.encoding + ") into " + target.string());
    // The root is counted among the individuals but is no relative of itself: 5 individuals give 4
    // relatives. The lower bound turns 0 into 0 and not -1, which the cast to an unsigned size
    // below would make enormous.
    const long relatives = std::max(work.individuals - 1, 0L);
    std::string rootLine =
        "relationship work file for " + gedcom::individualLabel(imported, imported.rootId);
    // An empty rootChoice leaves out both the reason and the hint about choosing another root.
    if (!imported.rootChoice.empty()) {
        rootLine += " (" + imported.rootChoice + "; --root XREF chooses another)";
    }
    print(rootLine + ": " + counted(static_cast<std::size_t>(relatives), "relative", "relatives"));
    for (const auto& line : workShortfall) {
        print("the relationship work file " + line);
    }
    const auto counts = imported.log.countLines();
    if (counts.empty()) {
        // The wording depends on the shortfall lines just printed: after one of them "nothing"
        // would contradict it, so the line says "nothing else".
        print(std::string(workShortfall.empty() ? "nothing" : "nothing else") +
              " was cut, changed or left out");
    } else {
        std::string joined;
        for (const auto& line : counts) {
            joined += (joined.empty() ? "" : ", ") + line;
        }
        print(joined + " (see " + (target / "IMPORT.LOG").string() + ")");
    }
    return exit_status::Ok;
}

} // namespace

// The file names in this help repeat those used in runImport and its helpers, so the two have to
// change together.
const Command importCommand{
    "import",
    "import FILE.ged DIR [--root XREF] [--force]",
    "makes a database folder from a GEDCOM file",
    "FILE.ged is GEDCOM 5.5, 5.5.1 or 7.0, or a GEDZIP archive (.gdz) holding one.\n"
    "DIR gets NAME.DAT, ADDRESS.DAT, MISC.DAT, INDEX.DAT (by name), RELATION.WRK (the\n"
    "relatives of the root), PRINTER.TBL, SESSION.BLK naming them all, PEOPLE.TSV (ID, XREF,\n"
    "surname, given names, years of birth and death, one individual a line) and IMPORT.LOG,\n"
    "which lists with its GEDCOM line every text cut, character transliterated into the PC\n"
    "character set, date not understood, link to a missing record, loop, record dropped and\n"
    "detail left out. Start quorvine in DIR with 'quorvine SESSION.BLK'.\n"
    "\n"
    "  --root XREF  the individual the relationship work file is made for, such as @I1@\n"
    "               (when not given, the first individual with parents and with children\n"
    "               or a spouse, whom the summary names)\n"
    "  --force      replace an earlier import in DIR; without it DIR must be new or empty.\n"
    "               The files above are replaced; SELECT.WRK, QUORVINE.OPT and REPORT.TXT,\n"
    "               which quorvine writes there, are kept. A folder holding any other file\n"
    "               is never replaced.\n"
    "\n"
    "The files are made in a new folder beside DIR and moved into place when all are\n"
    "written, so a failed import leaves DIR as it was.\n",
    runImport,
};

} // namespace qdb
