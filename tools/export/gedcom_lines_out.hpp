#pragma once

#include <string>
#include <string_view>

namespace exports {

// The most characters a GEDCOM line may have, its level, tag and terminator aside.
inline constexpr std::size_t GedcomLineLimit = 255;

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
