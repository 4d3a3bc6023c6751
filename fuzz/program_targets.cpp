// The whole program on a screen buffer over the demo database, one of its files from the input,
// driven by a fixed script of keys through every command that reads that file.
#include "dbkit/demo_database.hpp"
#include "dbkit/session_defaults.hpp"
#include "options/option_file.hpp"
#include "platform/keys.hpp"
#include "platform/safe_save.hpp"
#include "platform/screen_buffer.hpp"
#include "startup/main_menu.hpp"
#include "startup/program.hpp"
#include "startup/start_up.hpp"
#include "targets.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzing {
namespace {

namespace fs = std::filesystem;
namespace scan = platform::scan;
using platform::Key;

// The files an input may stand for, by its first byte.
constexpr std::array<const char*, 3> InputFiles = {"QUORVINE.OPT", "SELECT.WRK", "RELATION.WRK"};

// F3: base B (the SELECT file), base C (the work file), then the rules applied with every
// secondary mark; F4 loads the option file; F5 in index order, then in ID order, to the
// report file (gathered in memory and written at the end, where the screen would scroll every
// line); F6 loads, merges, ANDs, excludes and saves; F9 leaves. Every message the input may
// raise on the way waits for one of the keys that follow, so the script carries on.
std::vector<Key> keyScript() {
    std::vector<Key> keys;
    auto type = [&](std::string_view text) {
        for (const char c : text) {
            keys.push_back(Key::character(static_cast<unsigned char>(c)));
        }
    };
    auto press = [&](int code) { keys.push_back(Key::scanCode(code)); };
    const auto escape = std::string(1, static_cast<char>(platform::EscapeChar));
    const auto enter = std::string(1, static_cast<char>(platform::EnterChar));
    press(scan::F3);
    type("1B" + enter + enter + "1C" + enter + enter + "3YABCDE" + enter + enter + enter + escape);
    press(scan::F4);
    press(scan::F2);
    type("2" + enter + escape + escape);
    for (const char* order : {"1", "2"}) {
        press(scan::F5);
        type(std::string(order) + "3" + enter + "YY" + enter + " " + enter);
    }
    for (const char* operation : {"2", "3", "4", "5", "1"}) {
        press(scan::F6);
        type(std::string(operation) + enter);
    }
    press(scan::F9);
    type("Y");
    return keys;
}

struct ScriptEnded {};

// The script, then Escape, F9 and Y over and over, so that any question still open ends; a
// program that is still asking after that many is stuck, and the run ends there.
class ScriptKeys final : public platform::KeySource {
  public:
    explicit ScriptKeys(const std::vector<Key>& script) : script_(script) {}
    // No key is pressed while a pass or a report runs: each runs to its end.
    std::optional<Key> poll() override { return std::nullopt; }
    Key wait() override {
        if (next_ < script_.size()) {
            return script_[next_++];
        }
        static const std::array<Key, 3> WayOut = {Key::character(platform::EscapeChar),
                                                  Key::scanCode(scan::F9), Key::character('Y')};
        if (extra_ >= MostExtraKeys) {
            throw ScriptEnded{};
        }
        return WayOut[extra_++ % WayOut.size()];
    }

  private:
    static constexpr std::size_t MostExtraKeys = 3000;
    const std::vector<Key>& script_;
    std::size_t next_ = 0;
    std::size_t extra_ = 0;
};

class SilentTone final : public platform::ToneDevice {
  public:
    void sound(int, int) override {}
};

class FixedClock final : public platform::Clock {
  public:
    platform::LocalDateTime now() const override { return {2026, 12, 22, 9, 30, 0}; }
};

class NoMenuProgram final : public session::Handover {
  public:
    session::HandoverResult handOverToMenu(const session::SessionBlock&) override {
        return {true, {}};
    }
};

// The saves are the program's own, but without waiting for the disk: nothing needs to last.
class UnflushedSaves final : public platform::RealSaveSystem {
  public:
    int fsync(int) override { return 0; }
    int startWriteback(int, std::uint64_t, std::uint64_t) override { return 0; }
};

// The folder the demo is written into once, in memory where the machine has a tmpfs.
class DemoFolder {
  public:
    static DemoFolder& instance() {
        static DemoFolder* folder = new DemoFolder; // lives as long as the fuzzing process
        return *folder;
    }
    bool ready() const { return ready_; }
    const fs::path& path() const { return path_; }
    const std::vector<std::uint8_t>& workFile() const { return workFile_; }

  private:
    DemoFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path(ec);
        std::string pattern = (base / "quorvine-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path_ = pattern;
        std::string error;
        if (!dbkit::writeDemoDatabase(path_, error)) {
            std::fprintf(stderr, "cannot write the demo: %s\n", error.c_str());
            return;
        }
        std::ifstream in(path_ / "RELATION.WRK", std::ios::binary);
        workFile_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ready_ = !workFile_.empty();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(instance().path_, ignored);
        });
    }

    fs::path path_;
    std::vector<std::uint8_t> workFile_;
    bool ready_ = false;
};

void writeFile(const fs::path& path, platform::ByteSpan bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Puts the folder back as the demo left it, with the input as the file it stands for.
void prepareFolder(const DemoFolder& demo, std::size_t file, platform::ByteSpan content) {
    std::error_code ec;
    fs::remove(demo.path() / "QUORVINE.OPT", ec);
    fs::remove(demo.path() / "SELECT.WRK", ec);
    fs::remove(demo.path() / "REPORT.TXT", ec);
    writeFile(demo.path() / "RELATION.WRK", demo.workFile());
    writeFile(demo.path() / InputFiles[file], content);
}

// What the run left that no command should: a temporary file of a save.
bool leftNoTemporaryFile(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(".")) {
            return false;
        }
    }
    return true;
}

// The program reads its files from the working folder; the caller's is given back.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) {
        std::error_code ec;
        previous_ = fs::current_path(ec);
        fs::current_path(folder, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }

  private:
    fs::path previous_;
};

} // namespace

// The input's first byte picks the file it stands for (the option file, the SELECT work file or
// the relationship work file); the rest is the file.
Outcome runWholeProgram(platform::ByteSpan input) {
    auto& demo = DemoFolder::instance();
    if (!demo.ready()) {
        return Outcome::CheckFailed;
    }
    const std::size_t file = input.empty() ? 0 : input[0] % InputFiles.size();
    prepareFolder(demo, file, input.empty() ? input : input.subspan(1));
    const InFolder inFolder(demo.path());

    static const auto script = keyScript();
    platform::ScreenBuffer screen;
    ScriptKeys keys(script);
    SilentTone tone;
    FixedClock clock;
    NoMenuProgram handover;
    UnflushedSaves saves;
    startup::Program program(dbkit::defaultSessionBlock(),
                             startup::Devices{screen, keys, tone, clock, handover});
    program.saves = &saves;
    try {
        startup::startProgram(program);
        startup::runMainMenu(program);
    } catch (const ScriptEnded&) {
        // Stuck at a question no key of the way out answers: a finding.
        return Outcome::CheckFailed;
    }
    program.files.closeAll();
    return leftNoTemporaryFile(demo.path()) ? Outcome::Opened : Outcome::CheckFailed;
}

} // namespace fuzzing
