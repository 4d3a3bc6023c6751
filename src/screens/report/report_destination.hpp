#pragma once

#include "report/output_channel.hpp"
#include "screens/report/report_command.hpp"

namespace report {

// Asks for the destination (unless the printer destination is the screen) and opens the
// channel. False when no destination results: Escape, or a failed open of the screen. A failed
// open of a printer or a file is shown and asks again.
bool askAndOpenChannel(ReportContext& context, OutputChannel& channel);

} // namespace report
