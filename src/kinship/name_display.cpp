#include "kinship/name_display.hpp"

#include "platform/inline_text.hpp"

#include <algorithm>

namespace kinship {
namespace {

// The surname's field and the blanks after it, a whole number of the compiler's 16-character
// steps: capitalised at once before anything follows the surname.
constexpr std::size_t SurnameCapitalised = 32;
static_assert(SurnameCapitalised >= SurnameWidth);

// The name is built in a 65-character line addressed by 1-based positions, the way the
// surname's end is found by runs of blanks.
class NameLine {
  public:
    // Built in `text`, blank to begin with, so that the name is returned without a copy.
    explicit NameLine(NameText& text) : text_(text) {}

    // Writes `width` characters of `value` (blank-padded) from `position`, cut at the end;
    // position 0 stands just before the line.
    void put(std::size_t position, std::string_view value, std::size_t width) {
        // A field of its stored width that fits whole, as the NAME record's fields do: one copy
        // of the callers' constant width.
        if (value.size() == width && position >= 1 && position - 1 + width <= NameTextWidth) {
            platform::copyShortText(text_.data() + (position - 1), value.data(), width);
            return;
        }
        if (position > NameTextWidth) {
            return;
        }
        // The field's characters from `from` to `end` land on the line.
        const std::size_t from = position == 0 ? 1 : 0;
        const std::size_t end = std::min(width, NameTextWidth + 1 - position);
        if (from >= end) {
            return;
        }
        const std::size_t copied = std::clamp(value.size(), from, end);
        char* const first = text_.data() + (position + from - 1);
        platform::copyShortText(first, value.data() + from, copied - from);
        std::fill(first + (copied - from), first + (end - from), ' ');
    }
    void set(std::size_t position, char c) { put(position, std::string_view(&c, 1), 1); }

    // Position of the first run of `blanks` blanks at or after `from`, or 0 when none.
    std::size_t findBlanks(std::size_t from, std::size_t blanks) const {
        if (from < 1) {
            from = 1;
        }
        if (from > NameTextWidth + 1) {
            return 0;
        }
        if (blanks == 0) {
            return from;
        }
        const auto found = platform::findBlankRun(text_.view(), from - 1, blanks);
        return found == std::string_view::npos ? 0 : found + 1;
    }

    void capitalise(std::size_t first, std::size_t last) {
        const std::size_t stop = std::min(last, NameTextWidth);
        for (std::size_t at = first; at <= stop; ++at) {
            capitalise(text_[at - 1]);
        }
    }
    // The first `Count` characters: a fixed count, which the compiler takes many at a time.
    template <std::size_t Count> void capitaliseFirst() {
        static_assert(Count <= NameTextWidth);
        for (std::size_t at = 0; at < Count; ++at) {
            capitalise(text_[at]);
        }
    }

  private:
    // Without a branch, so that a loop of them can take many characters at a time.
    static void capitalise(char& c) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    NameText& text_;
};

// Single and double blanks belong to the surname (van der Berg); three end it. A surname
// whose first word is one character before three blanks counts as blank, as stored.
std::size_t surnameEnd(const NameLine& line) {
    std::size_t p = 1;
    for (;;) {
        const std::size_t q = line.findBlanks(p, 3);
        if (p + 1 >= q) {
            return p;
        }
        p = q + 1;
    }
}

NameText surnameFirst(const NameParts& name, bool caps) {
    NameText text;
    NameLine line(text);
    line.put(1, name.displaySurname, SurnameWidth);
    // The whole field in capitals at once: the given names, put right after the surname's end,
    // cover every character of it that is not the surname's.
    if (caps) {
        line.capitaliseFirst<SurnameCapitalised>();
    }
    std::size_t p = surnameEnd(line);
    if (p == 1) {
        p = 0;
    } else {
        line.set(p - 1, ',');
    }
    line.put(p + 1, name.givenNames, GivenNamesWidth);
    if (name.substituted) {
        const std::size_t r = line.findBlanks(p + 1, 3);
        if (r > 0) {
            line.put(r + 1, name.ownSurname, SurnameWidth);
        }
    }
    return text;
}

NameText givenNamesFirst(const NameParts& name, bool caps) {
    NameText text;
    NameLine line(text);
    line.put(1, name.givenNames, GivenNamesWidth);
    std::size_t q = line.findBlanks(1, 2) + 1;
    if (name.substituted) {
        line.put(q, name.ownSurname, SurnameWidth);
        q = line.findBlanks(q, 2) + 1;
    }
    line.put(q, name.displaySurname, SurnameWidth);
    if (caps) {
        const std::size_t e = line.findBlanks(q, 2);
        line.capitalise(q, e == 0 ? NameTextWidth : e - 1);
    }
    return text;
}

} // namespace

NameText formatName(const NameParts& name, NameStyle style) {
    return style.surnameFirst ? surnameFirst(name, style.surnameCaps)
                              : givenNamesFirst(name, style.surnameCaps);
}

} // namespace kinship
