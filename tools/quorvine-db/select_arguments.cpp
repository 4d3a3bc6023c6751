/*
 * Turns the arguments of a command into SelectArguments in two stages. The options are first split
 * off and checked for repeats and missing partners, where a fault only asks for the usage text;
 * then each value is checked and stored in one pass, where the first fault ends the parse with a
 * message of its own. Rules and set files are appended as they are met, so their order carries
 * over into the result.
 */
#include "select_arguments.hpp"

#include "rule_words.hpp"
#include "selection/secondary_options.hpp"

#include <algorithm>
#include <array>

namespace qdb {
namespace {

// A new option needs a branch of its own in parseSelectArguments or a row in StepWords, because
// the last branch there takes any remaining name for a set operation.
constexpr std::array Options{
    OptionSpec{"--base", true},    OptionSpec{"--rule", true},  OptionSpec{"--also", true},
    OptionSpec{"--load", true},    OptionSpec{"--merge", true}, OptionSpec{"--and", true},
    OptionSpec{"--exclude", true}, OptionSpec{"--save", true},  OptionSpec{"--force"},
    OptionSpec{"--list"},          OptionSpec{"--tsv"},
};

struct StepWord {
    std::string_view option;
    selection::SetOperation operation;
};
constexpr StepWord StepWords[] = {{"--load", selection::SetOperation::Load},
                                  {"--merge", selection::SetOperation::Merge},
                                  {"--and", selection::SetOperation::And},
                                  {"--exclude", selection::SetOperation::Exclude}};

// Each option but --rule and the set operations may stand once; --force needs --save and
// --tsv needs --list.
bool wellFormed(const OptionWords& words) {
    for (const auto name : {"--base", "--also", "--save", "--force", "--list", "--tsv"}) {
        if (words.repeated(name)) {
            return false;
        }
    }
    return (words.has("--save") || !words.has("--force")) &&
           (words.has("--list") || !words.has("--tsv"));
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Accepts either case, so "b" gives 'B'. An empty or longer value becomes '\0', which lies outside
// A to C and gives nothing.
std::optional<char> baseLetter(const std::string& value) {
    const char letter = value.size() == 1 ? upper(value.front()) : '\0';
    return letter >= 'A' && letter <= 'C' ? std::optional<char>(letter) : std::nullopt;
}

// The bits are combined with OR, so order, case and repeats make no difference: "ca", "AC" and
// "AAC" give the same result. An empty value is refused and does not count as "no options".
std::optional<std::int16_t> secondaryBits(const std::string& letters) {
    int bits = 0;
    for (const char c : letters) {
        const char letter = upper(c);
        if (letter < 'A' || letter > 'E') {
            return std::nullopt;
        }
        bits |= selection::SecondaryOptions::bitOf(letter);
    }
    return letters.empty() ? std::nullopt : std::optional<std::int16_t>(bits);
}

} // namespace

SelectParse parseSelectArguments(Arguments args) {
    SelectParse parsed;
    const auto words = takeOptionWords(args, Options);
    if (!words || !wellFormed(*words)) {
        parsed.usage = true;
        return parsed;
    }
    auto& a = parsed.arguments;
    a.database = words->plain;
    for (const auto& [name, value] : words->options) {
        if (name == "--base") {
            const auto letter = baseLetter(value);
            if (!letter) {
                parsed.error = valueError(name, value, "the base is A, B or C");
                return parsed;
            }
            a.base = *letter;
        } else if (name == "--rule") {
            // Counts from 1 for the messages. The limit is tested before the words are parsed, so
            // a rule too many gets this message even if it is also badly written.
            const int number = static_cast<int>(a.rules.size()) + 1;
            if (number > selection::MaxRules) {
                parsed.error = "at most 9 rules; rule 10 is one too many";
                return parsed;
            }
            const auto rule = parseRuleWords(value);
            if (!rule) {
                parsed.error = "rule " + std::to_string(number) + ": " + rule.error;
                return parsed;
            }
            a.rules.push_back(rule.rule);
        } else if (name == "--also") {
            // Left empty by a bad letter, which the test below reads as the fault; without --also
            // it stays empty as well, but then no error is set.
            a.also = secondaryBits(value);
            if (!a.also) {
                parsed.error = valueError(name, value, "the secondary options are letters A to E");
                return parsed;
            }
        } else if (name == "--save") {
            a.save = value;
        } else if (name == "--force") {
            a.force = true;
        } else if (name == "--list") {
            a.list = true;
        } else if (name == "--tsv") {
            a.tsv = true;
        } else {
            const auto step =
                std::find_if(std::begin(StepWords), std::end(StepWords),
                             [option = name](const StepWord& w) { return w.option == option; });
            // The four operations share one list, so "--merge X --and Y" is kept as a merge with X
            // followed by an And with Y.
            a.sets.push_back({step->operation, value});
        }
    }
    return parsed;
}

} // namespace qdb
