#include "platform/safe_save.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

enum class Step { Create, Chmod, Write, Flush, Close, Rename, OpenFolder, FlushFolder };

const char* stepName(Step step) {
    switch (step) {
    case Step::Create:
        return "create";
    case Step::Chmod:
        return "chmod";
    case Step::Write:
        return "write";
    case Step::Flush:
        return "flush";
    case Step::Close:
        return "close";
    case Step::Rename:
        return "rename";
    case Step::OpenFolder:
        return "open folder";
    case Step::FlushFolder:
        return "flush folder";
    }
    return "?";
}

// The real calls, seen step by step: a step can be made to fail with an error, the process can
// be killed just before or just after it, and the temporary names come from a script. Each call
// is seen with the thread it came from, and two calls at once are caught.
class WatchedSaveSystem : public platform::RealSaveSystem {
  public:
    struct Call {
        Step step;
        std::string path;
        std::thread::id thread = std::this_thread::get_id();
    };

    std::optional<Step> failAt;
    int failWith = EIO;
    std::optional<Step> killBefore;
    std::optional<Step> killAfter;
    std::size_t writeLimit = 0; // the most one write takes, when not 0
    bool interruptFirstWrite = false;
    std::vector<std::uint64_t> names; // random numbers handed out first, in order
    bool pretendNamesTaken = false;   // answer every creation with "exists", creating nothing

    bool refuseWriteback = false;
    // The room left on the disk, when set: a write takes what fits, and one with no room left
    // fails with "no space".
    std::optional<std::uint64_t> spaceLeft;
    std::chrono::milliseconds writeTime{0}; // how long each write takes, for a slow disk
    std::atomic<bool> overlapped = false;

    std::vector<Call> calls;
    std::vector<std::string> namesTried;
    // The ranges handed to the system to write out early, as offset and length.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> writebacks;

    int open(const char* path, int flags, std::uint32_t mode) override {
        const OneAtATime call(*this);
        const Step step = (flags & O_DIRECTORY) != 0 ? Step::OpenFolder : Step::Create;
        if (step == Step::Create) {
            namesTried.emplace_back(path);
            if (pretendNamesTaken) {
                errno = EEXIST;
                return -1;
            }
        }
        if (!enter(step, path)) {
            return -1;
        }
        const int fd = RealSaveSystem::open(path, flags, mode);
        if (fd >= 0) {
            paths_[fd] = path;
            openFds_.insert(fd);
            if (step == Step::OpenFolder) {
                folderFd_ = fd;
            }
        }
        leave(step);
        return fd;
    }
    int fchmod(int fd, std::uint32_t mode) override {
        const OneAtATime call(*this);
        return run(Step::Chmod, fd, [&] { return RealSaveSystem::fchmod(fd, mode); });
    }
    long write(int fd, const std::uint8_t* data, std::size_t size) override {
        const OneAtATime call(*this);
        if (interruptFirstWrite) {
            interruptFirstWrite = false;
            errno = EINTR;
            return -1;
        }
        if (writeLimit != 0) {
            size = std::min(size, writeLimit);
        }
        if (spaceLeft == 0U) {
            calls.push_back({Step::Write, paths_[fd]});
            errno = ENOSPC;
            return -1;
        }
        if (spaceLeft) {
            size = std::min<std::size_t>(size, *spaceLeft);
        }
        std::this_thread::sleep_for(writeTime);
        const long put =
            run(Step::Write, fd, [&] { return RealSaveSystem::write(fd, data, size); });
        if (spaceLeft && put > 0) {
            *spaceLeft -= static_cast<std::uint64_t>(put);
        }
        return put;
    }
    int fsync(int fd) override {
        const OneAtATime call(*this);
        return run(fd == folderFd_ ? Step::FlushFolder : Step::Flush, fd,
                   [&] { return RealSaveSystem::fsync(fd); });
    }
    int startWriteback(int fd, std::uint64_t offset, std::uint64_t length) override {
        const OneAtATime call(*this);
        writebacks.emplace_back(offset, length);
        if (refuseWriteback) {
            errno = ENOSYS;
            return -1;
        }
        return RealSaveSystem::startWriteback(fd, offset, length);
    }
    int close(int fd) override {
        const OneAtATime call(*this);
        openFds_.erase(fd);
        if (fd == folderFd_) {
            return RealSaveSystem::close(fd);
        }
        return run(Step::Close, fd, [&] {
            // A failed close still releases the descriptor, as the system's does.
            const int closed = RealSaveSystem::close(fd);
            return failAt == Step::Close ? -1 : closed;
        });
    }
    int rename(const char* from, const char* to) override {
        const OneAtATime call(*this);
        if (!enter(Step::Rename, to)) {
            return -1;
        }
        const int renamed = RealSaveSystem::rename(from, to);
        leave(Step::Rename);
        return renamed;
    }
    std::uint64_t randomNumber() override {
        if (next_ < names.size()) {
            return names[next_++];
        }
        return RealSaveSystem::randomNumber();
    }

