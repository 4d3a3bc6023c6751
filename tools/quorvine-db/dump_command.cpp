#include "dump_command.hpp"

#include "dump_address_file.hpp"
#include "dump_index_file.hpp"
#include "dump_misc_file.hpp"
#include "dump_name_file.hpp"
#include "dump_option_file.hpp"
#include "dump_session_block.hpp"
#include "dump_setup_table.hpp"
#include "dump_work_file.hpp"
#include "file_kind.hpp"
#include "name_context.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

using Dumper = bool (*)(const std::filesystem::path&, const NameContext*, DumpOutput&);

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
    case FileKind::OptionFile:
        return optionFile;
    case FileKind::Unknown:
        break;
    }
    return nullptr;
}

std::optional<DumpRequest> parseArguments(Arguments args) {
    DumpRequest request;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--name") {
            if (i + 1 == args.size() || request.nameFile) {
                return std::nullopt;
            }
            request.nameFile = args[++i];
        } else if (!haveFile && !args[i].starts_with("--")) {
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
    if (!plainFileOrMissing(path, err)) {
        return false;
    }
    if (!platform::canRead(path)) {
        err << "quorvine-db: cannot read " << path.string() << '\n';
        return false;
    }
    return true;
}

void explainUnknown(const DumpRequest& request, std::ostream& err) {
    std::string error;
    session::readSessionBlockFile(request.file, error);
    err << "quorvine-db: " << request.file.string()
        << " is none of the files quorvine-db knows (not a session block: " << error << ")\n";
}

int runDump(Arguments args, Streams io) {
    const auto request = parseArguments(args);
    if (!request) {
        return usageError(dumpCommand, io);
    }
    return dumpFile(*request, io);
}

} // namespace

int dumpFile(const DumpRequest& request, Streams io) {
    for (const auto* path : {&request.file, request.nameFile ? &*request.nameFile : nullptr}) {
        if (path != nullptr && !readableFile(*path, io.err)) {
            return exit_status::Failed;
        }
    }
    const Dumper dumper = dumperFor(detectFileKind(request.file));
    if (dumper == nullptr) {
        explainUnknown(request, io.err);
        return exit_status::Failed;
    }
    std::optional<NameContext> names;
    if (request.nameFile) {
        std::string error;
        names = loadNameContext(*request.nameFile, error);
        if (!names) {
            io.err << "quorvine-db: " << error << '\n';
            return exit_status::Failed;
        }
    }
    DumpOutput dump(io.out);
    if (!dumper(request.file, names ? &*names : nullptr, dump)) {
        io.err << "quorvine-db: cannot read " << request.file.string() << '\n';
        return exit_status::Failed;
    }
    if (dump.damageNotes() == 0) {
        io.out << "no damage found\n";
    } else {
        io.out << dump.damageNotes() << " damage notes\n";
    }
    return exit_status::Ok;
}

const Command dumpCommand{
    "dump",
    "dump FILE [--name NAMEFILE]",
    "shows a session block, setup table, database or work file as text",
    "The kind of FILE is told from its content. Texts are shown between double quotes with\n"
    "unprintable bytes as \\xNN; dates as stored (year/monthday) and in the long form.\n"
    "With --name, the links and the stamp of a MISC, ADDRESS, INDEX or work file\n"
    "are checked against NAMEFILE, and each MISC record is shown as the kind its link\n"
    "gives. Damage (records cut short, links past the end, loops) is reported on lines\n"
    "that start with 'damage:'.\n",
    runDump,
};

} // namespace qdb
