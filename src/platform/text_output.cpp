#include "platform/text_output.hpp"

#include "platform/fixed_text.hpp"
#include "platform/message_tail.hpp"
#include "platform/program_launch.hpp"
#include "platform/record_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/terminal_guard.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// A printer or serial port is a node of /dev; a missing one is a missing port.
bool amongDevices(const std::filesystem::path& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec).lexically_normal();
    auto part = absolute.begin();
    return !ec && part != absolute.end() && ++part != absolute.end() && *part == "dev";
}

OutputResult failed(int error, std::size_t written = 0) {
    return OutputResult{false, std::strerror(error != 0 ? error : EIO), written};
}

// Writes all of `bytes` to a descriptor, carrying on after interruptions and short writes.
OutputResult writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A printer that takes nothing must not hold the program when the user leaves it
        // with Ctrl+C: the interrupted write fails, and the next key wait ends the program.
        if (put < 0 && errno == EINTR && terminal_guard::pendingSignal() == 0) {
            continue;
        }
        if (put <= 0) {
            return failed(put < 0 ? errno : ENOSPC, done);
        }
        done += static_cast<std::size_t>(put);
    }
    return OutputResult{true, {}, done};
}

OutputResult outputResultOf(const SaveResult& result, std::size_t written = 0) {
    return OutputResult{result.saved, result.reason, written};
}

class FileOutput final : public TextOutput {
  public:
    OutputResult write(std::span<const std::uint8_t> bytes) override {
        std::size_t written = 0;
        const auto saved = file_.write(bytes, &written);
        return outputResultOf(saved, written);
    }
    OutputResult writeTaking(SaveBytes& bytes) override {
        std::size_t written = 0;
        const auto saved = file_.writeTaking(bytes, &written);
        return outputResultOf(saved, written);
    }
    OutputResult waitUntilWritten() override {
        return file_.active() ? outputResultOf(file_.waitUntilWritten()) : OutputResult{};
    }
    OutputResult close() override {
        return file_.active() ? outputResultOf(file_.commit()) : OutputResult{};
    }
    void abandon() override { file_.abandon(); }
    SafeSaveStream file_;
};

class DeviceOutput final : public TextOutput {
  public:
    explicit DeviceOutput(int fd) : fd_(fd) {}
    ~DeviceOutput() override {
        (void)close(); // a destructor cannot report; the report's own close did
    }
    OutputResult write(std::span<const std::uint8_t> bytes) override {
        if (fd_ < 0) {
            return failed(EBADF);
        }
        return writeAll(fd_, bytes);
    }
    OutputResult close() override {
        if (fd_ < 0) {
            return {};
        }
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? OutputResult{} : failed(errno);
    }

  private:
    int fd_;
};

// A write to a spooler that has gone would raise SIGPIPE and end the program; while this lives
// the signal is held, and one raised by our own write is taken back, so the write just fails.
class HeldBrokenPipe {
  public:
    HeldBrokenPipe() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    ~HeldBrokenPipe() {
        if (raised_ && !wasPending_) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{0, 0};
            while (sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    void raised() { raised_ = true; }

  private:
    sigset_t previous_{};
    bool wasPending_ = false;
    bool raised_ = false;
};

std::vector<std::string> splitAtBlanks(std::string_view command) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < command.size()) {
        const auto start = command.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        const auto end = std::min(command.find_first_of(" \t", start), command.size());
        words.emplace_back(command.substr(start, end - start));
        at = end;
    }
    return words;
}

// The spooler's own messages, read while it runs so that it never waits on them; only their
// end is kept.
class SpoolerMessages {
  public:
    explicit SpoolerMessages(int fd) : fd_(fd) {}
    SpoolerMessages(const SpoolerMessages&) = delete;
    SpoolerMessages& operator=(const SpoolerMessages&) = delete;
    ~SpoolerMessages() { stop(); }

    int fd() const { return fd_; }
    // Takes what is there now, without waiting; the end of the messages closes the pipe.
    void drain() {
        std::array<char, 16384> chunk{};
        while (fd_ >= 0) {
            const ssize_t got = ::read(fd_, chunk.data(), chunk.size());
            if (got > 0) {
                tail_.add(std::span<const char>(chunk.data(), static_cast<std::size_t>(got)));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                if (got == 0 || errno != EAGAIN) {
                    stop();
                }
                return;
            }
        }
    }
    void stop() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    std::string lastLine() const { return tail_.lastLine(); }

  private:
    int fd_;
    MessageTail tail_;
};

class SpoolerOutput final : public TextOutput {
  public:
    SpoolerOutput(std::string program, pid_t child, int input, int messages)
        : program_(std::move(program)), child_(child), input_(input), messages_(messages),
          exited_(static_cast<int>(::syscall(SYS_pidfd_open, child, 0))) {}
    ~SpoolerOutput() override {
        (void)close(); // a destructor cannot report; the report's own close did
    }
    // Stopped before its input ends, so that no job of the start codes alone is queued.
    void abandon() override {
        if (child_ >= 0) {
            ::kill(child_, SIGKILL);
        }
        (void)close(); // the spooler was stopped on purpose: its exit status says nothing
    }

