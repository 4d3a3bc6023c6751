#pragma once

#include "session/handover.hpp"
#include "startup/program.hpp"
#include "support/fixed_clock.hpp"
#include "support/recording_tone.hpp"
#include "support/scripted_keys.hpp"
#include "support/session_block_printer.hpp"
#include "support/temp_dir.hpp"

#include <memory>
#include <string>

namespace testing_support {

// Records each hand-over; fails the first `failures` of them, giving `reason`.
class RecordingHandover final : public session::Handover {
  public:
    session::HandoverResult handOverToMenu(const session::SessionBlock& block) override {
        ++attempts;
        handedOver = block;
        if (attempts > failures) {
            return {true, {}};
        }
        return {false, reason};
    }
    int failures = 0;
    std::string reason = "No space left on device";
    int attempts = 0;
    session::SessionBlock handedOver;
};

// A whole program on a screen buffer, in a fresh working folder that holds the test's data
// files, with scripted keys, a fixed clock and recorded tones and hand-overs.
class ProgramFixture {
  public:
    ProgramFixture();
    explicit ProgramFixture(session::SessionBlock block);

    // Start-up as the real program does it, then the main menu until the script ends or F9
    // hands over. True when the program handed over; false when it waited past the script.
    void start();
    bool runMenu();
    // start() then runMenu().
    bool run();

    std::string row(int row) const { return screen.text(row, 1, 80); }
    std::string text(int row, int column, int width) const {
        return screen.text(row, column, width);
    }
    std::string status() const;
    std::uint8_t attribute(int element) const;
    // The colour element whose attribute a cell has (0 when none has it).
    int elementAt(int row, int column) const;

    TempDir folder;
    WorkingDirectory inFolder{folder.path()};
    platform::ScreenBuffer screen;
    ScriptedKeys keys;
    RecordingTone tone;
    FixedClock clock;
    RecordingHandover handover;
    std::unique_ptr<startup::Program> program;
};

} // namespace testing_support
