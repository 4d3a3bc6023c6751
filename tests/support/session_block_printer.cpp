/*
 * Writes a session block as one line of text for failure messages, with numbers plain and texts
 * quoted. The arrays share one template, which takes the way to show an entry as a function.
 */
#include "support/session_block_printer.hpp"

#include "quorvine-db/dump_text.hpp"

namespace startup {
namespace {

template <typename T, typename Show>
void printArray(std::ostream& out, const char* name, const session::BoundedArray<T>& array,
                Show show) {
    // The index range comes before the entries, so a block whose arrays differ just in their
    // bounds still prints differently.
    out << ' ' << name << '[' << array.lower << ".." << array.upper() << "]{";
    for (const auto& entry : array.entries) {
        out << show(entry) << ' ';
    }
    out << '}';
}

} // namespace

void PrintTo(const session::SessionBlock& block, std::ostream* out) {
    auto text = [](const platform::FixedText& t) { return qdb::quoted(t.view()); };
    auto number = [](std::int16_t n) { return n; };
    *out << "tone " << block.toneFrequency << '/' << block.toneDuration << " reserved "
         << block.reserved << " frames " << text(block.frameChars);
    printArray(*out, "foreground", block.foregroundColours, number);
    printArray(*out, "background", block.backgroundColours, number);
    printArray(*out, "printer", block.printerSettings, text);
    printArray(*out, "names", block.fileNames, text);
    printArray(*out, "program", block.programSettings, text);
}

} // namespace startup
