/*
 * Sorts a command's words into options and one plain word by a single pass from left to right.
 * takeOptionWords() checks only the form of the line; repeats are kept in order, for the caller to
 * detect with repeated().
 */
#include "option_words.hpp"

#include "platform/shown_text.hpp"

#include <algorithm>

namespace qdb {

bool OptionWords::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const GivenOption& option) { return option.name == name; });
}

bool OptionWords::repeated(std::string_view name) const {
    return std::count_if(options.begin(), options.end(),
                         [&](const GivenOption& option) { return option.name == name; }) > 1;
}

std::optional<OptionWords> takeOptionWords(Arguments args, std::span<const OptionSpec> specs) {
    OptionWords words;
    bool havePlain = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&](const OptionSpec& s) { return s.name == word; });
        if (spec != specs.end()) {
            // A value is the next word whatever it looks like, even one that starts with "-". Only
            // an option at the very end of the line has none.
            if (spec->takesValue && i + 1 == args.size()) {
                return std::nullopt;
            }
            // The stored name views the spec's text, not the argument, so that text must outlive
            // the result.
            words.options.push_back({spec->name, spec->takesValue ? args[++i] : std::string()});
        } else if (word.starts_with("-") || havePlain) {
            return std::nullopt;
        } else {
            words.plain = word;
            // A flag and not a test for an empty string, since "" is a valid plain word here.
            havePlain = true;
        }
    }
    if (!havePlain) {
        return std::nullopt;
    }
    return words;
}

std::string valueError(std::string_view option, const std::string& value, std::string_view why) {
    return std::string(option) + " '" + platform::shown(value) + "': " + std::string(why);
}

} // namespace qdb