    bool allClosed() const { return openFds_.empty(); }
    // The threads that made the calls of a step, or of every other step.
    std::set<std::thread::id> threadsOf(Step step, bool others = false) const {
        std::set<std::thread::id> threads;
        for (const auto& call : calls) {
            if ((call.step == step) != others) {
                threads.insert(call.thread);
            }
        }
        return threads;
    }
    std::vector<Step> steps() const {
        std::vector<Step> out;
        for (const auto& call : calls) {
            if (out.empty() || out.back() != call.step) {
                out.push_back(call.step);
            }
        }
        return out;
    }

  private:
    class OneAtATime {
      public:
        explicit OneAtATime(WatchedSaveSystem& system) : system_(system) {
            if (system_.inside_.fetch_add(1) != 0) {
                system_.overlapped = true;
            }
        }
        ~OneAtATime() { system_.inside_.fetch_sub(1); }
        OneAtATime(const OneAtATime&) = delete;
        OneAtATime& operator=(const OneAtATime&) = delete;

      private:
        WatchedSaveSystem& system_;
    };

    bool enter(Step step, const std::string& path) {
        calls.push_back({step, path});
        if (killBefore == step) {
            ::raise(SIGKILL);
        }
        if (failAt == step && step != Step::Close) {
            errno = failWith;
            return false;
        }
        return true;
    }
    void leave(Step step) {
        if (killAfter == step) {
            ::raise(SIGKILL);
        }
    }
    template <typename Call> auto run(Step step, int fd, Call call) -> decltype(call()) {
        if (!enter(step, paths_[fd])) {
            return -1;
        }
        const auto result = call();
        if (step == Step::Close && failAt == Step::Close) {
            errno = failWith;
        }
        leave(step);
        return result;
    }

    std::atomic<int> inside_ = 0;
    std::size_t next_ = 0;
    int folderFd_ = -1;
    std::set<int> openFds_;
    std::map<int, std::string> paths_;
};

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const std::string OldContent = "the old file, whole";
const std::string NewContent(10000, 'n');

TEST(SafeSave, ReplacesTheTargetAndFlushesTheFileThenTheFolder) {
    TempDir dir;
    const auto target = dir / "SESSION.BLK";
    writeFile(target, OldContent);
    WatchedSaveSystem system;
    system.writeLimit = 3000; // short writes are carried on
    system.interruptFirstWrite = true;
    const auto saved = platform::saveFileSafely(target, bytesOf(NewContent), system);
    ASSERT_TRUE(saved) << saved.reason;
    EXPECT_EQ(testing_support::fileText(target), NewContent);
    EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"SESSION.BLK"});
    EXPECT_TRUE(system.allClosed());
    const std::vector<Step> expected{Step::Create,     Step::Chmod,      Step::Write,
                                     Step::Flush,      Step::Close,      Step::Rename,
                                     Step::OpenFolder, Step::FlushFolder};
    EXPECT_EQ(system.steps(), expected);
    // The temporary file is flushed under its own name, beside the target; the folder flushed
    // is the target's.
    EXPECT_EQ(fs::path(system.calls[0].path).parent_path(), dir.path());
    EXPECT_EQ(system.calls.at(system.calls.size() - 2).path, dir.path().string());
}

