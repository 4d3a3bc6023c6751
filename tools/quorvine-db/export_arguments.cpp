/*
 * Turns the words of an export command line into an ExportArguments value, or into a usage or
 * error result. takeWords walks the words once, filling the result and remembering which options
 * it has met, while formatNamed and orderNamed turn option values into enum values.
 * parseExportArguments then checks the title's encoding, so that a malformed command line is told
 * apart from a title that cannot be used.
 */
#include "export_arguments.hpp"

#include "platform/utf8.hpp"

#include <optional>
#include <string_view>

namespace qdb {
namespace {

std::optional<ExportFormat> formatNamed(std::string_view word) {
    if (word == "csv") {
        return ExportFormat::Csv;
    }
    if (word == "gedcom") {
        return ExportFormat::Gedcom;
    }
    if (word == "html") {
        return ExportFormat::Html;
    }
    return std::nullopt;
}

std::optional<report::ListOrder> orderNamed(std::string_view word) {
    if (word == "index") {
        return report::ListOrder::IndexedList;
    }
    if (word == "id") {
        return report::ListOrder::IdSequence;
    }
    return std::nullopt;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const auto length = platform::decodeUtf8(text.substr(at)).length;
        // A length of zero marks bytes that do not decode. Going on with it would leave the
        // position where it is, and the loop would never end.
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// The words checked one by one; nothing when they are no command line of the export.
std::optional<ExportArguments> takeWords(Arguments args) {
    ExportArguments result;
    std::optional<ExportFormat> format;
    std::optional<exports::LivingPolicy> living;
    bool haveDb = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // An option standing as the last word has no value, so it passes by the branches that ask
        // for one and ends in the refusal at the bottom.
        const bool hasValue = i + 1 < args.size();
        if (word == "--force") {
            result.force = true;
        } else if (word == "--format" && hasValue && !format) {
            // A second --format fails the !format test and is refused, as is a second --living. A
            // repeated --order, --title or -o replaces the earlier value.
            if (!(format = formatNamed(args[++i]))) {
                return std::nullopt;
            }
        } else if (word == "--order" && hasValue) {
            const auto order = orderNamed(args[++i]);
            if (!order) {
                return std::nullopt;
            }
            result.order = *order;
        } else if (word == "--living" && hasValue && !living) {
            if (!(living = exports::livingPolicyNamed(args[++i]))) {
                return std::nullopt;
            }
        } else if (word == "--select" && hasValue && result.selectFile.empty()) {
            result.selectFile = args[++i];
        } else if (word == "--title" && hasValue) {
            result.title = args[++i];
        } else if (word == "-o" && hasValue) {
            result.output = args[++i];
        } else if (!word.starts_with("-") && !haveDb) {
            result.db = word;
            haveDb = true;
        } else {
            return std::nullopt;
        }
    }
    // The last test refuses words such as --select --force, where the next option was taken as the
    // file name.
    if (!haveDb || !format || result.selectFile.starts_with("-")) {
        return std::nullopt;
    }
    result.format = *format;
    // Settled after the loop because the default depends on the format, which may stand anywhere
    // among the words.
    result.living = living.value_or(*format == ExportFormat::Csv ? exports::LivingPolicy::Keep
                                                                 : exports::LivingPolicy::Mask);
    return result;
}

} // namespace

ExportParse parseExportArguments(Arguments args) {
    ExportParse parsed;
    auto words = takeWords(args);
    if (!words) {
        parsed.usage = true;
        return parsed;
    }
    parsed.arguments = std::move(*words);
    // The page is UTF-8: a title that is not cannot be written into it as it was given.
    if (!isUtf8(parsed.arguments.title)) {
        parsed.error =
            valueError("--title", parsed.arguments.title, "a character that the title cannot hold");
    }
    return parsed;
}

} // namespace qdb
