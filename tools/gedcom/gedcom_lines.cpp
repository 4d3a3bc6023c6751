#include "gedcom/gedcom_lines.hpp"

#include <algorithm>
#include <vector>

namespace gedcom {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isTagCharacter(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The DOS end-of-file mark some old programs leave after the last line.
constexpr char EndOfFileMark = '\x1A';

std::string byteText(unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("0x") + Hex[byte >> 4] + Hex[byte & 15];
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParsedLines run() {
        // One line per line ending at most, so the lines are never moved as they grow.
        result_.lines.reserve(
            static_cast<std::size_t>(std::count_if(text_.begin(), text_.end(),
                                                   [](char c) { return c == '\n' || c == '\r'; }) +
                                     1));
        std::size_t at = 0;
        int number = 1;
        while (at < text_.size() && !result_.failure) {
            std::size_t stop = at;
            while (stop < text_.size() && text_[stop] != '\r' && text_[stop] != '\n') {
                if (stop - at > LongestLine) {
                    fail(number, "a line longer than " + std::to_string(LongestLine) +
                                     " characters: not a GEDCOM text, or a damaged one");
                    return std::move(result_);
                }
                ++stop;
            }
            parseLine(text_.substr(at, stop - at), number);
            // CR LF and LF CR end one line; CR CR or LF LF end two.
            if (stop < text_.size()) {
                const char first = text_[stop++];
                if (stop < text_.size() && (text_[stop] == '\r' || text_[stop] == '\n') &&
                    text_[stop] != first) {
                    ++stop;
                }
            }
            at = stop;
            ++number;
        }
        if (!result_.failure) {
            finish(number - 1);
        }
        return std::move(result_);
    }

  private:
    void fail(int number, std::string what) {
        result_.failure = LineFailure{number, std::move(what)};
        result_.lines.clear();
    }

    void parseLine(std::string_view text, int number) {
        std::size_t i = 0;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        if (i == text.size()) {
            return; // a blank line
        }
        if (text.substr(i).find_first_not_of(EndOfFileMark) == std::string_view::npos) {
            trailingMark_ = true;
            return;
        }
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t' && c != '\x1B') || byte == 0x7F) {
                fail(number, "a control character (" + byteText(byte) +
                                 ") in the text: binary data, not a GEDCOM line");
                return;
            }
        }
        if (trailingMark_ || afterTrailer_) {
            fail(number, "more lines after the end of the file (0 TRLR)");
            return;
        }
        Line line;
        line.number = number;
        const std::size_t levelStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == levelStart || i - levelStart > 2 || i == text.size() || text[i] != ' ') {
            fail(number, "not a GEDCOM line (it should begin with a level number and a tag)");
            return;
        }
        line.level = 0;
        for (std::size_t d = levelStart; d < i; ++d) {
            line.level = line.level * 10 + (text[d] - '0');
        }
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        if (i < text.size() && text[i] == '@') {
            const auto close = text.find('@', i + 1);
            if (close == std::string_view::npos || close == i + 1 || close + 1 >= text.size() ||
                text[close + 1] != ' ') {
                fail(number, "a cross-reference without its closing @ and tag");
                return;
            }
            line.xref = text.substr(i + 1, close - i - 1);
            i = close + 1;
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
        }
        const std::size_t tagStart = i;
        while (i < text.size() && isTagCharacter(text[i])) {
            ++i;
        }
        if (i == tagStart || (i < text.size() && text[i] != ' ')) {
            fail(number, "not a GEDCOM line (no tag after the level)");
            return;
        }
        line.tag = text.substr(tagStart, i - tagStart);
        if (i < text.size()) {
            line.value = text.substr(i + 1);
        }
        if (!checkLevel(line)) {
            return;
        }
        if (line.level == 0 && line.tag == "TRLR") {
            afterTrailer_ = true;
        }
        result_.lines.push_back(line);
    }

    bool checkLevel(const Line& line) {
        if (result_.lines.empty()) {
            if (line.level != 0 || line.tag != "HEAD") {
                fail(line.number, "not a GEDCOM file: it does not begin with 0 HEAD");
                return false;
            }
            return true;
        }
        const int previous = result_.lines.back().level;
        if (line.level > previous + 1) {
            fail(line.number, "level " + std::to_string(line.level) + " follows level " +
                                  std::to_string(previous) + " (a level may rise by one only)");
            return false;
        }
        return true;
    }

    // Links every line to the end of its substructures, and checks the file was not cut short.
    void finish(int lastLine) {
        auto& lines = result_.lines;
        if (lines.empty()) {
            fail(1, "an empty file, not a GEDCOM file");
            return;
        }
        if (!afterTrailer_) {
            fail(lastLine, "the file ends without its closing 0 TRLR line: it seems cut short");
            return;
        }
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            while (!open.empty() && lines[open.back()].level >= lines[i].level) {
                lines[open.back()].end = i;
                open.pop_back();
            }
            open.push_back(i);
        }
        for (const auto i : open) {
            lines[i].end = lines.size();
        }
    }

    std::string_view text_;
    ParsedLines result_;
    bool afterTrailer_ = false;
    bool trailingMark_ = false;
};

} // namespace

ParsedLines parseLines(std::string_view text) {
    return Parser(text).run();
}

} // namespace gedcom