TEST(SafeSave, ALargeFileIsHandedToTheDiskInPiecesWhileItIsWritten) {
    // Written as a report is, 64 KiB at a time: every written byte but the last piece is
    // handed over once, in order, and a system that refuses the hint still saves the file.
    const std::string piece(64 * 1024, 'r');
    constexpr int Pieces = 56;
    for (const bool refused : {false, true}) {
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        WatchedSaveSystem system;
        system.refuseWriteback = refused;
        platform::SafeSaveStream stream(system);
        ASSERT_TRUE(stream.begin(target));
        for (int i = 0; i < Pieces; ++i) {
            ASSERT_TRUE(stream.write(bytesOf(piece)));
        }
        ASSERT_TRUE(stream.commit()) << refused;
        EXPECT_EQ(fs::file_size(target), piece.size() * Pieces) << refused;
        ASSERT_FALSE(system.writebacks.empty()) << refused;
        std::uint64_t next = 0;
        for (const auto& [offset, length] : system.writebacks) {
            EXPECT_EQ(offset, next) << refused;
            EXPECT_GE(length, 1024U * 1024U) << refused;
            next = offset + length;
        }
        EXPECT_LE(next, piece.size() * Pieces) << refused;
        EXPECT_GT(next + 1024U * 1024U, piece.size() * Pieces) << refused;
    }
    // A small file is left to the flush at the end.
    TempDir dir;
    WatchedSaveSystem system;
    ASSERT_TRUE(platform::saveFileSafely(dir / "SESSION.BLK", bytesOf(NewContent), system));
    EXPECT_TRUE(system.writebacks.empty());
}

// Bytes that differ from place to place, so that anything written twice, left out or out of
// order shows.
std::string unevenBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

constexpr std::size_t ReportPiece = 64 * 1024;

// How a report's writer passes its pieces on: copied, handed over whole, or the two in turns
// (a piece copied in part waits in the writer when the next is handed over).
enum class Handing { Copied, HandedOver, InTurns };
constexpr std::array EveryHanding{Handing::Copied, Handing::HandedOver, Handing::InTurns};

// Writes `content` a report's piece at a time, as the report's writer does: after a failure
// `again` says whether to try what is left, which then goes out copied. False when it gave up.
template <typename Again>
bool writeLikeAReport(platform::SafeSaveStream& stream, std::string_view content, Again again,
                      Handing handing = Handing::Copied) {
    for (std::size_t at = 0; at < content.size(); at += ReportPiece) {
        const auto piece = content.substr(at, ReportPiece);
        auto rest = bytesOf(piece);
        const bool handedOver = handing == Handing::HandedOver ||
                                (handing == Handing::InTurns && at / ReportPiece % 2 == 1);
        std::size_t taken = 0;
        auto written = platform::SaveResult{};
        if (handedOver) {
            platform::SaveBytes whole(rest.begin(), rest.end());
            written = stream.writeTaking(whole, &taken);
            EXPECT_EQ(whole.empty(), static_cast<bool>(written));
        } else {
            written = stream.write(rest, &taken);
        }
        for (; !written; written = stream.write(rest, &taken)) {
            if (!again(written.reason)) {
                return false;
            }
            rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(taken));
        }
    }
    return true;
}

TEST(SafeSave, ASmallSaveOrOneWrittenInOneGoIsWrittenByTheCallerAlone) {
    for (const std::size_t size : {NewContent.size(), std::size_t{3} << 20}) {
        TempDir dir;
        WatchedSaveSystem system;
        ASSERT_TRUE(
            platform::saveFileSafely(dir / "SELECT.WRK", bytesOf(unevenBytes(size)), system));
        EXPECT_EQ(system.threadsOf(Step::Write, true), std::set{std::this_thread::get_id()});
        EXPECT_EQ(system.threadsOf(Step::Write), std::set{std::this_thread::get_id()});
    }
    // A stream's first large piece too: a save that is no bigger is never written behind.
    TempDir dir;
    WatchedSaveSystem system;
    platform::SafeSaveStream stream(system);
    ASSERT_TRUE(stream.begin(dir / "REPORT.TXT"));
    ASSERT_TRUE(stream.write(bytesOf(unevenBytes(ReportPiece))));
    ASSERT_TRUE(stream.commit());
    EXPECT_EQ(system.threadsOf(Step::Write), std::set{std::this_thread::get_id()});
}

