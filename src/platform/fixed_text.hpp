#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A stored name or text without its trailing blanks, as it is handed to the file system.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Where the first run of `blanks` blanks (at least one) starts at or after `from`; npos when
// there is none. A run covers a blank at every place, so a window that holds any other character
// is passed over together with everything before that character.
inline std::size_t findBlankRun(std::string_view text, std::size_t from, std::size_t blanks) {
    for (std::size_t at = from; at + blanks <= text.size();) {
        std::size_t k = blanks;
        while (k > 0 && text[at + k - 1] == ' ') {
            --k;
        }
        if (k == 0) {
            return at;
        }
        at += k;
    }
    return std::string_view::npos;
}

// A text of a fixed width, as the suite's files and the session block hold them: a value
// stored into it is left-aligned and padded with blanks or cut, and comparisons include
// the blanks. Characters are code page 437 bytes.
class FixedText {
  public:
    FixedText() = default;
    explicit FixedText(std::size_t width) : text_(width, ' ') {}
    FixedText(std::size_t width, std::string_view value) : text_(width, ' ') { assign(value); }

    // A text whose width is the value's own length.
    static FixedText of(std::string_view value) { return FixedText(value.size(), value); }

    void assign(std::string_view value) {
        const std::size_t n = value.size() < text_.size() ? value.size() : text_.size();
        // Moved, not copied: the value may be a part of this text. The width never changes.
        std::char_traits<char>::move(text_.data(), value.data(), n);
        std::char_traits<char>::assign(text_.data() + n, text_.size() - n, ' ');
    }
    FixedText& operator=(std::string_view value) {
        assign(value);
        return *this;
    }

    std::size_t width() const { return text_.size(); }
    std::string_view view() const { return text_; }
    const std::string& str() const { return text_; }
    char operator[](std::size_t i) const { return text_[i]; }
    void set(std::size_t i, char c) { text_[i] = c; }

    // The text without its trailing blanks, as a name is handed to the file system.
    std::string_view trimmed() const { return withoutTrailingBlanks(text_); }

    friend bool operator==(const FixedText&, const FixedText&) = default;

  private:
    std::string text_;
};

} // namespace platform
