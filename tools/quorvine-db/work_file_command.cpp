#include "work_file_command.hpp"

#include "database/work_records.hpp"
#include "dbkit/work_builder.hpp"
#include "plain_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"
#include "write_guard.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace qdb {
namespace {

struct Options {
    std::string nameFile;
    std::int16_t root = 0;
    std::string output;
    bool force = false;
};

std::optional<Options> parse(Arguments given) {
    const auto args = takeTwoWordsAndOption(given, "-o", "-");
    if (!args) {
        return std::nullopt;
    }
    int root = 0;
    const auto& text = args->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), root);
    if (ec != std::errc() || end != text.data() + text.size() || root < 1 || root > 32767) {
        return std::nullopt;
    }
    Options options{args->first, static_cast<std::int16_t>(root), args->optionValue.value_or(""),
                    args->force};
    if (options.output.empty()) {
        options.output =
            (std::filesystem::path(options.nameFile).parent_path() / "RELATION.WRK").string();
    }
    return options;
}

int failed(Streams io, const std::string& message) {
    io.err << "quorvine-db work-file: " << message << '\n';
    return exit_status::Failed;
}

bool isWorkFile(platform::ByteSpan firstRecord) {
    const auto header = database::WorkHeader::from(firstRecord);
    return header.fileType == database::work_layout::FileType &&
           header.fileVersion == database::work_layout::FileVersion;
}

int runWorkFile(Arguments args, Streams io) {
    const auto options = parse(args);
    if (!options) {
        return usageError(workFileCommand, io);
    }
    if (!plainFileOrMissing(options->nameFile, io.err) ||
        !plainFileOrMissing(options->output, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    const auto lineage = dbkit::readLineage(options->nameFile, error);
    if (!lineage) {
        return failed(io, error);
    }
    if (options->root > lineage->count()) {
        return failed(io, "no individual " + std::to_string(options->root) + " in " +
                              options->nameFile + " (it holds " + std::to_string(lineage->count()) +
                              ")");
    }
    if (!mayWrite(options->output, options->force, io.err)) {
        return exit_status::Failed;
    }
    if (!isKindOrMissing(options->output, database::work_layout::RecordLength, isWorkFile)) {
        return failed(io, platform::shown(std::string_view(options->output)) +
                              " is no relationship work file; it is not replaced");
    }
    const auto built = dbkit::buildWork(*lineage, options->root);
    const auto image = dbkit::encodeWork(built.spec);
    if (!image.image) {
        return failed(io, image.failure);
    }
    if (const auto saved = platform::saveFileSafely(options->output, image.image->file.bytes());
        !saved) {
        return failed(io, "cannot write " + platform::shown(std::string_view(options->output)) +
                              ": " + saved.reason);
    }
    auto counted = [](long n, const char* one, const char* many) {
        return std::to_string(n) + ' ' + (n == 1 ? one : many);
    };
    io.out << "wrote " << options->output << ": "
           << counted(std::max(built.individuals - 1, 0L), "relative", "relatives") << " of "
           << options->root << " in "
           << counted(static_cast<long>(built.spec.lists.size()), "list", "lists") << '\n';
    if (built.stoppedBefore != 0) {
        io.out << "the file stops before generation " << built.stoppedBefore << ": "
               << built.shortfall << '\n';
    }
    return exit_status::Ok;
}

} // namespace

const Command workFileCommand{
    "work-file",
    "work-file NAMEFILE ROOT-ID [-o FILE] [--force]",
    "makes the relationship work file of any individual",
    "List 0 holds the individual ROOT-ID and his or her descendants; then, parents first,\n"
    "grandparents next and so on, one list per ancestor couple with their descendants. Each\n"
    "relative is listed once, where the RELATION column finds the nearest relationship.\n"
    "\n"
    "  NAMEFILE  the NAME file; the work file gets its stamp\n"
    "  -o FILE   where to write it (RELATION.WRK beside NAMEFILE when not given)\n"
    "  --force   replace the work file there; a file of another kind is never replaced\n",
    runWorkFile,
};

} // namespace qdb