TEST(SafeSave, ACallerThatRunsAheadOfASlowDiskWaitsAndTheFileStaysWhole) {
    // However many pieces the caller is ahead by when it finishes, all of them go out, in order.
    for (std::size_t pieces = 2; pieces <= 16; ++pieces) {
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        const auto content = unevenBytes(pieces * ReportPiece);
        WatchedSaveSystem system;
        system.writeTime = std::chrono::milliseconds(2);
        platform::SafeSaveStream stream(system);
        ASSERT_TRUE(stream.begin(target));
        ASSERT_TRUE(writeLikeAReport(stream, content, [](const std::string&) { return false; }));
        ASSERT_TRUE(pieces % 2 == 0 ? stream.waitUntilWritten() : stream.commit()) << pieces;
        if (pieces % 2 == 0) {
            ASSERT_TRUE(stream.commit()) << pieces;
        }
        EXPECT_EQ(testing_support::fileText(target), content) << pieces;
    }
}

TEST(SafeSave, ALargeSaveWhoseThreadCannotStartIsWrittenByTheCallerItself) {
    // No thread can be made by a user allowed no more processes; root is never held to that,
    // so the save is made as another user.
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const auto target = dir / "REPORT.TXT";
    const auto content = unevenBytes(40 * ReportPiece);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit none{0, 0};
        if ((::getuid() == 0 && ::setuid(65534) != 0) || ::setrlimit(RLIMIT_NPROC, &none) != 0) {
            ::_exit(2);
        }
        WatchedSaveSystem system;
        platform::SafeSaveStream stream(system);
        const bool saved =
            stream.begin(target) &&
            writeLikeAReport(stream, content, [](const std::string&) { return false; }) &&
            stream.commit();
        const bool alone = system.threadsOf(Step::Write) == std::set{std::this_thread::get_id()};
        ::_exit(saved && alone ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testing_support::fileText(target), content);
}

TEST(SafeSave, ALargeSaveIsWrittenBehindItsCallerOneCallAtATime) {
    for (const auto handing : EveryHanding) {
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        const auto content = unevenBytes(40 * ReportPiece + 1234);
        WatchedSaveSystem system;
        platform::SafeSaveStream stream(system);
        ASSERT_TRUE(stream.begin(target));
        ASSERT_TRUE(writeLikeAReport(
            stream, content, [](const std::string&) { return false; }, handing));
        ASSERT_TRUE(stream.waitUntilWritten());
        ASSERT_TRUE(stream.commit());
        EXPECT_EQ(testing_support::fileText(target), content);
        // The caller makes every call but the writes after its first piece, and never one while
        // the writes go on.
        const auto writers = system.threadsOf(Step::Write);
        EXPECT_EQ(writers.size(), 2U);
        EXPECT_TRUE(writers.contains(std::this_thread::get_id()));
        EXPECT_EQ(system.threadsOf(Step::Write, true), std::set{std::this_thread::get_id()});
        EXPECT_FALSE(system.overlapped);
        EXPECT_TRUE(system.allClosed());
    }
}

