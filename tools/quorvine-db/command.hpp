#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace qdb {

namespace exit_status {
inline constexpr int Ok = 0;
inline constexpr int Failed = 1;  // a file could not be read or written, or was not replaced
inline constexpr int Damaged = 1; // a dump found damage
inline constexpr int Usage = 2;   // the arguments were wrong
} // namespace exit_status

// The words after the command's name.
using Arguments = std::span<const std::string>;

struct Streams {
    std::ostream& out;
    std::ostream& err;
    // Standard output is a terminal, which is shown text rather than a file's bytes.
    bool outIsTerminal = false;
};

// One command of the tool. Each lives in its own file and joins the tool by one line in the
// command table.
struct Command {
    std::string_view name;    // the first word on the command line
    std::string_view usage;   // the arguments after the tool's name, as the usage line shows them
    std::string_view summary; // one line for the command list
    std::string_view help;    // what `--help` adds below the usage line
    int (*run)(Arguments args, Streams io);
};

// Prints the usage line on the error stream and gives the status for wrong arguments.
int usageError(const Command& command, Streams io);

// Prints "quorvine-db NAME: message" on the error stream and gives the status for a failure.
int commandFailed(const Command& command, Streams io, const std::string& message);

} // namespace qdb
