/*
 * Parses one selection rule from text: the text is split into words, each word is cut at its first
 * equals sign, and the name before it picks a setter from the Fields table. The setter checks the
 * value and stores it in the rule, returning an empty string on success or else a reason, which
 * the parser puts behind the word at fault. The first fault ends the parse, and fields set before
 * it stay in the rule, so the rule counts only when the error is empty. The field mask is worked
 * out last, from the filled rule.
 */
#include "rule_words.hpp"

#include "platform/shown_text.hpp"
#include "typed_text.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace qdb {
namespace {

using selection::SelectionRule;

// A word as written (for the message) and its value with the quotes taken out.
struct Word {
    std::string written;
    std::string value;
};

// "'WORD': why", the word as written and shown escaped.
std::string wordError(const std::string& written, std::string_view why) {
    std::string text(1, '\'');
    text += platform::shown(written);
    text += "': ";
    text += why;
    return text;
}

// Blanks part the words; quotes, single or double, hold blanks inside a word.
std::optional<std::vector<Word>> splitWords(std::string_view text, std::string& error) {
    std::vector<Word> words;
    // Being optional, this tells "no word begun" from a word that is empty so far: a pair of
    // quotes with nothing between them still makes a word, with an empty value.
    std::optional<Word> word;
    char quote = 0;
    for (const char c : text) {
        if (quote == 0 && (c == ' ' || c == '\t')) {
            if (word) {
                words.push_back(std::move(*word));
                word.reset();
            }
            continue;
        }
        if (!word) {
            word.emplace();
        }
        word->written += c;
        // Inside quotes the other kind of quote is ordinary text and reaches the value, so
        // surname="O'Neil" has the value surname=O'Neil. A quote may also open in the middle of a
        // word, as it does there.
        if (quote == 0 && (c == '\'' || c == '"')) {
            quote = c;
        } else if (c == quote) {
            quote = 0;
        } else {
            word->value += c;
        }
    }
    // An open quote means a word was begun, because the quote mark itself was added to it, so word
    // can be read here.
    if (quote != 0) {
        error = wordError(word->written, "the quote is not closed");
        return std::nullopt;
    }
    // The last word has no blank after it to end it in the loop.
    if (word) {
        words.push_back(std::move(*word));
    }
    return words;
}

// Each setter gives the reason when the value does not fit its field.
using Setter = std::string (*)(std::string_view value, SelectionRule& rule);

// LOW..HIGH, LOW.., ..HIGH, or one value for both.
struct Range {
    std::string_view low;
    std::string_view high;
};
// Splits at the first pair of dots and returns views into value, which must outlive them. "10.."
// leaves high empty, while "", ".." and "1..2..3" give nothing. "1...3" passes as "1" and ".3",
// and it is left to the setters to reject the second half.
std::optional<Range> rangeOf(std::string_view value) {
    const auto dots = value.find("..");
    if (dots == std::string_view::npos) {
        return value.empty() ? std::nullopt : std::optional<Range>({value, value});
    }
    const Range range{value.substr(0, dots), value.substr(dots + 2)};
    if ((range.low.empty() && range.high.empty()) ||
        range.high.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    return range;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An ID as its five-place number field takes it.
std::string setIdEnd(std::string_view text, std::int16_t& id) {
    // The length limit keeps the number at 99999 or less, so the conversion into an int cannot
    // overflow. An empty text is an open end and leaves the field as it was. 40000 is accepted and
    // stored as 32767.
    constexpr std::size_t IdWidth = 5;
    if (text.empty()) {
        return {};
    }
    if (!allDigits(text)) {
        return "an ID is a number";
    }
    if (text.size() > IdWidth) {
        return "an ID has at most 5 digits";
    }
    // As the rule screen stores a number typed beyond a 16-bit word.
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    id = static_cast<std::int16_t>(std::min(number, 32767));
    return {};
}

// A single value such as id=12 comes back from rangeOf as both ends, so it sets lowid and hiid to
// 12.
std::string setIds(std::string_view value, SelectionRule& rule) {
    const auto range = rangeOf(value);
    if (!range) {
        return "an ID range is LOW..HIGH";
    }
    if (auto why = setIdEnd(range->low, rule.lowid); !why.empty()) {
        return why;
    }
    return setIdEnd(range->high, rule.hiid);
}

constexpr int DaysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One end of a date range: the parts given, the others 00 in a lower bound and 99 in an upper.
std::optional<database::DateValue> dateEnd(std::string_view text, bool upper) {
    // Month and day are packed as month * 100 + day. "1850-06" becomes 1850 and 600 as a lower
    // bound, 1850 and 699 as an upper one; "1850" alone gives 0 and 9999. The largest, 9999, fits
    // the 16-bit field.
    const int missing = upper ? 99 : 0;
    int parts[3] = {0, missing, missing};
    const int widths[3] = {4, 2, 2};
    const int most[3] = {9999, 12, 31};
    std::size_t at = 0;
    // Takes year, month and day in turn, and leaves with a date only when the text ends right
    // after a full part. The widths are exact, so "1850-6" is refused for its one-digit month.
    for (int i = 0; i < 3; ++i) {
        const auto width = static_cast<std::size_t>(widths[i]);
        const auto part = text.substr(at, width);
        if (part.size() != width || !allDigits(part)) {
            return std::nullopt;
        }
        std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // A month or day that is typed must be a real one, so "1850-00" is refused; 00 and 99 come
        // only from parts left out. This test also keeps the month within 1 to 12 before it
        // indexes DaysIn on the next round.
        if (i > 0 && (parts[i] < 1 || parts[i] > most[i])) {
            return std::nullopt;
        }
        // 29 February is taken in any year, as a date of the family files may hold it.
        if (i == 2 && parts[2] > DaysIn[parts[1] - 1]) {
            return std::nullopt;
        }
        at += width;
        if (at == text.size()) {
            break;
        }
        if (i == 2 || text[at] != '-') {
            return std::nullopt;
        }
        ++at;
        // A dash must be followed by another part, so "1850-" is no date.
        if (at == text.size()) {
            return std::nullopt;
        }
    }
    return database::DateValue{static_cast<std::int16_t>(parts[0]),
                               static_cast<std::int16_t>(parts[1] * 100 + parts[2])};
}

// An open end leaves its field untouched: "1800.." sets only low. A single value is read twice,
// once as each bound, so "1850" covers the whole of that year, from 1850 and 0 to 1850 and 9999.
std::string setDates(std::string_view value, database::DateValue& low, database::DateValue& high) {
    const auto range = rangeOf(value);
    if (!range) {
        return "a date range is LOW..HIGH";
    }
    const std::string_view ends[2] = {range->low, range->high};
    database::DateValue* fields[2] = {&low, &high};
    for (int i = 0; i < 2; ++i) {
        if (ends[i].empty()) {
            continue;
        }
        const auto date = dateEnd(ends[i], i == 1);
        if (!date) {
            return "a date is YYYY, YYYY-MM or YYYY-MM-DD";
        }
        *fields[i] = *date;
    }
    return {};
}

std::string setBirth(std::string_view value, SelectionRule& rule) {
    return setDates(value, rule.lowbirth, rule.hibirth);
}
std::string setDeath(std::string_view value, SelectionRule& rule) {
    return setDates(value, rule.lowdeath, rule.hideath);
}

// The width is checked on the converted text, since that is what the field receives, and not on
// the value as given.
std::string setText(std::string_view value, platform::FixedText& field, std::size_t width) {
    const auto pc = typedText(value);
    if (!pc) {
        return "a character that the field cannot hold";
    }
    if (pc->empty()) {
        return "no pattern";
    }
    if (pc->size() > width) {
        return "longer than the " + std::to_string(width) + " characters of its field";
    }
    field = *pc;
    return {};
}

std::string setSurname(std::string_view value, SelectionRule& rule) {
    return setText(value, rule.surname, selection::SurnameWidth);
}
std::string setGiven(std::string_view value, SelectionRule& rule) {
    return setText(value, rule.given, selection::GivenWidth);
}
std::string setBirthPlace(std::string_view value, SelectionRule& rule) {
    return setText(value, rule.bplace, selection::PlaceShownWidth);
}
std::string setDeathPlace(std::string_view value, SelectionRule& rule) {
    return setText(value, rule.dplace, selection::PlaceShownWidth);
}

// Gives '\0' for a value that is not exactly one char long. The callers rely on this: no status
// table holds '\0', and setSex turns it away with the control characters.
char upperLetter(std::string_view value) {
    const char c = value.size() == 1 ? value.front() : '\0';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Any printable ASCII character but the blank is taken, not just M and F. The cast makes bytes
// from 0x80 up compare as large numbers where char is signed.
std::string setSex(std::string_view value, SelectionRule& rule) {
    const char letter = upperLetter(value);
    if (letter <= ' ' || static_cast<unsigned char>(letter) >= 0x7F) {
        return "the sex is one letter";
    }
    rule.sex = std::string_view(&letter, 1);
    return {};
}

struct StatusLetter {
    char letter;
    std::int16_t bit;
};

// The bit is added to statusCodes and not assigned, because married, children and residence share
// that one field and may come in any order. N lets the tables differ in length.
template <std::size_t N>
std::string setStatus(std::string_view value, SelectionRule& rule, const StatusLetter (&letters)[N],
                      const char* allowed) {
    const char letter = upperLetter(value);
    for (const auto& l : letters) {
        if (l.letter == letter) {
            rule.statusCodes = static_cast<std::int16_t>(rule.statusCodes | l.bit);
            return {};
        }
    }
    return std::string("the letter is one of ") + allowed;
}

namespace status = selection::status;

std::string setMarried(std::string_view value, SelectionRule& rule) {
    constexpr StatusLetter letters[] = {
        {'Y', status::MarriedYes}, {'N', status::MarriedNo}, {'C', status::MarriedCurrent}};
    return setStatus(value, rule, letters, "Y, N and C");
}
std::string setChildren(std::string_view value, SelectionRule& rule) {
    constexpr StatusLetter letters[] = {{'Y', status::ChildrenYes}, {'N', status::ChildrenNo}};
    return setStatus(value, rule, letters, "Y and N");
}
std::string setResidence(std::string_view value, SelectionRule& rule) {
    constexpr StatusLetter letters[] = {
        {'Y', status::ResidenceYes}, {'N', status::ResidenceNo}, {'C', status::ResidenceCurrent}};
    return setStatus(value, rule, letters, "Y, N and C");
}

// Ties a word's name to its setter. A new field needs a row in Fields and its name in the message
// of parseRuleWords, which lists them by hand.
struct RuleField {
    std::string_view name;
    Setter set;
};
// clang-format off
constexpr RuleField Fields[] = {
    {"id", setIds},
    {"sex", setSex},
    {"surname", setSurname},
    {"given", setGiven},
    {"born", setBirth},
    {"bplace", setBirthPlace},
    {"died", setDeath},
    {"dplace", setDeathPlace},
    {"married", setMarried},
    {"children", setChildren},
    {"residence", setResidence},
};
// clang-format on

} // namespace

ParsedRule parseRuleWords(std::string_view text) {
    ParsedRule parsed;
    const auto words = splitWords(text, parsed.error);
    if (!words) {
        return parsed;
    }
    std::vector<std::string_view> given;
    for (const auto& word : *words) {
        // The cut is made after the quotes are gone, so a word quoted as a whole works too, and
        // later equals signs belong to the value: surname=A=B looks for "A=B". Without an equals
        // sign the name is the whole word, and the test below refuses it before equals + 1 is
        // used.
        const auto equals = word.value.find('=');
        const std::string_view name = std::string_view(word.value).substr(0, equals);
        const RuleField* field = nullptr;
        for (const auto& f : Fields) {
            if (f.name == name) {
                field = &f;
            }
        }
        if (equals == std::string::npos || field == nullptr) {
            parsed.error =
                wordError(word.written, "not a rule word (id, sex, surname, given, born, "
                                        "bplace, died, dplace, married, children, residence)");
            return parsed;
        }
        // Without this a second range would overwrite the first, and married=Y married=N would set
        // both bits.
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            parsed.error = wordError(word.written, "the field is given twice");
            return parsed;
        }
        given.push_back(field->name);
        if (const auto why =
                field->set(std::string_view(word.value).substr(equals + 1), parsed.rule);
            !why.empty()) {
            parsed.error = wordError(word.written, why);
            return parsed;
        }
    }
    // Waits until every setter has run, because the mask is derived from the finished values and a
    // default rule.
    parsed.rule.fieldMask = selection::fieldMaskOf(parsed.rule, SelectionRule{});
    if (parsed.rule.isEmpty()) {
        parsed.error = "no condition: every field is left as the empty rule has it";
    }
    return parsed;
}

} // namespace qdb