TEST(SafeSave, AWriteThatFailsBehindTheCallerIsToldAtTheNextCallAndARetryKeepsTheFileWhole) {
    // The disk fills in the middle of a piece past the first; the user makes room and tries
    // again, or gives up.
    const auto content = unevenBytes(40 * ReportPiece);
    struct Case {
        bool retry;
        Handing handing;
    };
    for (const auto& c : {Case{true, Handing::Copied}, Case{false, Handing::Copied},
                          Case{true, Handing::HandedOver}, Case{false, Handing::HandedOver},
                          Case{true, Handing::InTurns}}) {
        const bool retry = c.retry;
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        writeFile(target, OldContent);
        WatchedSaveSystem system;
        system.spaceLeft = 1024 * 1024 + 5000;
        platform::SafeSaveStream stream(system);
        ASSERT_TRUE(stream.begin(target));
        std::vector<std::string> reasons;
        const bool written = writeLikeAReport(stream, content, [&](const std::string& reason) {
            reasons.push_back(reason);
            system.spaceLeft.reset(); // the writes are held: nothing else looks at it now
            return retry;
        }, c.handing);
        EXPECT_EQ(reasons, std::vector<std::string>{"No space left on device"}) << retry;
        EXPECT_EQ(written, retry);
        if (retry) {
            ASSERT_TRUE(stream.commit());
            EXPECT_EQ(testing_support::fileText(target), content);
        } else {
            stream.abandon();
            EXPECT_EQ(testing_support::fileText(target), OldContent);
        }
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"REPORT.TXT"}) << retry;
        EXPECT_TRUE(system.allClosed()) << retry;
        EXPECT_FALSE(system.overlapped) << retry;
    }
}

TEST(SafeSave, AFailureOfTheLastBytesIsToldWhenTheCallerFinishesAndNeverTakenForASave) {
    const auto content = unevenBytes(40 * ReportPiece);
    const auto never = [](const std::string&) { return false; };
    for (const bool waited : {true, false}) {
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        writeFile(target, OldContent);
        WatchedSaveSystem system;
        system.spaceLeft = content.size() - 100;
        platform::SafeSaveStream stream(system);
        ASSERT_TRUE(stream.begin(target));
        ASSERT_TRUE(writeLikeAReport(stream, content, never)) << waited;
        if (waited) {
            // Told as a write is, and tried again the same way.
            const auto finished = stream.waitUntilWritten();
            EXPECT_FALSE(finished);
            EXPECT_EQ(finished.reason, "No space left on device");
            system.spaceLeft.reset();
            ASSERT_TRUE(stream.waitUntilWritten());
            ASSERT_TRUE(stream.commit());
            EXPECT_EQ(testing_support::fileText(target), content);
        } else {
            const auto committed = stream.commit();
            EXPECT_FALSE(committed);
            EXPECT_EQ(committed.reason, "No space left on device");
            EXPECT_EQ(testing_support::fileText(target), OldContent);
        }
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"REPORT.TXT"}) << waited;
        EXPECT_TRUE(system.allClosed()) << waited;
    }
}

TEST(SafeSave, KeepsTheModeOfAReplacedFileAndReplacesALinkedFileWhereItIs) {
    TempDir dir;
    fs::create_directories(dir / "real");
    const auto real = dir / "real" / "data.opt";
    writeFile(real, OldContent);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, dir / "link.opt");

    ASSERT_TRUE(platform::saveFileSafely(dir / "link.opt", bytesOf(NewContent)));
    EXPECT_TRUE(fs::is_symlink(dir / "link.opt"));
    EXPECT_EQ(testing_support::fileText(real), NewContent);
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(dir / "real"), std::set<std::string>{"data.opt"});

    // A new file is made with the creator's umask, as any new file is.
    const mode_t mask = ::umask(027);
    const auto made = platform::saveFileSafely(dir / "new.opt", bytesOf("x"));
    ::umask(mask);
    ASSERT_TRUE(made) << made.reason;
    ASSERT_EQ(::stat((dir / "new.opt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeSave, RefusesWhatCannotBeReplacedWithTheSystemsReason) {
    TempDir dir;
    fs::create_directories(dir / "FOLDER");
    writeFile(dir / "FOLDER" / "inside", "kept");
    writeFile(dir / "plain", "kept");
    struct Case {
        fs::path target;
        const char* reason;
    };
    for (const auto& c : {Case{dir / "FOLDER", "Is a directory"},
                          Case{dir / "missing" / "FILE", "No such file or directory"},
                          Case{dir / "plain" / "FILE", "Not a directory"}}) {
        const auto saved = platform::saveFileSafely(c.target, bytesOf(NewContent));
        EXPECT_FALSE(saved) << c.target;
        EXPECT_EQ(saved.reason, c.reason) << c.target;
    }
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"FOLDER", "plain"}));
    EXPECT_EQ(entriesOf(dir / "FOLDER"), std::set<std::string>{"inside"});
}

