#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// What the import had to change or leave out. Each kind is counted for the summary; every
// entry goes to the import log with the GEDCOM line it concerns.
enum class LogKind {
    TextCut,        // a text longer than its field
    Transliterated, // characters code page 437 cannot hold
    DateNotUnderstood,
    MissingLink,   // a pointer to a record the file does not hold
    Loop,          // someone recorded as their own ancestor
    RecordDropped, // a whole record: a duplicate, or a family that names neither partner
    LeftOut,       // part of a record the files have no place for: a second partner
    // What the MISC and ADDRESS files had no item number left for.
    CommentsLeftOut,
    OccupationLeftOut,
    PlacesLeftOut,
    AddressLeftOut,
    Note, // how something was read, or what was made of it, where nothing was lost; the last kind
};
inline constexpr std::size_t LogKindCount = 12;

struct LogEntry {
    int line = 0; // 0: the file as a whole
    LogKind kind = LogKind::Note;
    std::string text; // in UTF-8
};

class ImportLog {
  public:
    // `count` is how many of the kind the entry stands for (the characters of one text).
    void add(int line, LogKind kind, std::string text, int count = 1);

    int count(LogKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
    const std::vector<LogEntry>& entries() const { return entries_; }

    // The log file's text: a heading, the entries in line order, the counts.
    std::string text(std::string_view heading) const;
    // One line per kind that happened, as the summary shows them ("3 texts cut").
    std::vector<std::string> countLines() const;

  private:
    std::vector<LogEntry> entries_;
    std::array<int, LogKindCount> counts_{};
};

} // namespace gedcom
