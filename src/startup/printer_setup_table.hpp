#pragma once

#include "platform/record_file.hpp"
#include "session/session_block.hpp"
#include "startup/program.hpp"

namespace startup {

// What reading SETUP # n of an open printer setup table did.
enum class SetupLoad { Loaded, NotInitialised, Unreadable };

// Copies SETUP # n of the open table into the block's printer settings. The settings are left
// as they were when the entry is not filled in or cannot be read.
SetupLoad loadSetupRecord(const platform::RecordFile& table, int n, session::SessionBlock& block);

// Copies SETUP # n of the printer setup table into the block's printer settings. On any
// failure the settings are left as they were; the user is told why.
void loadSetupEntry(Program& program, int n);

} // namespace startup