// Learns the temporary names the helper picks for the given random numbers, without it
// creating anything.
std::vector<fs::path> namesFor(const fs::path& target, const std::vector<std::uint64_t>& numbers) {
    WatchedSaveSystem probe;
    probe.names = numbers;
    probe.pretendNamesTaken = true;
    (void)platform::saveFileSafely(target, bytesOf("x"), probe); // only the names tried count
    std::vector<fs::path> names(probe.namesTried.begin(), probe.namesTried.end());
    names.resize(numbers.size());
    return names;
}

TEST(SafeSave, NeverFollowsOrReusesWhatStandsAtATemporaryName) {
    TempDir dir;
    const auto target = dir / "SESSION.BLK";
    writeFile(target, OldContent);
    writeFile(dir / "victim", "another file");
    const std::vector<std::uint64_t> numbers{11, 22, 33, 44, 55};
    const auto names = namesFor(target, numbers);
    ASSERT_EQ(std::set<fs::path>(names.begin(), names.end()).size(), numbers.size());
    for (const auto& name : names) {
        EXPECT_EQ(name.parent_path(), dir.path());
    }
    fs::create_symlink(dir / "victim", names[0]);
    fs::create_symlink(dir / "nowhere", names[1]); // a dangling link
    fs::create_directories(names[2]);
    writeFile(names[3], "a stale temporary file");

    WatchedSaveSystem system;
    system.names = numbers;
    const auto saved = platform::saveFileSafely(target, bytesOf(NewContent), system);
    ASSERT_TRUE(saved) << saved.reason;
    EXPECT_EQ(system.namesTried.size(), 5u);
    EXPECT_EQ(testing_support::fileText(target), NewContent);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(testing_support::fileText(dir / "victim"), "another file");
    EXPECT_EQ(fs::read_symlink(names[0]), dir / "victim");
    EXPECT_EQ(fs::read_symlink(names[1]), dir / "nowhere");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_TRUE(fs::is_empty(names[2]));
    EXPECT_EQ(testing_support::fileText(names[3]), "a stale temporary file");
    EXPECT_FALSE(fs::exists(names[4]));

    // When every name it could choose is taken, it gives up and leaves the target alone.
    writeFile(target, OldContent);
    WatchedSaveSystem blocked;
    blocked.names = std::vector<std::uint64_t>(1000, 11);
    const auto refused = platform::saveFileSafely(target, bytesOf(NewContent), blocked);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason, "File exists");
    EXPECT_EQ(testing_support::fileText(target), OldContent);
    EXPECT_EQ(testing_support::fileText(dir / "victim"), "another file");
}

TEST(SafeSave, AFailureAtAnyStepBeforeTheRenameLeavesTheTargetAsItWas) {
    struct Case {
        Step step;
        int error;
    };
    for (const auto& c :
         {Case{Step::Create, EACCES}, Case{Step::Chmod, EPERM}, Case{Step::Write, ENOSPC},
          Case{Step::Write, EDQUOT}, Case{Step::Flush, EIO}, Case{Step::Close, EIO},
          Case{Step::Rename, EBUSY}}) {
        for (const bool oldFileThere : {true, false}) {
            const std::string what =
                std::string(stepName(c.step)) + (oldFileThere ? ", replacing" : ", new");
            TempDir dir;
            const auto target = dir / "SESSION.BLK";
            if (oldFileThere) {
                writeFile(target, OldContent);
            } else if (c.step == Step::Chmod) {
                continue; // a new file keeps the mode it was made with
            }
            WatchedSaveSystem system;
            system.failAt = c.step;
            system.failWith = c.error;
            const auto saved = platform::saveFileSafely(target, bytesOf(NewContent), system);
            EXPECT_FALSE(saved) << what;
            EXPECT_EQ(saved.reason, std::strerror(c.error)) << what;
            EXPECT_TRUE(system.allClosed()) << what;
            if (oldFileThere) {
                EXPECT_EQ(testing_support::fileText(target), OldContent) << what;
                EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"SESSION.BLK"}) << what;
            } else {
                EXPECT_TRUE(fs::is_empty(dir.path())) << what;
            }
        }
    }
}

