#include "dbkit/session_defaults.hpp"
#include "options/option_file.hpp"
#include "startup/main_menu.hpp"
#include "startup/program.hpp"
#include "startup/start_up.hpp"
#include "support/fixed_clock.hpp"
#include "support/program_fixture.hpp"
#include "support/recording_tone.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace scan = platform::scan;
using platform::Key;

// F4, then for ever: N into PRID and save, Y into PRID and save.
class EndlessSaves final : public platform::KeySource {
  public:
    std::optional<Key> poll() override { return wait(); }
    Key wait() override {
        static constexpr Key cycle[] = {Key::character('N'),     Key::scanCode(scan::F2),
                                        Key::character('1'),     Key::character('Y'),
                                        Key::scanCode(scan::F2), Key::character('1')};
        if (!started_) {
            started_ = true;
            return Key::scanCode(scan::F4);
        }
        const Key key = cycle[next_];
        next_ = (next_ + 1) % std::size(cycle);
        return key;
    }

  private:
    bool started_ = false;
    std::size_t next_ = 0;
};

[[noreturn]] void saveForEver() {
    platform::ScreenBuffer screen;
    EndlessSaves keys;
    testing_support::RecordingTone tone;
    testing_support::FixedClock clock;
    testing_support::RecordingHandover handover;
    startup::Program program(dbkit::defaultSessionBlock(),
                             startup::Devices{screen, keys, tone, clock, handover});
    startup::startProgram(program);
    startup::runMainMenu(program);
    ::_exit(2);
}

// The option string the file holds, or why it is not a whole, valid option file.
std::string optionsInFile() {
    const auto path = options::optionFilePath();
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != 68) {
        return "not 68 bytes";
    }
    const auto read = options::readOptionFile(path);
    return read.status == options::OptionFileRead::Status::Read ? read.options.str()
                                                                : "invalid: " + read.reason;
}

// A save is a few system calls, so a child that does nothing else is almost always inside
// one when it is killed; whatever step it is at, the file must be the earlier one or the new.
TEST(OptionFileSave, AProgramKilledWhileSavingLeavesTheEarlierFileOrTheNewOneWhole) {
    testing_support::TempDir folder;
    testing_support::WorkingDirectory inFolder(folder.path());
    auto earlier = options::defaultOptionString(80);
    earlier.set(0, 'X');
    ASSERT_TRUE(options::writeOptionFile(options::optionFilePath(), earlier));
    auto withN = earlier;
    withN.set(0, 'N');
    auto withY = earlier;
    withY.set(0, 'Y');

    for (const int delayMicroseconds : {0, 50, 100, 150, 250, 400, 600, 900, 1400, 2000}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveForEver();
        }
        // Wait for the child's first save, so that the kill finds it saving.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string seen = optionsInFile();
        while ((seen == earlier.str()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            seen = optionsInFile();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended before it was killed";
        EXPECT_TRUE(seen == withN.str() || seen == withY.str()) << seen;
        const auto after = optionsInFile();
        EXPECT_TRUE(after == withN.str() || after == withY.str()) << after;
        // The next round starts from the earlier file again.
        ASSERT_TRUE(options::writeOptionFile(options::optionFilePath(), earlier));
    }
}

} // namespace
