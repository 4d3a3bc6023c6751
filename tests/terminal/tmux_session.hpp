#pragma once

#include "support/temp_dir.hpp"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace terminal_testing {

using namespace std::chrono_literals;

// Generous: a loaded machine must never fail a test by being slow.
inline constexpr std::chrono::milliseconds DefaultTimeout = 15s;

struct TmuxOptions {
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";
    // The program's working directory; empty keeps the test's own.
    std::filesystem::path directory{};
};

// One program running in a detached tmux session on a tmux server of its own, so tests can
// drive a real terminal. The server goes when the session goes out of scope, pass or fail;
// the pane stays after the program ends, so its last screen and exit status can be read.
class TmuxSession {
  public:
    explicit TmuxSession(const std::vector<std::string>& command, TmuxOptions options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // False when tmux could not start the program; failure() says why.
    bool started() const { return started_; }
    const std::string& failure() const { return failure_; }

    // Keys by their tmux names: "F1", "Home", "C-End", "M-F2", "BTab", "Escape", "C-c".
    void press(std::initializer_list<std::string_view> keys) const;
    // Text typed as it stands, UTF-8 included.
    void type(std::string_view text) const;
    // Bytes exactly as a terminal would send them, for keys tmux has no name for.
    void sendBytes(std::string_view bytes) const;
    void resize(int columns, int rows) const;
    // Takes the terminal away from under the program, as a closed terminal window does.
    void hangUp() const;

    // The pane's rows as text, trailing blanks cut; row(1) is the top row.
    std::vector<std::string> screen() const;
    std::string row(int row) const;
    // One row with its colours as SGR escape sequences.
    std::string colouredRow(int row) const;
    // A tmux format expanded for the pane, such as "#{cursor_flag}".
    std::string query(std::string_view format) const;

    // Poll the pane until the text shows anywhere, or on one row; false after the time-out.
    bool waitFor(std::string_view text, std::chrono::milliseconds timeout = DefaultTimeout) const;
    bool waitForRow(int row, std::string_view text,
                    std::chrono::milliseconds timeout = DefaultTimeout) const;
    // Poll until a format expands to the value, for what shows on no row (the bell, the cursor).
    bool waitForQuery(std::string_view format, std::string_view value,
                      std::chrono::milliseconds timeout = DefaultTimeout) const;
    // The program's exit status once it has ended (128 + n when signal n ended it); nothing
    // after the time-out.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = DefaultTimeout) const;

    // The process id of the command, for tests that send it signals; 0 when it has ended.
    pid_t programProcess() const;

    // The whole pane, framed, for failure messages.
    std::string dump() const;

  private:
    struct Result {
        int status = -1;
        std::string output;
    };
    Result tmux(std::vector<std::string> arguments) const;
    template <typename Condition>
    bool pollUntil(Condition condition, std::chrono::milliseconds timeout) const;

    testing_support::TempDir dir_;
    std::string socket_;
    std::filesystem::path statusFile_;
    bool started_ = false;
    std::string failure_;
};

// `command` run from a shell that, once it ends, prints "restored STATUS" when the terminal
// modes are what they were before it started, or "changed STATUS", and then stays, so that
// the pane's modes can still be queried.
std::vector<std::string> checkingTerminalModes(const std::vector<std::string>& command);

} // namespace terminal_testing