    OutputResult write(std::span<const std::uint8_t> bytes) override {
        if (input_ < 0) {
            return failed(EBADF);
        }
        HeldBrokenPipe held;
        std::size_t done = 0;
        while (done < bytes.size()) {
            pollfd ready[] = {{input_, POLLOUT, 0}, {messages_.fd(), POLLIN, 0}};
            if (::poll(ready, 2, -1) < 0) {
                // As for any device: Ctrl+C ends a write the spooler does not take.
                if (errno == EINTR && terminal_guard::pendingSignal() == 0) {
                    continue;
                }
                return failed(errno, done);
            }
            if (ready[1].revents != 0) {
                messages_.drain();
            }
            if (ready[0].revents == 0) {
                continue;
            }
            const ssize_t put = ::write(input_, bytes.data() + done, bytes.size() - done);
            if (put >= 0) {
                done += static_cast<std::size_t>(put);
            } else if (errno == EPIPE) {
                held.raised();
                return OutputResult{false, program_ + " stopped reading", done};
            } else if (errno != EAGAIN && errno != EINTR) {
                return failed(errno, done);
            }
        }
        return OutputResult{true, {}, done};
    }

    OutputResult close() override {
        if (child_ < 0) {
            return {};
        }
        ::close(input_);
        input_ = -1;
        int status = 0;
        pid_t waited = 0;
        while ((waited = ::waitpid(child_, &status, WNOHANG)) == 0 ||
               (waited < 0 && errno == EINTR)) {
            // Without a process descriptor (an old kernel) the end is looked for now and then.
            pollfd ready[] = {{exited_, POLLIN, 0}, {messages_.fd(), POLLIN, 0}};
            if (::poll(ready, 2, exited_ < 0 ? 50 : -1) < 0 && errno == EINTR &&
                terminal_guard::pendingSignal() != 0) {
                ::kill(child_, SIGTERM); // the user is leaving: a spooler that hangs goes too
            }
            if (ready[1].revents != 0) {
                messages_.drain();
            }
        }
        child_ = -1;
        if (exited_ >= 0) {
            ::close(exited_);
            exited_ = -1;
        }
        OutputResult result;
        if (waited < 0) {
            result = failed(errno);
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            result.ok = false;
            result.reason = program_ + " exited with status " + std::to_string(WEXITSTATUS(status));
        } else if (WIFSIGNALED(status)) {
            result.ok = false;
            result.reason = program_ + " was ended by signal " + std::to_string(WTERMSIG(status));
        }
        // What it said last; a program it left running may go on holding the pipe.
        messages_.drain();
        messages_.stop();
        if (!result.ok) {
            const auto said = messages_.lastLine();
            if (!said.empty()) {
                result.reason += ": " + said;
            }
        }
        return result;
    }

  private:
    std::string program_;
    pid_t child_;
    int input_;
    SpoolerMessages messages_;
    int exited_;
};

class ScreenOutput final : public TextOutput {
  public:
    static constexpr int LastRow = ScreenBuffer::Rows - 1; // the status line stays

    explicit ScreenOutput(ScreenBuffer& screen) : screen_(screen) {
        row_ = std::min(screen.cursorRow(), LastRow);
        column_ = screen.cursorColumn();
    }

    OutputResult write(std::span<const std::uint8_t> bytes) override {
        for (const std::uint8_t byte : bytes) {
            switch (byte) {
            case '\r':
                column_ = 1;
                wrapPending_ = false;
                break;
            case '\n':
                lineFeed();
                wrapPending_ = false;
                break;
            case '\b':
                column_ = std::max(1, column_ - 1);
                wrapPending_ = false;
                break;
            default:
                if (wrapPending_) {
                    column_ = 1;
                    lineFeed();
                    wrapPending_ = false;
                }
                screen_.put(row_, column_, byte, screen_.attribute());
                // The last column keeps the cursor until more text comes, so a full line
                // followed by its line end leaves no empty row.
                if (column_ == ScreenBuffer::Columns) {
                    wrapPending_ = true;
                } else {
                    ++column_;
                }
            }
        }
        screen_.moveCursor(row_, column_);
        return OutputResult{true, {}, bytes.size()};
    }
    OutputResult close() override { return {}; }

  private:
    void lineFeed() {
        if (row_ == LastRow) {
            screen_.scrollUp(1, LastRow);
        } else {
            ++row_;
        }
    }

    ScreenBuffer& screen_;
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
};

} // namespace

OpenedOutput openFileOutput(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        return openDeviceOutput(path);
    }
    auto output = std::make_unique<FileOutput>();
    const auto begun = output->file_.begin(path);
    if (!begun) {
        return OpenedOutput{nullptr, begun.reason};
    }
    return OpenedOutput{std::move(output), {}};
}

