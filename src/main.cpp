// quorvine: the search-and-list program of the family-history suite. Its one argument is the
// session block file the suite hands it.
#include "platform/clock.hpp"
#include "platform/program_launch.hpp"
#include "platform/shown_text.hpp"
#include "platform/terminal.hpp"
#include "session/handover.hpp"
#include "session/session_block_file.hpp"
#include "startup/main_menu.hpp"
#include "startup/program.hpp"
#include "startup/start_up.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int UsageStatus = 2;

constexpr const char* HowToMakeABlock =
    "make one with 'quorvine-db session init SESSION.BLK' and run 'quorvine SESSION.BLK'";

constexpr const char* ReportDevices =
    "\nA report goes to the screen, a file or the printer destination set with F2:\n"
    "LPT1: and LPT2: are the printer ports, COM1: and COM2: the serial ports, SCRN: the\n"
    "screen; any other name is a file. QUORVINE_LPT1, QUORVINE_LPT2, QUORVINE_COM1 and\n"
    "QUORVINE_COM2 say where each port leads: a device or file path (a missing file is\n"
    "made, a missing device under /dev is not), or '|' and a print spooler command such\n"
    "as '|lp -d office', split at blanks, run without a shell and fed the report. Unset,\n"
    "the printer ports go to lp when it is installed, else to /dev/lp0 and /dev/lp1, and\n"
    "the serial ports to /dev/ttyS0 and /dev/ttyS1.\n";

// Started without a block, the suite's initialiser takes over when it is installed; otherwise
// the user is told how to make one. The screen is never touched.
int withoutBlock(const std::string& why) {
    if (const auto initialiser = platform::findOnPath(platform::InitialiserProgram)) {
        platform::replaceProcess(*initialiser, {platform::InitialiserProgram});
    }
    std::fprintf(stderr, "quorvine: %s; %s\n", why.c_str(), HowToMakeABlock);
    return UsageStatus;
}

// A folder or an empty file where the block should be, said as the tool says it.
std::string notAFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return "is a directory";
    }
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 &&
        !ec) {
        return "is empty";
    }
    return "";
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "quorvine: %s; %s\n", why.c_str(), HowToMakeABlock);
    return UsageStatus;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return withoutBlock("no session block was handed over");
    }
    const std::string blockFile = argv[1];
    if (argc == 2 && (blockFile == "--help" || blockFile == "-h")) {
        std::printf("usage: quorvine SESSION.BLK\n"
                    "The search-and-list program of the family-history suite, on the session "
                    "block\nthe suite hands over; %s.\n"
                    "'quorvine --version' tells the version; 'man quorvine' tells more.\n",
                    HowToMakeABlock);
        std::fputs(ReportDevices, stdout);
        return 0;
    }
    if (argc == 2 && blockFile == "--version") {
        std::printf("quorvine %s\n", QUORVINE_VERSION);
        return 0;
    }
    if (argc > 2) {
        return refuse("the one argument is the session block file");
    }
    // The name is echoed on the terminal, so none of its bytes may act on it.
    const std::string shownBlock = "the session block " + platform::shown(blockFile);
    if (const std::string problem = notAFile(blockFile); !problem.empty()) {
        return refuse(shownBlock + ' ' + problem);
    }
    std::string error;
    const auto bytes = session::readSessionBlockBytes(blockFile, error);
    if (!bytes) {
        return refuse("cannot read " + shownBlock + ": " + error);
    }
    // Most often a database file given in the block's place: say so, rather than what in it
    // failed first.
    auto block = session::decodeSessionBlock(*bytes, error);
    if (!block) {
        return refuse(platform::shown(blockFile) + " is no session block (" +
                      std::to_string(bytes->size()) + " bytes; " + error + ")");
    }
    if (block->toneFrequency == 0) {
        return withoutBlock(shownBlock + " holds no session");
    }
    if (const std::string missing = session::missingSessionMember(*block); !missing.empty()) {
        return refuse(shownBlock + " is not usable: " + missing);
    }

    platform::ScreenBuffer screen;
    platform::Terminal terminal(screen);
    if (!terminal.start(error)) {
        std::fprintf(stderr, "quorvine: %s\n", error.c_str());
        return 1;
    }
    platform::SystemClock clock;
    session::SuiteHandover handover(
        blockFile, [&] { terminal.stop(); },
        [&] {
            std::string ignored;
            terminal.start(ignored);
        });
    startup::Program program(std::move(*block), {screen, terminal, terminal, clock, handover});
    startup::startProgram(program);
    startup::runMainMenu(program);
    terminal.stop();
    return 0;
}
