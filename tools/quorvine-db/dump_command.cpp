/*
 * Shows a file as text by telling its kind from the content and passing it to the dumper for that
 * kind. dumpFile does the work, and runDump only parses the arguments for it. Before the dumper
 * runs, a NAME file is loaded if one was named, or looked for beside the file if the kind has
 * links into it; the dumper gets a null pointer when there is none. Damage notes are counted in
 * the DumpOutput and decide the exit status at the end.
 */
#include "dump_command.hpp"

#include "database/address_record.hpp"
#include "database/index_header.hpp"
#include "database/misc_layout.hpp"
#include "database/work_records.hpp"
#include "dump_address_file.hpp"
#include "dump_index_file.hpp"
#include "dump_misc_file.hpp"
#include "dump_name_file.hpp"
#include "dump_option_file.hpp"
#include "dump_select_file.hpp"
#include "dump_session_block.hpp"
#include "dump_setup_table.hpp"
#include "dump_work_file.hpp"
#include "file_kind.hpp"
#include "name_context.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

// The name the default session block gives the NAME file.
constexpr const char* DefaultNameFile = "NAME.DAT";

using Dumper = bool (*)(const std::filesystem::path&, const NameContext*, DumpOutput&);

// This and the next three functions drop the NAME context, which their dumpers do not take, so
// that they fit the Dumper signature.
bool sessionBlock(const std::filesystem::path& path, const NameContext*, DumpOutput& dump) {
    return dumpSessionBlock(path, dump);
}
bool setupTable(const std::filesystem::path& path, const NameContext*, DumpOutput& dump) {
    return dumpSetupTable(path, dump);
}
bool nameFile(const std::filesystem::path& path, const NameContext*, DumpOutput& dump) {
    return dumpNameFile(path, dump);
}
bool optionFile(const std::filesystem::path& path, const NameContext*, DumpOutput& dump) {
    return dumpOptionFile(path, dump);
}

// Null stands for an unknown kind; callers must test for it before the call. The switch has no
// default, so a new FileKind needs its own case here or it is treated as unknown.
Dumper dumperFor(FileKind kind) {
    switch (kind) {
    case FileKind::SessionBlock:
        return sessionBlock;
    case FileKind::SetupTable:
        return setupTable;
    case FileKind::Name:
        return nameFile;
    case FileKind::Address:
        return dumpAddressFile;
    case FileKind::Misc:
        return dumpMiscFile;
    case FileKind::Index:
        return dumpIndexFile;
    case FileKind::RelationshipWork:
        return dumpWorkFile;
    case FileKind::SelectWork:
        return dumpSelectFile;
    case FileKind::OptionFile:
        return optionFile;
    case FileKind::Unknown:
        break;
    }
    return nullptr;
}

// Accepts one file and at most one --name, in either order: both MISC.DAT --name NAME.DAT and
// --name NAME.DAT MISC.DAT give the same request.
std::optional<DumpRequest> parseArguments(Arguments args) {
    DumpRequest request;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--name") {
            // Without the first test the step to the next word would run past the end of the
            // arguments.
            if (i + 1 == args.size() || request.nameFile) {
                return std::nullopt;
            }
            // The word after --name is taken as it stands, even when it starts with two dashes.
            request.nameFile = args[++i];
        } else if (!haveFile && !args[i].starts_with("--")) {
            // A second file, or an unknown option, falls through to the failure below.
            request.file = args[i];
            haveFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFile) {
        return std::nullopt;
    }
    return request;
}

bool readableFile(const std::filesystem::path& path, std::ostream& err) {
    if (const auto why = whyUnreadable(path); !why.empty()) {
        err << "quorvine-db: " << why << '\n';
        return false;
    }
    return true;
}

void explainUnknown(const DumpRequest& request, std::ostream& err) {
    std::string error;
    // Only the reason is wanted from this read, so the block it returns is dropped.
    session::readSessionBlockFile(request.file, error);
    err << "quorvine-db: " << platform::shown(request.file)
        << " is none of the files quorvine-db knows (not a session block: " << error << ")\n";
}

// These are the kinds for which dumpFile looks for a NAME file on its own.
bool isCompanion(FileKind kind) {
    return kind == FileKind::Address || kind == FileKind::Misc || kind == FileKind::Index ||
           kind == FileKind::RelationshipWork;
}

// Gets the stamp without decoding the whole header, from the offset that belongs to the kind.
// Empty when the file cannot be read or holds no record.
std::optional<database::FileStamp> stampOf(const std::filesystem::path& path, FileKind kind) {
    // MISC is the starting value, so the default case below keeps it; a new companion kind needs a
    // case of its own or its stamp is read at the MISC offset.
    int at = database::misc_layout::header::FileStampAt;
    switch (kind) {
    case FileKind::Address:
        at = database::address_layout::header::FileStampAt;
        break;
    case FileKind::Index:
        at = database::index_layout::header::FileStampAt;
        break;
    case FileKind::RelationshipWork:
        at = database::work_layout::header::FileStampAt;
        break;
    default:
        break;
    }
    // A single record that ends where the stamp ends is enough: for a stamp of 4 bytes at offset 6
    // it would be 10 bytes long.
    const auto header = readRecordSet(path, at + static_cast<int>(database::FileStampWidth), 1);
    if (!header || header->count() == 0) {
        return std::nullopt;
    }
    return database::readFileStamp(header->record(1), static_cast<std::size_t>(at));
}

