/*
 * Dispatches the command line to one of the commands in the command table and turns the outcome
 * into an exit status. runTool is the entry: it refuses an empty line, lets runCommand do the work
 * and checks at the end that the output got out. runCommand answers help and version requests
 * itself, then looks up the command and runs it on the remaining words. usageError and
 * commandFailed are shared with the commands, so that error lines look alike.
 */
#include "tool.hpp"

#include "command_table.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <exception>

namespace qdb {
namespace {

constexpr std::string_view ToolName = "quorvine-db";

bool isHelp(const std::string& word) {
    return word == "--help" || word == "-h";
}

void listCommands(std::ostream& out) {
    out << "usage: " << ToolName << " COMMAND [ARGUMENTS]\n\n"
        << "Writes and shows the files of a quorvine family database.\n\ncommands:\n";
    for (const Command* command : commandTable()) {
        out << "  " << command->usage << "\n      " << command->summary << '\n';
    }
    out << "\n'" << ToolName << " COMMAND --help' tells more about one command; '" << ToolName
        << " --version' tells the version.\n";
}

void showHelp(const Command& command, std::ostream& out) {
    out << "usage: " << ToolName << ' ' << command.usage << "\n\n" << command.summary << '\n';
    if (!command.help.empty()) {
        out << '\n' << command.help;
    }
}

// Names have to match exactly; a null result means there is no such command.
const Command* findCommand(std::string_view name) {
    for (const Command* command : commandTable()) {
        if (command->name == name) {
            return command;
        }
    }
    return nullptr;
}

} // namespace

// Returns the Usage status so that a command can end with it directly.
int usageError(const Command& command, Streams io) {
    io.err << "usage: " << ToolName << ' ' << command.usage << '\n';
    return exit_status::Usage;
}

int commandFailed(const Command& command, Streams io, const std::string& message) {
    io.err << ToolName << ' ' << command.name << ": " << message << '\n';
    return exit_status::Failed;
}

namespace {

// Needs at least one word, since it reads args.front() at once; runTool sees to that.
int runCommand(Arguments args, Streams io) {
    if (isHelp(args.front())) {
        listCommands(io.out);
        return exit_status::Ok;
    }
    if (args.front() == "--version") {
        io.out << ToolName << ' ' << QUORVINE_VERSION << '\n';
        return exit_status::Ok;
    }
    const Command* command = findCommand(args.front());
    if (command == nullptr) {
        io.err << ToolName << ": unknown command '" << platform::shown(args.front())
               << "' (try --help)\n";
        return exit_status::Usage;
    }
    const auto rest = args.subspan(1);
    // A help word anywhere after the command wins, even where an option would take it as its
    // value, and the command does not run. 'select DB --save --help' shows the help and writes
    // nothing.
    if (std::any_of(rest.begin(), rest.end(), isHelp)) {
        showHelp(*command, io.out);
        return exit_status::Ok;
    }
    // The commands use no throwing calls; should one slip in (or memory run out), the user
    // still gets one line and a status instead of an abort.
    try {
        return command->run(rest, io);
    } catch (const std::exception& e) {
        return commandFailed(*command, io, platform::shown(std::string_view(e.what())));
    }
}

} // namespace

int runTool(Arguments args, Streams io) {
    if (args.empty()) {
        io.err << "usage: " << ToolName << " COMMAND [ARGUMENTS] (try --help)\n";
        return exit_status::Usage;
    }
    const int status = runCommand(args, io);
    // A listing lost on a full disk or a closed pipe is a failure, not a success; a command
    // that failed has said why already.
    if (!io.out.flush() && status == exit_status::Ok) {
        io.err << ToolName << ": cannot write the standard output\n";
        return exit_status::Failed;
    }
    return status;
}

} // namespace qdb
