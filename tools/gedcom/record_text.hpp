#pragma once

#include "gedcom/charset.hpp"
#include "gedcom/gedcom_lines.hpp"
#include "gedcom/import_log.hpp"
#include "gedcom/transliteration.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// A line break of a note that stays one whatever the length of the line before it (a <p> or
// <br> of a note written as HTML), beside the '\n' of a CONT line.
inline constexpr char HardBreak = '\r';

// How the texts of a file are read, shared by the readers of its records.
struct TextReading {
    Charset charset = Charset::Ansel;
    // A GEDCOM 7 text doubles only the @ it begins with; before GEDCOM 7, every @.
    bool gedcom7 = false;
    int htmlNotes = 0; // how many notes were HTML, and the line of the first
    int firstHtmlLine = 0;
};

// The texts of one record's lines in code page 437, each change logged at its line.
class RecordText {
  public:
    RecordText(const std::vector<Line>& lines, TextReading& reading, ImportLog& log)
        : lines_(lines), reading_(reading), log_(log) {}

    // The line's value in code page 437, its doubled @ signs single, blanks around it removed.
    std::string value(std::size_t line, std::string_view what);
    // The value with its CONT lines as line breaks ('\n') and its CONC lines joined on.
    std::string longText(std::size_t line, std::string_view what);
    // A long text that may be written as HTML: then its tags are removed, its character
    // references decoded, and its paragraphs and line breaks are HardBreaks; it is counted in
    // the reading's htmlNotes.
    std::string noteText(std::size_t line, std::string_view what);
    // The value of the first substructure with this tag, or "" when there is none.
    std::string childValue(std::size_t line, std::string_view tag, std::string_view what);
    // The index of the first substructure with this tag, or 0.
    std::size_t child(std::size_t line, std::string_view tag) const;

    // The text cut to `width`, at the last blank when that keeps most of it; the cut is logged.
    std::string fit(std::string text, std::size_t width, std::size_t line, std::string_view what);
    // A place cut to `width`: empty parts between commas go first, then the parts after the
    // first one and before the last (the county before the country), and only then the end.
    std::string fitPlace(std::string text, std::size_t width, std::size_t line);

    int lineNumber(std::size_t line) const { return lines_[line].number; }

  private:
    std::string convert(std::string_view raw, std::size_t line, std::string_view what);
    // The Unicode text in code page 437, its changes logged.
    std::string fromUnicode(std::u32string_view text, std::size_t line, std::string_view what);
    void logUndecodable(int undecodable, std::size_t line, std::string_view what);
    void logChanges(const std::vector<Transliteration>& changes, std::size_t line,
                    std::string_view what);
    // The value with its CONT lines after '\n' and its CONC lines joined on, as written.
    std::string joinedRaw(std::size_t line) const;
    // Each '\n'-separated line converted, the breaks kept.
    std::string convertLines(std::string_view raw, std::size_t line, std::string_view what);

    const std::vector<Line>& lines_;
    // The raw value with its doubled @ signs single.
    std::string unescaped(std::string_view raw) const;

    TextReading& reading_;
    ImportLog& log_;
};

// The text as the log shows it, in UTF-8 between quotes.
std::string quotedForLog(std::string_view pcText);

} // namespace gedcom
