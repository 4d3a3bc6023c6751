#pragma once

#include "platform/bytes.hpp"

#include <span>
#include <string_view>

namespace fuzzing {

// What one input did to its reader. A crash, a sanitizer report or a hang is a finding of its
// own and needs no answer here.
enum class Outcome {
    Opened,      // the reader took the input, and every check the target makes held
    Refused,     // the reader refused it, as damage must be refused
    CheckFailed, // a check the target makes failed: a finding
};
using TargetRun = Outcome (*)(platform::ByteSpan input);

// A fuzz target: the reader it drives, by the name of its harness (`<name>_fuzz`), its corpus
// folder (`fuzz/corpus/<name>`) and its findings (`fuzz/crashes/<name>`).
struct Target {
    std::string_view name;
    TargetRun run;
};

Outcome runNameFile(platform::ByteSpan input);
Outcome runAddressFile(platform::ByteSpan input);
Outcome runMiscFile(platform::ByteSpan input);
Outcome runIndexFile(platform::ByteSpan input);
Outcome runRelationshipWorkFile(platform::ByteSpan input);
Outcome runSessionBlock(platform::ByteSpan input);
Outcome runPrinterSetupTable(platform::ByteSpan input);
Outcome runGedcom(platform::ByteSpan input);
// The program as a whole takes any input; a finding is a way it cannot end or a file it leaves.
Outcome runWholeProgram(platform::ByteSpan input);

// Every target, for the harnesses and for the test that replays the corpus and the findings.
std::span<const Target> targets();
// The target of that name, or none.
const Target* findTarget(std::string_view name);

} // namespace fuzzing
