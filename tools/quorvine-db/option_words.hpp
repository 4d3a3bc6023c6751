#pragma once

#include "command.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qdb {

// An option a command takes, and whether a value follows it as the next word.
struct OptionSpec {
    std::string_view name;
    bool takesValue = false;
};

// One option as given, in the order given.
struct GivenOption {
    std::string_view name;
    std::string value;
};

// The command's one plain word and its options in the order given; nothing when a word is no
// option of `specs`, a value is missing, or there is not exactly one plain word.
struct OptionWords {
    std::string plain;
    std::vector<GivenOption> options;

    bool has(std::string_view name) const;
    // Whether the option `name` is given more than once.
    bool repeated(std::string_view name) const;
};
std::optional<OptionWords> takeOptionWords(Arguments args, std::span<const OptionSpec> specs);

// A command's arguments, or why not: `usage` when the words are no command line of it (status
// 2), otherwise `error` when a value does not fit (status 1, one line naming the value).
template <typename T> struct ParsedArguments {
    T arguments;
    bool usage = false;
    std::string error;

    explicit operator bool() const { return !usage && error.empty(); }
};

// "--base 'X': the base is A, B or C", the value shown escaped.
std::string valueError(std::string_view option, const std::string& value, std::string_view why);

} // namespace qdb
