#pragma once

#include "command.hpp"
#include "file_kind.hpp"
#include "platform/bytes.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qdb {

inline constexpr std::string_view ForceOption = "--force";

// The words of a writing command with `--force`, which may stand anywhere, taken out.
struct WriteArguments {
    std::vector<std::string> words;
    bool force = false;
};
WriteArguments takeForce(Arguments args);

// A writing command's plain words with `--force` anywhere and at most one `option VALUE`;
// nothing when a word begins with `optionMark`.
struct WordsAndOption {
    std::vector<std::string> words;
    std::optional<std::string> optionValue;
    bool force = false;
};
std::optional<WordsAndOption> takeWordsAndOption(Arguments args, std::string_view option,
                                                 std::string_view optionMark);

// The same for a command of exactly two plain words.
struct TwoWordArguments {
    std::string first;
    std::string second;
    std::optional<std::string> optionValue;
    bool force = false;
};
std::optional<TwoWordArguments> takeTwoWordsAndOption(Arguments args, std::string_view option,
                                                      std::string_view optionMark);

// A writing command never replaces a file it was not asked to. True when `file` may be
// written: it does not exist, or it does and `force` is given. A directory in its place is
// refused either way. On a refusal one line on `err` names what is there.
bool mayWrite(const std::filesystem::path& file, bool force, std::ostream& err);

// A text the command writes (a report, an export) to `file`: a plain file or nothing there,
// replaced only with --force and never when it is a file of the database or the suite. A
// refusal is one line of `command`'s on standard error.
bool mayWriteText(const Command& command, const std::filesystem::path& file, bool force,
                  Streams io);
// Even with --force, an existing file is replaced only when it is of the kind being written,
// as `isKind` tells from its first record of `recordLength` bytes, or empty, so that a slip of
// the name never takes a NAME or MISC file. True too when there is no file.
bool isKindOrMissing(const std::filesystem::path& path, int recordLength,
                     bool (*isKind)(platform::ByteSpan firstRecord));
// Even with --force, a file of `kind` replaces nothing but a file of that kind or one of no
// kind the tool knows (a damaged one), so that a slip of the name never takes a NAME file or
// the session block. True too when there is no file; a refusal says so in one line on `err`.
bool replacesOnlyItsKind(const std::filesystem::path& file, FileKind kind, std::ostream& err);
// The same for files of the given names in `folder`; the line names every one that exists.
bool mayWriteInto(const std::filesystem::path& folder, std::span<const std::string> names,
                  bool force, std::ostream& err);

} // namespace qdb
