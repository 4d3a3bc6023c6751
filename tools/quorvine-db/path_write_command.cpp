/*
 * Runs a command that writes to one path: it checks the words, asks how.mayWrite() and only then
 * calls how.write().
 */
#include "path_write_command.hpp"

#include "platform/shown_text.hpp"
#include "write_guard.hpp"

namespace qdb {

int runPathWrite(const Command& command, Arguments args, Streams io, const PathWrite& how,
                 std::string_view leadingWord) {
    const auto request = takeForce(args);
    // With a leading word the path is the second of exactly two words, otherwise the only one. The
    // size is tested first, so the indexing below stays in range.
    const std::size_t pathAt = leadingWord.empty() ? 0 : 1;
    if (request.words.size() != pathAt + 1 || (pathAt == 1 && request.words[0] != leadingWord) ||
        request.words[pathAt].starts_with("--")) {
        return usageError(command, io);
    }
    const std::filesystem::path path = request.words[pathAt];
    // Nothing is printed here, as mayWrite() has already given its reason.
    if (!how.mayWrite(path, request.force, io.err)) {
        return exit_status::Failed;
    }
    std::string error;
    if (!how.write(path, error)) {
        io.err << "quorvine-db: " << how.failure << platform::shown(path) << ": " << error << '\n';
        return exit_status::Failed;
    }
    return exit_status::Ok;
}

} // namespace qdb
