#pragma once

#include "command.hpp"
#include "option_words.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_sets.hpp"

#include <optional>
#include <string>
#include <vector>

namespace qdb {

// What `select` is asked to do, in the order the keys would be pressed: the base, the rules
// applied, the saved sets combined in the order given, the save.
struct SelectArguments {
    std::string database;
    // None: the whole NAME file as the program selects it at start, before any letter is
    // chosen at the base prompt.
    std::optional<char> base;
    std::vector<selection::SelectionRule> rules;
    // The secondary options' bits, when --also is given.
    std::optional<std::int16_t> also;
    struct SetFile {
        selection::SetOperation operation;
        std::string file;
    };
    std::vector<SetFile> sets;
    std::optional<std::string> save;
    bool force = false;
    bool list = false;
    bool tsv = false;
};

using SelectParse = ParsedArguments<SelectArguments>;
[[nodiscard]] SelectParse parseSelectArguments(Arguments args);

} // namespace qdb
