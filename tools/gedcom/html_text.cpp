/*
 * Turns a note that may hold HTML into plain text in one scan from left to right. At each '<' or
 * '&' a helper looks ahead and answers with the length to skip, or with nothing, and then the
 * character is copied as it stands. An earlier pass looks for a tag that breaks lines, because
 * that answer decides for the whole note whether its own line ends stay breaks or become blanks.
 * What is not recognised stays in the text.
 */
#include "gedcom/html_text.hpp"

#include "gedcom/unicode_letters.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace gedcom {
namespace {

// Bounds the names of tags and what may stand between & and its semicolon. Anything longer is left
// as text, so a lone & costs only a short look ahead.
constexpr std::size_t LongestName = 10;
// The farthest a tag's closing > is looked for, attributes and all: a note full of < signs
// costs no more than one pass.
constexpr std::size_t LongestTag = 200;

char32_t lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The tags notes are written with; any other text between < and > stays as it is ("born
// <1850>" is no tag).
constexpr std::array<std::u32string_view, 11> BreakTags = {
    U"p", U"br", U"div", U"li", U"ul", U"ol", U"tr", U"table", U"h1", U"h2", U"h3"};
constexpr std::array<std::u32string_view, 14> InlineTags = {
    U"b", U"i",     U"u",   U"em",  U"strong", U"span", U"font",
    U"a", U"small", U"big", U"sup", U"sub",    U"td",   U"html"};

struct Tag {
    std::size_t length = 0;
    bool breaks = false;
};

// The known tag at text[at] ('<'), with its attributes up to the closing '>'.
std::optional<Tag> tagAt(std::u32string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == U'/') {
        ++i;
    }
    std::u32string name;
    // Digits are taken for the sake of h1 to h3. The loop may take one character more than
    // LongestName; such a name is in neither list, so the text stays as it is.
    while (i < text.size() && (isLetter(text[i]) || isDigit(text[i])) &&
           name.size() <= LongestName) {
        name += lower(text[i++]);
    }
    if (name.empty()) {
        return std::nullopt;
    }
    // The name must be followed by the '>' itself, a blank, a slash or a line end: a br with a
    // slash after it passes, while b-c between the signs stays text.
    const auto close = text.substr(0, std::min(text.size(), at + LongestTag)).find(U'>', i);
    if (close == std::u32string_view::npos ||
        (i < close && text[i] != U' ' && text[i] != U'/' && text[i] != U'\n')) {
        return std::nullopt;
    }
    const bool breaks = std::find(BreakTags.begin(), BreakTags.end(), name) != BreakTags.end();
    if (!breaks && std::find(InlineTags.begin(), InlineTags.end(), name) == InlineTags.end()) {
        return std::nullopt;
    }
    // The length counts both signs: for a five-character br/ tag at 0, `close` is 4 and the length
    // 5.
    return Tag{close + 1 - at, breaks};
}

struct Named {
    std::u32string_view name;
    char32_t character;
};
constexpr std::array<Named, 28> NamedCharacters = {{
    {U"amp", U'&'},         {U"lt", U'<'},         {U"gt", U'>'},         {U"quot", U'"'},
    {U"apos", U'\''},       {U"nbsp", U' '},       {U"ndash", U'\u2013'}, {U"mdash", U'\u2014'},
    {U"lsquo", U'\u2018'},  {U"rsquo", U'\u2019'}, {U"ldquo", U'\u201C'}, {U"rdquo", U'\u201D'},
    {U"hellip", U'\u2026'}, {U"copy", U'\u00A9'},  {U"reg", U'\u00AE'},   {U"deg", U'\u00B0'},
    {U"szlig", U'\u00DF'},  {U"aelig", U'\u00E6'}, {U"AElig", U'\u00C6'}, {U"oslash", U'\u00F8'},
    {U"Oslash", U'\u00D8'}, {U"eth", U'\u00F0'},   {U"ETH", U'\u00D0'},   {U"thorn", U'\u00FE'},
    {U"THORN", U'\u00DE'},  {U"pound", U'\u00A3'}, {U"sect", U'\u00A7'},  {U"frac12", U'\u00BD'},
}};

// The accented letters by their mark's name: &eacute; is e with an acute.
struct MarkName {
    std::u32string_view suffix;
    char32_t mark;
};
constexpr std::array<MarkName, 8> MarkNames = {{
    {U"acute", U'\u0301'},
    {U"grave", U'\u0300'},
    {U"circ", U'\u0302'},
    {U"tilde", U'\u0303'},
    {U"uml", U'\u0308'},
    {U"ring", U'\u030A'},
    {U"cedil", U'\u0327'},
    {U"caron", U'\u030C'},
}};

std::optional<char32_t> namedCharacter(std::u32string_view name) {
    // Letter case counts here, as aelig and AElig are different letters.
    for (const auto& named : NamedCharacters) {
        if (named.name == name) {
            return named.character;
        }
    }
    for (const auto& mark : MarkNames) {
        // The name must be one letter and then the whole suffix: eacute has 6 characters and acute
        // 5, so e is composed with U+0301. The word acute alone fails the size test and is no
        // reference.
        if (name.size() == mark.suffix.size() + 1 && name.substr(1) == mark.suffix &&
            isLetter(name[0])) {
            return compose(name[0], mark.mark);
        }
    }
    return std::nullopt;
}

std::optional<char32_t> numberedCharacter(std::u32string_view digits) {
    const bool hex = !digits.empty() && (digits[0] == U'x' || digits[0] == U'X');
    if (hex) {
        digits.remove_prefix(1);
    }
    // Seven digits cannot overflow 32 bits, even in hex, where the largest value is 0xFFFFFFF, so
    // the range needs testing only once, after the loop.
    if (digits.empty() || digits.size() > 7) {
        return std::nullopt;
    }
    char32_t value = 0;
    for (const char32_t d : digits) {
        char32_t digit = 0;
        if (isDigit(d)) {
            digit = d - U'0';
        } else if (hex && lower(d) >= U'a' && lower(d) <= U'f') {
            digit = lower(d) - U'a' + 10;
        } else {
            return std::nullopt;
        }
        // For xE9 the digits 14 and 9 give 14 * 16 + 9 = 233; the decimal 233 goes through 2 and
        // 23 to the same value.
        value = value * (hex ? 16 : 10) + digit;
    }
    // Zero, the surrogates and values past the last Unicode code point are refused, and the
    // reference then stays in the text as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return value;
}

struct Reference {
    std::size_t length = 0;
    char32_t character = 0;
};

// The character reference at text[at] ('&'), up to its ';'.
std::optional<Reference> referenceAt(std::u32string_view text, std::size_t at) {
    const auto semicolon =
        text.substr(0, std::min(text.size(), at + LongestName + 2)).find(U';', at + 1);
    // An empty body is refused here, which the look at body[0] below relies on.
    if (semicolon == std::u32string_view::npos || semicolon - at - 1 > LongestName ||
        semicolon == at + 1) {
        return std::nullopt;
    }
    const auto body = text.substr(at + 1, semicolon - at - 1);
    const auto character =
        body[0] == U'#' ? numberedCharacter(body.substr(1)) : namedCharacter(body);
    if (!character) {
        return std::nullopt;
    }
    return Reference{semicolon + 1 - at, *character};
}

bool anyBreakTag(std::u32string_view text) {
    for (std::size_t at = text.find(U'<'); at != std::u32string_view::npos;
         at = text.find(U'<', at + 1)) {
        if (const auto tag = tagAt(text, at); tag && tag->breaks) {
            return true;
        }
    }
    return false;
}

} // namespace

