#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace exports {

// The most characters a GEDCOM line may have, its level, tag and terminator aside.
inline constexpr std::size_t GedcomLineLimit = 255;

// A cross-reference of a letter and a number, I42 or F7, held in place: a file has one or more
// on most of its records.
class GedcomXref {
  public:
    GedcomXref(char letter, int number) {
        text_[0] = letter;
        length_ = static_cast<std::size_t>(
            std::to_chars(text_ + 1, text_ + sizeof text_, number).ptr - text_);
    }
    std::string_view view() const { return {text_, length_}; }

  private:
    char text_[16];
    std::size_t length_;
};

// GEDCOM lines as they are written: "level [@xref@] tag [value]", each ended by a line feed.
// A value's line breaks go on in CONT lines and a line too long for one GEDCOM line in CONC
// lines, cut where there is no blank on either side and never inside a UTF-8 character; an
// "@" of a text is doubled, as the standard asks.
class GedcomOut {
  public:
    GedcomOut() = default;
    // Lines written at the end of `into` instead of a text of its own.
    explicit GedcomOut(std::string& into) : text_(&into) {}
    GedcomOut(const GedcomOut&) = delete;
    GedcomOut& operator=(const GedcomOut&) = delete;

    void line(int level, std::string_view tag, std::string_view value = {});
    void record(std::string_view xref, std::string_view tag, std::string_view value = {});
    // A line whose value is a pointer to the record `xref` (written as @xref@, undoubled).
    void pointer(int level, std::string_view tag, std::string_view xref);

    const std::string& text() const { return *text_; }

  private:
    void write(int level, std::string_view xref, std::string_view tag, std::string_view value);
    void start(int level, std::string_view xref, std::string_view tag);

    std::string own_;
    std::string* text_ = &own_;
};

} // namespace exports
