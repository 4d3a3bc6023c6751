#include "export/gedcom_lines_out.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace exports {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the first `room` bytes of `text` may end: not inside a UTF-8 character, not beside a
// blank (readers drop blanks at a line's ends) and not between the two halves of "@@".
std::size_t cutPoint(std::string_view text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    auto fits = [&](std::size_t at) {
        return !isContinuationByte(text[at]) && text[at] != ' ' && text[at - 1] != ' ' &&
               !(text[at] == '@' && text[at - 1] == '@');
    };
    for (std::size_t at = room; at > room / 2; --at) {
        if (fits(at)) {
            return at;
        }
    }
    std::size_t at = room;
    while (at > 1 && isContinuationByte(text[at])) {
        --at;
    }
    return at;
}

// A line's level, written without a string of its own: most lines of a file have one.
struct LevelText {
    explicit LevelText(int level) {
        if (level >= 0 && level <= 9) { // every level this program writes
            digits[0] = static_cast<char>('0' + level);
            length = 1;
        } else {
            length = static_cast<std::size_t>(
                std::to_chars(digits, digits + sizeof digits, level).ptr - digits);
        }
    }
    std::string_view view() const { return {digits, length}; }

    char digits[12];
    std::size_t length;
};

// "level [@xref@] tag", without the blank before a value.
std::size_t headLength(const LevelText& level, std::string_view xref, std::string_view tag) {
    return level.length + 1 + (xref.empty() ? 0 : xref.size() + 3) + tag.size();
}

// "level [@xref@] tag " before a line's value.
std::size_t prefixLength(int level, std::string_view xref, std::string_view tag) {
    return headLength(LevelText(level), xref, tag) + 1;
}

// Room for `length` more characters at the end of a text, filled left to right: a line is
// made in one piece rather than a small append for each of its parts.
class LineSpace {
  public:
    LineSpace(std::string& text, std::size_t length) {
        const auto at = text.size();
        text.resize(at + length);
        at_ = text.data() + at;
    }
    void put(std::string_view part) {
        std::memcpy(at_, part.data(), part.size());
        at_ += part.size();
    }
    void put(char c) { *at_++ = c; }
    void putHead(const LevelText& level, std::string_view xref, std::string_view tag) {
        put(level.view());
        put(' ');
        if (!xref.empty()) {
            put('@');
            put(xref);
            put("@ ");
        }
        put(tag);
    }

  private:
    char* at_ = nullptr;
};

bool plainValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == '@' || c == '\n'; });
}

std::string doubledAts(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '@') {
            out += '@';
        }
    }
    return out;
}

} // namespace

void GedcomOut::start(int level, std::string_view xref, std::string_view tag) {
    const LevelText levelText(level);
    LineSpace(*text_, headLength(levelText, xref, tag)).putHead(levelText, xref, tag);
}

void GedcomOut::write(int level, std::string_view xref, std::string_view tag,
                      std::string_view value) {
    // Most values hold no "@" nor break and fit on their line: written as they are.
    const LevelText levelText(level);
    const auto head = headLength(levelText, xref, tag);
    if (value.size() <= GedcomLineLimit - (head + 1) && plainValue(value)) {
        LineSpace line(*text_, head + (value.empty() ? 0 : 1 + value.size()) + 1);
        line.putHead(levelText, xref, tag);
        if (!value.empty()) {
            line.put(' ');
            line.put(value);
        }
        line.put('\n');
        return;
    }
    std::string doubled;
    if (value.find('@') != std::string_view::npos) {
        doubled = doubledAts(value);
        value = doubled;
    }
    std::string_view rest = value;
    bool first = true;
    std::string_view lineTag = tag;
    int lineLevel = level;
    for (;;) {
        const auto lineEnd = std::min(rest.find('\n'), rest.size());
        std::string_view part = rest.substr(0, lineEnd);
        do {
            const auto prefix = prefixLength(lineLevel, first ? xref : std::string_view(), lineTag);
            const auto cut = cutPoint(part, GedcomLineLimit - prefix);
            start(lineLevel, first ? xref : std::string_view(), lineTag);
            if (cut > 0) {
                *text_ += ' ';
                text_->append(part.substr(0, cut));
            }
            *text_ += '\n';
            part.remove_prefix(cut);
            first = false;
            lineLevel = level + 1;
            lineTag = "CONC";
        } while (!part.empty());
        if (lineEnd == rest.size()) {
            return;
        }
        rest.remove_prefix(lineEnd + 1);
        lineTag = "CONT";
    }
}

void GedcomOut::line(int level, std::string_view tag, std::string_view value) {
    write(level, {}, tag, value);
}

void GedcomOut::record(std::string_view xref, std::string_view tag, std::string_view value) {
    write(0, xref, tag, value);
}

void GedcomOut::pointer(int level, std::string_view tag, std::string_view xref) {
    const LevelText levelText(level);
    const auto head = headLength(levelText, {}, tag);
    LineSpace line(*text_, head + xref.size() + 4);
    line.putHead(levelText, {}, tag);
    line.put(" @");
    line.put(xref);
    line.put("@\n");
}

} // namespace exports
