/*
 * Collects what an import changed or left out and reports it as a full log and as a short summary.
 * Entries are kept in the order they were added and are put in line order only when the log is
 * written. The counts are kept apart from the entries, since one entry may stand for many cases.
 */
#include "gedcom/import_log.hpp"

#include "platform/shown_text.hpp"

#include <algorithm>

namespace gedcom {
namespace {

struct KindWords {
    const char* tag;
    const char* one;
    const char* many;
};

// Indexed by the value of LogKind, so the rows must keep the order of the enum. A new kind needs
// its row here and a higher LogKindCount; a row too few would leave null pointers at the end.
constexpr std::array<KindWords, LogKindCount> Words = {{
    {"cut", "text cut", "texts cut"},
    {"transliterated", "character transliterated", "characters transliterated"},
    {"date", "date not understood", "dates not understood"},
    {"missing", "link to a missing record", "links to missing records"},
    {"loop", "loop in the data", "loops in the data"},
    {"dropped", "record dropped", "records dropped"},
    {"left out", "detail left out", "details left out"},
    {"no room", "comment left out", "comments left out"},
    {"no room", "occupation left out", "occupations left out"},
    {"no room", "place left out", "places left out"},
    {"no room", "address left out", "addresses left out"},
    {"note", "note", "notes"},
}};

std::string counted(int n, LogKind kind) {
    const auto& words = Words[static_cast<std::size_t>(kind)];
    return std::to_string(n) + ' ' + (n == 1 ? words.one : words.many);
}

} // namespace

void ImportLog::add(int line, LogKind kind, std::string text, int count) {
    // An entry for a text with 3 changed characters adds 3 here but is one line in the log.
    counts_[static_cast<std::size_t>(kind)] += count;
    entries_.push_back({line, kind, std::move(text)});
}

std::string ImportLog::text(std::string_view heading) const {
    // The log is read with cat: names, xrefs and characters from the file are shown escaped.
    std::string out = platform::shown(heading);
    out += '\n';
    // The entries are ordered through pointers: a large file's log is not held twice.
    std::vector<const LogEntry*> ordered;
    ordered.reserve(entries_.size());
    for (const auto& entry : entries_) {
        ordered.push_back(&entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LogEntry* a, const LogEntry* b) { return a->line < b->line; });
    for (const auto* pointer : ordered) {
        const auto& entry = *pointer;
        out += entry.line > 0 ? "line " + std::to_string(entry.line) : std::string("file");
        out += ": ";
        out += Words[static_cast<std::size_t>(entry.kind)].tag;
        out += ": ";
        out += platform::shown(entry.text);
        out += '\n';
    }
    out += "\nin all:\n";
    // The bound stops one short to leave out Note, which must therefore stay the last kind. Kinds
    // that never happened are listed with 0, unlike in countLines.
    for (std::size_t k = 0; k + 1 < LogKindCount; ++k) {
        out += "  " + counted(counts_[k], static_cast<LogKind>(k)) + '\n';
    }
    return out;
}

std::vector<std::string> ImportLog::countLines() const {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k + 1 < LogKindCount; ++k) {
        if (counts_[k] > 0) {
            lines.push_back(counted(counts_[k], static_cast<LogKind>(k)));
        }
    }
    return lines;
}

} // namespace gedcom
