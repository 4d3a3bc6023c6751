#pragma once

#include "platform/bytes.hpp"

#include <span>
#include <string_view>

namespace fuzzing {

// What one input did to its reader: true when every check the target makes held. A crash, a
// sanitizer report or a hang is a finding of its own and needs no answer here.
using TargetRun = bool (*)(platform::ByteSpan input);

// A fuzz target: the reader it drives, by the name of its harness (`<name>_fuzz`), its corpus
// folder (`fuzz/corpus/<name>`) and its findings (`fuzz/crashes/<name>`).
struct Target {
    std::string_view name;
    TargetRun run;
};

bool runNameFile(platform::ByteSpan input);
bool runAddressFile(platform::ByteSpan input);
bool runMiscFile(platform::ByteSpan input);
bool runIndexFile(platform::ByteSpan input);
bool runRelationshipWorkFile(platform::ByteSpan input);
bool runSessionBlock(platform::ByteSpan input);
bool runPrinterSetupTable(platform::ByteSpan input);
bool runGedcom(platform::ByteSpan input);
bool runWholeProgram(platform::ByteSpan input);

// Every target, for the harnesses and for the test that replays the corpus and the findings.
std::span<const Target> targets();
// The target of that name, or none.
const Target* findTarget(std::string_view name);

} // namespace fuzzing