HtmlText htmlToText(std::u32string_view text) {
    HtmlText out;
    // Needed before the first character is copied: a line end that comes ahead of the first break
    // tag has to become a blank too.
    out.tagBreaks = anyBreakTag(text);
    auto& plain = out.text;
    // Blanks before the break go, and no break is added at the start of the text or straight after
    // another. So a closing p followed by an opening one makes a single break, and two br tags in
    // a row leave no empty line.
    auto lineBreak = [&] {
        while (!plain.empty() && plain.back() == U' ') {
            plain.pop_back();
        }
        if (!plain.empty() && plain.back() != U'\n') {
            plain += U'\n';
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = text[at];
        if (c == U'<') {
            if (const auto tag = tagAt(text, at)) {
                out.html = true;
                if (tag->breaks) {
                    lineBreak();
                }
                at += tag->length;
                continue;
            }
        } else if (c == U'&') {
            if (const auto reference = referenceAt(text, at)) {
                out.html = true;
                // The decoded character is not looked at again, so &amp;lt; becomes &lt; and not a
                // '<'.
                plain += reference->character;
                at += reference->length;
                continue;
            }
        } else if (c == U'\n' && out.tagBreaks) {
            plain += U' ';
            ++at;
            continue;
        }
        plain += c;
        ++at;
    }
    // A closing p at the end would otherwise leave a break with nothing after it. Without break
    // tags the note's own ending is kept.
    if (out.tagBreaks) {
        while (!plain.empty() && (plain.back() == U'\n' || plain.back() == U' ')) {
            plain.pop_back();
        }
    }
    return out;
}

} // namespace gedcom