OpenedOutput openDeviceOutput(const std::filesystem::path& path) {
    // A device setting that names an ordinary file is a file: replaced whole, never
    // overwritten in place with the end of an older report left behind. So is one that names
    // a file not made yet, anywhere but among the devices.
    struct stat info {};
    const bool there = ::stat(path.c_str(), &info) == 0;
    if ((there && S_ISREG(info.st_mode)) || (!there && errno == ENOENT && !amongDevices(path))) {
        return openFileOutput(path);
    }
    // Never created: a missing printer port must not become a file. Opened without waiting,
    // as a serial line can hold an open until its carrier comes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return OpenedOutput{nullptr, std::strerror(errno)};
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return OpenedOutput{nullptr, std::strerror(error)};
    }
    return OpenedOutput{std::make_unique<DeviceOutput>(fd), {}};
}

OpenedOutput openSpoolerOutput(std::string_view command) {
    auto words = splitAtBlanks(command);
    if (words.empty()) {
        return OpenedOutput{nullptr, "no spooler command given"};
    }
    std::filesystem::path program = words.front();
    if (words.front().find('/') == std::string::npos) {
        const auto found = findOnPath(words.front());
        if (!found) {
            return OpenedOutput{nullptr, words.front() + ": " + std::strerror(ENOENT)};
        }
        program = *found;
    }
    // Our ends do not wait: the spooler's messages are read while its input is written.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return OpenedOutput{nullptr, std::strerror(errno)};
    }
    // What the spooler says would land on the screen; its end is kept to explain a failure.
    int messageFds[2];
    if (::pipe2(messageFds, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return OpenedOutput{nullptr, std::strerror(error)};
    }
    ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
    ::fcntl(messageFds[0], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, messageFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, messageFds[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[0]);
    ::close(messageFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        ::close(messageFds[0]);
        return OpenedOutput{nullptr, words.front() + ": " + std::strerror(spawned)};
    }
    return OpenedOutput{
        std::make_unique<SpoolerOutput>(words.front(), child, pipeFds[1], messageFds[0]), {}};
}

std::unique_ptr<TextOutput> openScreenOutput(ScreenBuffer& screen) {
    return std::make_unique<ScreenOutput>(screen);
}

DeviceEnvironment systemDeviceEnvironment() {
    return DeviceEnvironment{
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (value == nullptr) {
                return std::nullopt;
            }
            return std::string(value);
        },
        [](const std::string& program) { return findOnPath(program).has_value(); }};
}

OutputTarget outputTargetFor(std::string_view channelName, const DeviceEnvironment& environment) {
    struct Device {
        const char* name;
        const char* variable;
        bool printer;
        const char* port;
    };
    static constexpr Device devices[] = {{"LPT1:", "QUORVINE_LPT1", true, "/dev/lp0"},
                                         {"LPT2:", "QUORVINE_LPT2", true, "/dev/lp1"},
                                         {"COM1:", "QUORVINE_COM1", false, "/dev/ttyS0"},
                                         {"COM2:", "QUORVINE_COM2", false, "/dev/ttyS1"}};
    const std::string name(withoutTrailingBlanks(channelName));
    if (name == "SCRN:") {
        return {OutputTarget::Kind::Screen, name};
    }
    for (const auto& device : devices) {
        if (name != device.name) {
            continue;
        }
        const auto value = environment.variable ? environment.variable(device.variable)
                                                : std::optional<std::string>{};
        if (value && !value->empty()) {
            if (value->front() == '|') {
                return {OutputTarget::Kind::Spooler, value->substr(1)};
            }
            return {OutputTarget::Kind::Device, *value};
        }
        if (device.printer && environment.installed && environment.installed("lp")) {
            return {OutputTarget::Kind::Spooler, "lp"};
        }
        return {OutputTarget::Kind::Device, device.port};
    }
    return {OutputTarget::Kind::File, name};
}

OpenedOutput openOutput(const OutputTarget& target, ScreenBuffer& screen) {
    if (target.kind == OutputTarget::Kind::Screen) {
        return OpenedOutput{openScreenOutput(screen), {}};
    }
    return openOffScreenOutput(target);
}

OpenedOutput openOffScreenOutput(const OutputTarget& target) {
    switch (target.kind) {
    case OutputTarget::Kind::Screen:
        return OpenedOutput{nullptr, "there is no screen to show it on"};
    case OutputTarget::Kind::Spooler:
        return openSpoolerOutput(target.location);
    case OutputTarget::Kind::Device:
        return openDeviceOutput(target.location);
    case OutputTarget::Kind::File:
        break;
    }
    const auto path = resolveFileName(target.location);
    if (path.empty()) {
        return OpenedOutput{nullptr, std::strerror(ENOENT)};
    }
    return openFileOutput(path);
}

} // namespace platform