// The NAME file beside a companion file, as quorvine would find it when both are named by
// the default session block. Used only when it is the companion's own: a NAME file with
// another stamp would make every link look damaged. `note` says why none is used.
std::optional<NameContext> nameFileBeside(const std::filesystem::path& file, FileKind kind,
                                          std::string& note) {
    const auto beside = platform::resolveFileName((file.parent_path() / DefaultNameFile).string());
    std::error_code ec;
    // This runs without the user having asked for it, so a NAME file that is missing or unreadable
    // leads to a note and not to a failed command.
    if (!std::filesystem::is_regular_file(beside, ec) || !whyUnreadable(beside).empty()) {
        note = "no NAME file given (--name) or beside it: links are not followed";
        return std::nullopt;
    }
    std::string error;
    auto names = loadNameContext(beside, error);
    if (!names) {
        note = platform::shown(beside) + " beside it is not a NAME file: links are not followed";
        return std::nullopt;
    }
    // An empty stamp compares unequal to a real one, so a companion whose stamp cannot be read
    // also goes without links.
    if (stampOf(file, kind) != names->header.fileStamp) {
        note = platform::shown(beside) +
               " beside it has another stamp: links are not followed (--name follows them)";
        return std::nullopt;
    }
    return names;
}

int runDump(Arguments args, Streams io) {
    const auto request = parseArguments(args);
    if (!request) {
        return usageError(dumpCommand, io);
    }
    return dumpFile(*request, io);
}

} // namespace

// Failures go to the error stream and end the dump early; the note and the damage total follow the
// dump on the output stream.
int dumpFile(const DumpRequest& request, Streams io) {
    // Both files are checked before anything is printed. Without --name the second pointer is null
    // and is skipped.
    for (const auto* path : {&request.file, request.nameFile ? &*request.nameFile : nullptr}) {
        if (path != nullptr && !readableFile(*path, io.err)) {
            return exit_status::Failed;
        }
    }
    const FileKind kind = detectFileKind(request.file);
    const Dumper dumper = dumperFor(kind);
    if (dumper == nullptr) {
        explainUnknown(request, io.err);
        return exit_status::Failed;
    }
    std::optional<NameContext> names;
    std::string note;
    // A NAME file given by the user must load, whatever the kind of the dumped file, even if its
    // dumper does not use it. One found beside the file may be passed over.
    if (request.nameFile) {
        std::string error;
        names = loadNameContext(*request.nameFile, error);
        if (!names) {
            io.err << "quorvine-db: " << error << '\n';
            return exit_status::Failed;
        }
    } else if (isCompanion(kind)) {
        names = nameFileBeside(request.file, kind, note);
    }
    DumpOutput dump(io.out);
    // The context stays owned by names, which outlives the call; the dumper just borrows it.
    if (!dumper(request.file, names ? &*names : nullptr, dump)) {
        io.err << "quorvine-db: cannot read " << platform::shown(request.file) << '\n';
        return exit_status::Failed;
    }
    // The note is empty when a NAME file was found beside the companion, when one was given, and
    // for kinds that look for none.
    if (!note.empty()) {
        io.out << note << '\n';
    }
    // This result covers the checks that ran: when the note says that links are not followed, they
    // are not part of it.
    if (dump.damageNotes() == 0) {
        io.out << "no damage found\n";
        return exit_status::Ok;
    }
    io.out << dump.damageNotes() << " damage notes\n";
    return exit_status::Damaged;
}

const Command dumpCommand{
    "dump",
    "dump FILE [--name NAMEFILE]",
    "shows a session block, setup table, database, work or SELECT work file as text",
    "The kind of FILE is told from its content. Names, places, comments and the other texts\n"
    "of the family files are shown between double quotes in UTF-8, as the PC showed them,\n"
    "with control bytes, double quotes and backslashes as \\xNN; bytes such as printer\n"
    "control sequences as \\xNN too; dates as stored (year/monthday) and in the long form.\n"
    "The links and the stamp of a MISC, ADDRESS, INDEX or work file (and a SELECT work\n"
    "file's stamp and size) are checked against\n"
    "NAMEFILE, or without --name against NAME.DAT in the same folder when its stamp is the\n"
    "same, and each MISC record is shown as the kind its link gives. Damage (records cut\n"
    "short, links past the end, loops) is reported on lines that start with 'damage:'.\n"
    "\n"
    "Exit status: 0 when no damage was found, 1 when damage was found or a file cannot be\n"
    "read, 2 for wrong arguments.\n",
    runDump,
};

} // namespace qdb
