#include "export/gedcom_lines_out.hpp"

#include <algorithm>
#include <charconv>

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
    explicit LevelText(int level)
        : length(static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, level).ptr -
                                          digits)) {}
    std::string_view view() const { return {digits, length}; }

    char digits[12];
    std::size_t length;
};

// "level [@xref@] tag " before a line's value.
std::size_t prefixLength(int level, std::string_view xref, std::string_view tag) {
    return LevelText(level).length + 1 + (xref.empty() ? 0 : xref.size() + 3) + tag.size() + 1;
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
    *text_ += LevelText(level).view();
    *text_ += ' ';
    if (!xref.empty()) {
        *text_ += '@';
        *text_ += xref;
        *text_ += "@ ";
    }
    *text_ += tag;
}

void GedcomOut::write(int level, std::string_view xref, std::string_view tag,
                      std::string_view value) {
    // Most values hold no "@" nor break and fit on their line: written as they are.
    if (value.find('@') == std::string_view::npos && value.find('\n') == std::string_view::npos &&
        value.size() <= GedcomLineLimit - prefixLength(level, xref, tag)) {
        start(level, xref, tag);
        if (!value.empty()) {
            *text_ += ' ';
            *text_ += value;
        }
        *text_ += '\n';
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
    start(level, {}, tag);
    *text_ += " @";
    *text_ += xref;
    *text_ += "@\n";
}

} // namespace exports
