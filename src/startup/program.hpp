#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "options/option_string.hpp"
#include "platform/clock.hpp"
#include "platform/file_handles.hpp"
#include "platform/safe_save.hpp"
#include "platform/text_output.hpp"
#include "report/report_request.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"
#include "session/handover.hpp"
#include "session/session_block.hpp"
#include "startup/working_state.hpp"

namespace startup {

// The devices a program runs on: the real terminal, or a test's screen buffer and script.
struct Devices {
    platform::ScreenBuffer& screen;
    platform::KeySource& keys;
    platform::ToneDevice& tone;
    const platform::Clock& clock;
    session::Handover& handover;
};

// Everything that lives from start-up to exit.
struct Program {
    Program(session::SessionBlock sessionBlock, Devices devices)
        : block(std::move(sessionBlock)), clock(devices.clock),
          handover(devices.handover), console{devices.screen, devices.keys, devices.tone, block} {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    session::SessionBlock block;
    const platform::Clock& clock;
    session::Handover& handover;
    forms::Console console;
    platform::FileHandles files;
    database::Database database{files};
    WorkingState work;
    selection::SelectionState selection;
    selection::RuleSet rules;
    selection::SecondaryOptions secondaryOptions;
    options::OptionsEditor options;
    // Every file the program writes is saved through this; tests put a failing one in.
    platform::RealSaveSystem realSaves;
    platform::SaveSystem* saves = &realSaves;
    // The report's page-range answers, kept from one report to the next.
    report::PageRange pageRange;
    // Where the printer and serial port names lead; tests give their own.
    platform::DeviceEnvironment devices = platform::systemDeviceEnvironment();
};

} // namespace startup
