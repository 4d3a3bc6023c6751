/*
 * Has session::readSessionBlockFile decode the whole block first, then prints its members one
 * after another. Numbers print as they are, while texts and arrays go through small helpers that
 * add widths and index bounds. Nothing is printed from a block that fails to decode.
 */
#include "dump_session_block.hpp"

#include "dump_text.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

using session::Int16Array;
using session::TextArray;

// Bounds are inclusive at both ends: an array from 1 to 3 shows as [1..3].
std::string boundsText(int lower, int upper) {
    return '[' + std::to_string(lower) + ".." + std::to_string(upper) + ']';
}

void showWords(std::ostream& out, std::string_view name, const Int16Array& words) {
    out << name << ' ' << boundsText(words.lower, words.upper());
    for (const auto word : words.entries) {
        out << ' ' << word;
    }
    out << '\n';
}

// The width stands beside the text, so blanks at its end can be told from a shorter field.
std::string widthAndText(const platform::FixedText& text) {
    return '(' + std::to_string(text.width()) + ") " + quoted(text.view());
}

void showTexts(std::ostream& out, std::string_view name, const TextArray& texts) {
    out << name << ' ' << boundsText(texts.lower, texts.upper()) << '\n';
    // Runs over the array's own bounds, so the printed index is the stored one even when the array
    // does not start at 0.
    for (int i = texts.lower; i <= texts.upper(); ++i) {
        out << "  " << name << '[' << i << "] " << widthAndText(texts[i]) << '\n';
    }
}

} // namespace

bool dumpSessionBlock(const std::filesystem::path& path, DumpOutput& dump) {
    std::string error;
    const auto block = session::readSessionBlockFile(path, error);
    if (!block) {
        // The reason is written as damage here, so the caller gets false with the explanation
        // already in the output.
        dump.damage("not a readable session block: " + error);
        return false;
    }
    auto& out = dump.line();
    out << "session block " << platform::shown(path) << '\n'
        << "toneFrequency " << block->toneFrequency << '\n'
        << "toneDuration " << block->toneDuration << '\n'
        << "reserved " << block->reserved << '\n'
        << "frameChars " << widthAndText(block->frameChars) << '\n';
    showWords(out, "foregroundColours", block->foregroundColours);
    showWords(out, "backgroundColours", block->backgroundColours);
    showTexts(out, "printerSettings", block->printerSettings);
    showTexts(out, "fileNames", block->fileNames);
    showTexts(out, "programSettings", block->programSettings);
    return true;
}

} // namespace qdb