TEST(SafeSave, AFolderThatMayNotBeReadIsNoFailureOnceTheNewFileIsInPlace) {
    TempDir dir;
    const auto target = dir / "SESSION.BLK";
    writeFile(target, OldContent);
    WatchedSaveSystem system;
    system.failAt = Step::OpenFolder;
    system.failWith = EACCES;
    EXPECT_TRUE(platform::saveFileSafely(target, bytesOf(NewContent), system));
    EXPECT_EQ(testing_support::fileText(target), NewContent);
    EXPECT_TRUE(system.allClosed());
}

TEST(SafeSave, AFolderThatCannotBeFlushedIsReportedThoughTheNewFileIsInPlace) {
    for (const Step step : {Step::OpenFolder, Step::FlushFolder}) {
        TempDir dir;
        const auto target = dir / "SESSION.BLK";
        writeFile(target, OldContent);
        WatchedSaveSystem system;
        system.failAt = step;
        system.failWith = EIO;
        const auto saved = platform::saveFileSafely(target, bytesOf(NewContent), system);
        EXPECT_FALSE(saved) << stepName(step);
        EXPECT_EQ(saved.reason, "Input/output error") << stepName(step);
        EXPECT_EQ(testing_support::fileText(target), NewContent) << stepName(step);
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"SESSION.BLK"});
        EXPECT_TRUE(system.allClosed()) << stepName(step);
    }
}

TEST(SafeSave, AProcessKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
    const Step steps[] = {Step::Create, Step::Chmod,  Step::Write,      Step::Flush,
                          Step::Close,  Step::Rename, Step::OpenFolder, Step::FlushFolder};
    for (const Step step : steps) {
        for (const bool after : {false, true}) {
            const std::string what = std::string(after ? "after " : "before ") + stepName(step);
            TempDir dir;
            const auto target = dir / "SESSION.BLK";
            writeFile(target, OldContent);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                WatchedSaveSystem system;
                (after ? system.killAfter : system.killBefore) = step;
                system.writeLimit = 4096; // killed between writes, with part of the file out
                // Killed on the way: the save never returns.
                (void)platform::saveFileSafely(target, bytesOf(NewContent), system);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << what;
            const bool renamed = step > Step::Rename || (step == Step::Rename && after);
            EXPECT_EQ(testing_support::fileText(target), renamed ? NewContent : OldContent) << what;
            // What a killed save leaves behind is never taken for the target, and the next
            // save goes through beside it.
            ASSERT_TRUE(platform::saveFileSafely(target, bytesOf("again"))) << what;
            EXPECT_EQ(testing_support::fileText(target), "again") << what;
        }
    }
}

TEST(SafeSave, AProcessThatExitsInTheMiddleOfASaveLeavesNoTemporaryFile) {
    // As Ctrl+C at a key wait ends the program: through exit(), with the save still open, and a
    // large one still being written behind.
    for (const auto& content : {NewContent, unevenBytes(40 * ReportPiece)}) {
        TempDir dir;
        const auto target = dir / "REPORT.TXT";
        writeFile(target, OldContent);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SafeSaveStream stream;
            const bool begun =
                static_cast<bool>(stream.begin(target)) &&
                writeLikeAReport(stream, content, [](const std::string&) { return false; });
            std::exit(begun ? 130 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
        EXPECT_EQ(testing_support::fileText(target), OldContent);
        EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"REPORT.TXT"});
    }
}

} // namespace
