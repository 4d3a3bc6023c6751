#pragma once

#include "command.hpp"
#include "database_location.hpp"
#include "option_words.hpp"

#include <optional>
#include <string>

namespace qdb {

// The database a command's words name, or the status the command ends with when there is none.
struct LocatedDatabase {
    std::optional<DatabaseLocation> location;
    int status = exit_status::Ok;
};

// The first steps of a command that works on one database: the words checked, then the
// database their plain word names located. Without a location the reason is on the error
// stream already: the usage line when the words are no command line of `command`, else one
// line.
template <typename T>
[[nodiscard]] LocatedDatabase locateCommandDatabase(const Command& command,
                                                    const ParsedArguments<T>& parsed, Streams io) {
    if (parsed.usage) {
        return {std::nullopt, usageError(command, io)};
    }
    std::string error = parsed.error;
    if (error.empty()) {
        if (auto location = locateDatabase(parsed.arguments.database, error)) {
            return {std::move(location), exit_status::Ok};
        }
    }
    return {std::nullopt, commandFailed(command, io, error)};
}

} // namespace qdb
