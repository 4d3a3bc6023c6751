#pragma once

#include "command.hpp"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qdb {

// What a command that writes to one path given on its line does with that path.
struct PathWrite {
    // Whether the path may be written (see mayWrite); a refusal has said why on `err`.
    std::function<bool(const std::filesystem::path& path, bool force, std::ostream& err)> mayWrite;
    // The writing itself; false with the system's reason in `error`.
    std::function<bool(const std::filesystem::path& path, std::string& error)> write;
    // What the failure line says is not written, before the path: "cannot write " by default.
    std::string_view failure = "cannot write ";
};

// `[--force] PATH`, or `[--force] leadingWord PATH` when one is given, then the writing: the
// usage status for other words, Failed with one line on standard error when the path may not be
// written or the writing fails.
int runPathWrite(const Command& command, Arguments args, Streams io, const PathWrite& how,
                 std::string_view leadingWord = {});

} // namespace qdb
