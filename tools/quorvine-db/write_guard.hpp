#pragma once

#include "command.hpp"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace qdb {

inline constexpr std::string_view ForceOption = "--force";

// The words of a writing command with `--force`, which may stand anywhere, taken out.
struct WriteArguments {
    std::vector<std::string> words;
    bool force = false;
};
WriteArguments takeForce(Arguments args);

// A writing command never replaces a file it was not asked to. True when `file` may be
// written: it does not exist, or it does and `force` is given. A directory in its place is
// refused either way. On a refusal one line on `err` names what is there.
bool mayWrite(const std::filesystem::path& file, bool force, std::ostream& err);
// The same for files of the given names in `folder`; the line names every one that exists.
bool mayWriteInto(const std::filesystem::path& folder, std::span<const std::string> names,
                  bool force, std::ostream& err);

} // namespace qdb
