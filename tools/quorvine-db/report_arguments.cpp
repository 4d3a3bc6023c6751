/*
 * Turns the words of the report command into a ReportArguments. The option table first splits the
 * words into options and the plain database word, and then each option's value is checked and
 * stored in turn. Two kinds of failure stay apart: words of the wrong form set `usage`, and a
 * value that does not fit sets `error` with its reason.
 */
#include "report_arguments.hpp"

#include "startup/working_state.hpp"
#include "typed_text.hpp"

#include <array>
#include <charconv>

namespace qdb {
namespace {

// True marks an option that takes a value. Each name here needs its branch in `take`, which lets a
// name it does not know pass without an error.
constexpr std::array Options{
    OptionSpec{"--select", true}, OptionSpec{"--options", true},
    OptionSpec{"--order", true},  OptionSpec{"--first-page", true},
    OptionSpec{"--odd"},          OptionSpec{"--even"},
    OptionSpec{"--title", true},  OptionSpec{"--wide", true},
    OptionSpec{"-o", true},       OptionSpec{"--force"},
};

// The first page is typed into a field of four digits.
constexpr int MostFirstPage = 9999;

// Every option stands once at most, and only one of --odd and --even.
bool wellFormed(const OptionWords& words) {
    for (const auto& spec : Options) {
        if (words.repeated(spec.name)) {
            return false;
        }
    }
    return !(words.has("--odd") && words.has("--even"));
}

std::optional<std::int16_t> pageNumber(const std::string& text) {
    int page = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), page);
    // The number must fill the whole text: "12x" stops early and is refused, as are an empty text
    // and "+5", which from_chars does not accept. Parsing into an int lets 40000 be read and then
    // refused by the range check, and 9999 fits the 16-bit result.
    if (ec != std::errc() || end != text.data() + text.size() || page < 0 || page > MostFirstPage) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(page);
}

// Sets the argument of one option; the reason when its value does not fit.
std::string take(ReportArguments& a, std::string_view name, const std::string& value) {
    if (name == "--select") {
        a.select = value;
    } else if (name == "--options") {
        a.options = value;
    } else if (name == "--order") {
        if (value != "index" && value != "id") {
            return valueError(name, value, "the order is index or id");
        }
        a.order = value == "id" ? report::ListOrder::IdSequence : report::ListOrder::IndexedList;
    } else if (name == "--first-page") {
        const auto page = pageNumber(value);
        if (!page) {
            return valueError(name, value, "the first page is a number from 0 to 9999");
        }
        a.firstPage = *page;
    } else if (name == "--odd") {
        a.parity = PageParity::Odd;
    } else if (name == "--even") {
        a.parity = PageParity::Even;
    } else if (name == "--title") {
        // Converted to the PC character set before it is measured, so the length below counts
        // characters as the title field holds them and not UTF-8 bytes.
        a.title = typedText(value);
        if (!a.title) {
            return valueError(name, value, "a character that the title cannot hold");
        }
        // The limit comes from the same working-state field that the report command later puts the
        // title into, so the two cannot drift apart.
        const auto width = startup::WorkingState{}.reportTitle.width();
        if (a.title->size() > width) {
            return valueError(name, value,
                              "longer than the " + std::to_string(width) +
                                  " characters of the title");
        }
    } else if (name == "--wide") {
        if (value != "cut" && value != "ask-fails") {
            return valueError(name, value, "the answer is cut or ask-fails");
        }
        a.wide = value == "cut" ? WidePolicy::Cut : WidePolicy::AskFails;
    } else if (name == "-o") {
        a.output = value;
    } else if (name == "--force") {
        a.force = true;
    }
    // An empty text means that the value was stored.
    return {};
}

} // namespace

ReportParse parseReportArguments(Arguments args) {
    ReportParse parsed;
    const auto words = takeOptionWords(args, Options);
    if (!words || !wellFormed(*words)) {
        parsed.usage = true;
        return parsed;
    }
    parsed.arguments.database = words->plain;
    for (const auto& [name, value] : words->options) {
        parsed.error = take(parsed.arguments, name, value);
        // Stops at the first bad value; the arguments are then only partly filled and must not be
        // used.
        if (!parsed.error.empty()) {
            break;
        }
    }
    return parsed;
}

} // namespace qdb
