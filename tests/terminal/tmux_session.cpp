/*
 * Drives a program inside a private tmux server, so that tests can send keys, resize the terminal
 * and read back what it shows. The constructor writes a configuration and starts a detached
 * session whose small shell runs the command and records its exit status. Every later action runs
 * one tmux client through tmux(), which collects its output. The waiting methods repeat such reads
 * through pollUntil, and the destructor ends the server and what still runs in the pane.
 */
#include "terminal/tmux_session.hpp"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace terminal_testing {
namespace {

constexpr auto PollInterval = 20ms;
// Names the session at creation and serves as the target of the later commands.
const std::string Pane = "main";

// Turns bytes into blank-separated hex pairs: "\x1b[A" becomes "1b 5b 41". The loop variable is
// unsigned because a negative char would print as more than two digits and be cut off by the
// four-byte buffer.
std::string hexBytes(std::string_view bytes) {
    std::string out;
    std::array<char, 4> hex{};
    for (unsigned char byte : bytes) {
        std::snprintf(hex.data(), hex.size(), "%02x", byte);
        out += out.empty() ? "" : " ";
        out += hex.data();
    }
    return out;
}

} // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& command, TmuxOptions options)
    : socket_((dir_ / "tmux.socket").string()), statusFile_(dir_ / "exit.status") {
    const auto config = dir_ / "tmux.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux reads it. remain-on-exit keeps the last screen readable after the program ends, and the
    // empty format keeps tmux from adding a text of its own to it.
    std::ofstream(config) << "set -g default-terminal \"" << options.term << "\"\n"
                          << "set -g status off\n"
                          << "set -g remain-on-exit on\n"
                          << "set -g remain-on-exit-format \"\"\n"
                          << "set -g default-shell /bin/sh\n";
    std::vector<std::string> arguments = {"-f",          config.string(),
                                          "new-session", "-d",
                                          "-s",          Pane,
                                          "-x",          std::to_string(options.columns),
                                          "-y",          std::to_string(options.rows)};
    if (!options.directory.empty()) {
        arguments.insert(arguments.end(), {"-c", options.directory.string()});
    }
    // tmux now and then leaves an ended program unreaped and so never learns its status; a
    // small shell records it instead. It outlives the keyboard's signals, which the program
    // takes itself, but not a hang-up, so nothing is left behind.
    arguments.insert(arguments.end(),
                     {"sh", "-c", "trap : INT QUIT; f=$1; shift; \"$@\"; echo $? >\"$f\"", "sh",
                      statusFile_.string()});
    // The script moves the status file into f and shifts, which leaves exactly these words as
    // "$@". As separate arguments they need no further quoting.
    arguments.insert(arguments.end(), command.begin(), command.end());
    const auto result = tmux(arguments);
    // Success means only that the session exists; the program may not have drawn anything yet.
    // Nothing is thrown, so callers check started() first.
    started_ = result.status == 0;
    failure_ = started_ ? "" : "tmux did not start the session: " + result.output;
}

TmuxSession::~TmuxSession() {
    // The pid must be asked for while the server still runs. It also names the process group, as
    // tmux starts each pane in a session of its own. A reply that is not a number gives 0, and the
    // kill is then skipped, since group 0 would be the test's own.
    const auto group = std::atoi(query("#{pane_pid}").c_str());
    tmux({"kill-server"});
    // Whatever survived the hang-up (a program that ignores it) goes too.
    if (group > 0) {
        ::kill(-group, SIGKILL);
    }
}

// Runs one tmux command to its end and returns its exit status with stdout and stderr joined. The
// arguments are taken by value because the socket options go in front and the spawn call wants
// writable strings.
TmuxSession::Result TmuxSession::tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_});
    // These pointers refer into arguments, which must not change from here on.
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    Result result;
    int pipe[2];
    // Close-on-exec keeps the child from holding spare copies of the pipe; the duplicates made for
    // 1 and 2 stay open.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        result.output = "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        result.output = "tmux could not be run";
        return result;
    }
    // Output is drained before waitpid, as a child blocked on a full pipe would never exit. The
    // loop ends once all write ends are closed, which is why the parent closes its own first.
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A client killed by a signal gives -1, so it cannot pass for success.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// tmux reads these as key names, such as "F3" or "C-c".
void TmuxSession::press(std::initializer_list<std::string_view> keys) const {
    std::vector<std::string> arguments = {"send-keys", "-t", Pane};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

// The -l flag sends the text literally, so a word like "Enter" is typed and not pressed.
void TmuxSession::type(std::string_view text) const {
    tmux({"send-keys", "-t", Pane, "-l", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) const {
    std::vector<std::string> arguments = {"send-keys", "-t", Pane, "-H"};
    std::istringstream words(hexBytes(bytes));
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) const {
    tmux({"resize-window", "-t", Pane, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// Ending the server closes the pane's terminal, which hangs up the programs on it. The calls that
// ask tmux get no screen after this.
void TmuxSession::hangUp() const {
    tmux({"kill-server"});
}

// Takes a fresh capture of the visible rows, without trailing blanks; a blank row becomes an empty
// string.
std::vector<std::string> TmuxSession::screen() const {
    std::vector<std::string> rows;
    std::istringstream lines(tmux({"capture-pane", "-p", "-t", Pane}).output);
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return rows;
}

// Rows count from 1, and a row outside the capture reads as empty.
std::string TmuxSession::row(int row) const {
    const auto rows = screen();
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string{};
}

std::string TmuxSession::colouredRow(int row) const {
    const auto line = std::to_string(row - 1);
    auto text = tmux({"capture-pane", "-p", "-e", "-t", Pane, "-S", line, "-E", line}).output;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string TmuxSession::query(std::string_view format) const {
    auto text = tmux({"display-message", "-p", "-t", Pane, std::string(format)}).output;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

template <typename Condition>
bool TmuxSession::pollUntil(Condition condition, std::chrono::milliseconds timeout) const {
    // The condition is tried before the clock is looked at, so it runs at least once even with a
    // zero timeout, and once more after the last sleep.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds timeout) const {
    return pollUntil(
        [&] {
            for (const auto& line : screen()) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
            return false;
        },
        timeout);
}

bool TmuxSession::waitForRow(int row, std::string_view text,
                             std::chrono::milliseconds timeout) const {
    // The parameter hides the method of the same name, hence this->.
    return pollUntil([&] { return this->row(row).find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::waitForQuery(std::string_view format, std::string_view value,
                               std::chrono::milliseconds timeout) const {
    return pollUntil([&] { return query(format) == value; }, timeout);
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
    std::optional<int> status;
    pollUntil(
        [&] {
            // The shell creates the file before it writes the number, so an empty file counts as
            // not ended yet. On timeout the result stays empty.
            std::ifstream file(statusFile_);
            int value = 0;
            if (file >> value) {
                status = value;
            }
            return status.has_value();
        },
        timeout);
    return status;
}

// Gives the child of the recording shell, or 0 if there is none. For a command wrapped by
// checkingTerminalModes that is the checking shell, not the program under test.
pid_t TmuxSession::programProcess() const {
    const auto shell = query("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
}

std::string TmuxSession::dump() const {
    std::string out = "screen:\n";
    for (const auto& line : screen()) {
        out += "|" + line + "\n";
    }
    return out;
}

// Wraps a command so that the terminal modes before and after it are compared. The trap runs a
// no-op instead of ignoring the signals, because ignored signals would be inherited by the command
// while caught ones return to their default. Core dumps are off for the cases that die by a
// signal. The final sleep holds the pane open, so the recorded exit status comes only after it
// ends.
std::vector<std::string> checkingTerminalModes(const std::vector<std::string>& command) {
    std::vector<std::string> shell = {
        "sh", "-c",
        "trap : INT QUIT; ulimit -c 0; before=$(stty -g); \"$@\"; status=$?; "
        "if [ \"$(stty -g)\" = \"$before\" ]; then echo \"restored $status\"; "
        "else echo \"changed $status\"; fi; exec sleep 600",
        "sh"};
    shell.insert(shell.end(), command.begin(), command.end());
    return shell;
}

} // namespace terminal_testing
