/*
 * Turns the text of a GEDCOM date into a year, a month with its day, and a mark for about, bound
 * or range. parseDate splits the text into upper-case words, looks at the leading keyword and
 * hands each date to simpleDate, which settles calendar, word order and limits, and passes French
 * republican dates on to be converted through day counts. A failed date carries its reason and
 * whether a year in the text may be kept; notUnderstood then looks for that year in the original
 * text. Nothing is shared between calls, and qualifierBits turns the mark into bits for storage.
 */
#include "gedcom/gedcom_date.hpp"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace gedcom {
namespace {

enum class Calendar { Gregorian, Julian, French, Hebrew, Other };

constexpr std::array<std::string_view, 12> Months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 12> MonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 13> FrenchMonths = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV",
                                                           "VENT", "GERM", "FLOR", "PRAI", "MESS",
                                                           "THER", "FRUC", "COMP"};
constexpr std::array<std::string_view, 13> HebrewMonths = {
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};

// 1 Vendémiaire of the years I to XIV, the years the republican calendar was in use.
struct CivilDay {
    int year;
    int month;
    int day;
};
// Indexed by the republican year less one. The year began on 22, 23 or 24 September, so no single
// starting day would serve for the conversion.
constexpr std::array<CivilDay, 14> FrenchNewYear = {{{1792, 9, 22},
                                                     {1793, 9, 22},
                                                     {1794, 9, 22},
                                                     {1795, 9, 23},
                                                     {1796, 9, 22},
                                                     {1797, 9, 22},
                                                     {1798, 9, 22},
                                                     {1799, 9, 23},
                                                     {1800, 9, 23},
                                                     {1801, 9, 23},
                                                     {1802, 9, 23},
                                                     {1803, 9, 24},
                                                     {1804, 9, 23},
                                                     {1805, 9, 23}}};

// Days since 1 January 1970 of a Gregorian date, and back.
long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // days before each month: for 22 September, doy is (153 * 6 + 2) / 5 + 21 = 205.
    y -= m <= 2 ? 1 : 0;
    // Integer division rounds towards zero, so a negative year is lowered by 399 first to round
    // down. That keeps yoe within 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // There are 146097 days in 400 Gregorian years; 719468 is the distance from 1 March of year 0
    // to 1 January 1970.
    return era * 146097 + doe - 719468;
}

CivilDay civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The corrections take leap days out before dividing by 365. Without them the end of an era
    // would run over: its last day, 146096, gives 145999 / 365 = 399, not 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which belong to the following
    // civil year; hence the 1 added below.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// The Julian calendar has a leap day in 1700, the Gregorian does not. This is all the calendar
// changes for a Julian date, whose day and month are kept as written.
bool isLeap(int year, Calendar calendar) {
    if (calendar == Calendar::Julian) {
        return year % 4 == 0;
    }
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A year of 0 means that none was given, and 29 February is then allowed. The month must be 1 to
// 12, since it indexes the table.
int daysInMonth(int month, int year, Calendar calendar) {
    static constexpr std::array<int, 12> Days = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year > 0 && !isLeap(year, calendar)) {
        return 28;
    }
    return Days[static_cast<std::size_t>(month - 1)];
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!word.empty()) {
                result.push_back(std::move(word));
                // A moved-from string has no specified content, so it must be cleared before the
                // next word is gathered.
                word.clear();
            }
        } else {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!word.empty()) {
        result.push_back(std::move(word));
    }
    return result;
}

std::string withoutPeriod(std::string word) {
    if (word.size() > 1 && word.back() == '.') {
        word.pop_back();
    }
    return word;
}

bool allDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The limit on digits keeps the sum from overflowing; signs, empty text and mixed words give no
// number.
std::optional<int> number(std::string_view text, std::size_t most) {
    if (!allDigits(text) || text.size() > most) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// Counts from 1, so that a result is directly a month number and 0 is free to mean not found.
template <std::size_t N>
int indexIn(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == word) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

struct Simple {
    DateValue date;
    bool ok = false;
    bool approximate = false; // a French year or month without its day
    int laterYear = 0;        // of two years more than one apart: between the two
    bool yearMeant = true;    // whether a year found in the text is a year of this calendar
    std::string note;
};

Simple failed(std::string note, bool yearMeant = true) {
    Simple simple;
    simple.note = std::move(note);
    simple.yearMeant = yearMeant;
    return simple;
}

// A year as written, or the later year of a dual year (1750/51, 1750/1751, 1750/1). Two
// years further apart (1056/1060) leave the second in `laterYear`.
std::optional<int> yearOf(const std::string& word, int& laterYear) {
    const auto slash = word.find('/');
    if (slash == std::string::npos) {
        return number(word, 4);
    }
    const auto first = number(std::string_view(word).substr(0, slash), 4);
    const auto second = std::string_view(word).substr(slash + 1);
    const auto tail = number(second, 4);
    if (!first || !tail || second.empty()) {
        return std::nullopt;
    }
    // The later year keeps the first year's leading digits: 1699/00 is 1700.
    int modulus = 1;
    for (std::size_t i = 0; i < second.size(); ++i) {
        modulus *= 10;
    }
    // For 1750/51 the modulus is 100 and the result 1700 + 51 = 1751. For 1699/00 the sum is 1600,
    // which is not after 1699, so another 100 makes it 1700. For 1056/1060 the modulus is 10000
    // and the sum 1060, which is not the next year and so goes to laterYear.
    int later = *first - *first % modulus + *tail;
    if (later <= *first) {
        later += modulus;
    }
    if (later != *first + 1) {
        laterYear = later;
        return first;
    }
    return later;
}

Simple french(int day, int month, int year) {
    if (year < 1 || year > static_cast<int>(FrenchNewYear.size())) {
        return failed("a French republican year outside I to XIV", false);
    }
    // These years had a sixth complementary day; the others had five.
    const bool sextile = year == 3 || year == 7 || year == 11;
    if (month == 13 && day > (sextile ? 6 : 5)) {
        return failed("a complementary day past the end of its French republican year");
    }
    const auto& newYear = FrenchNewYear[static_cast<std::size_t>(year - 1)];
    Simple simple;
    simple.ok = true;
    // Without a day, the middle of the month (or year) stands for it.
    const bool wholeMonth = day == 0;
    // Each of the twelve named months has 30 days, so the distance from new year's day is plain
    // arithmetic. 18 BRUM 8 is 30 + 17 = 47 days after 23 September 1799, which is 9 November
    // 1799.
    const int dayOfYear = month == 0 ? 182 : (month - 1) * 30 + (wholeMonth ? 14 : day - 1);
    const auto civil =
        civilFromDays(daysFromCivil(newYear.year, newYear.month, newYear.day) + dayOfYear);
    simple.date.year = static_cast<std::int16_t>(civil.year);
    // A year alone keeps just the Gregorian year its middle falls in: 182 days after 22 September
    // 1793 is in March 1794, so year 2 becomes 1794.
    if (month == 0) {
        simple.approximate = true;
    } else if (wholeMonth) {
        simple.date.monthDay = static_cast<std::int16_t>(civil.month * 100);
        simple.approximate = true;
    } else {
        simple.date.monthDay = static_cast<std::int16_t>(civil.month * 100 + civil.day);
    }
    simple.note = "a French republican date, turned into the Gregorian calendar";
    return simple;
}

// [calendar] [[day] month] year [B.C.]
Simple simpleDate(std::vector<std::string> parts) {
    Calendar calendar = Calendar::Gregorian;
    if (!parts.empty() && parts.front().starts_with("@#")) {
        std::string escape = parts.front();
        parts.erase(parts.begin());
        // The escape @#DFRENCH R@ was split at its space, so words are joined again until one ends
        // in @. An escape that is never closed uses up all the words and matches no known
        // calendar.
        while (escape.back() != '@' && !parts.empty()) {
            escape += ' ' + parts.front();
            parts.erase(parts.begin());
        }
        if (escape == "@#DGREGORIAN@") {
            calendar = Calendar::Gregorian;
        } else if (escape == "@#DJULIAN@") {
            calendar = Calendar::Julian;
        } else if (escape == "@#DFRENCH R@") {
            calendar = Calendar::French;
        } else if (escape == "@#DHEBREW@") {
            calendar = Calendar::Hebrew;
        } else {
            calendar = Calendar::Other;
        }
    } else if (!parts.empty()) {
        // GEDCOM 7 names the calendar as a word of its own; "_" begins one of a program's own.
        const auto& word = parts.front();
        // A first word that names no calendar gives an empty optional; it then stays in the list
        // as part of the date, and the calendar remains Gregorian.
        const auto named = word == "GREGORIAN"     ? Calendar::Gregorian
                           : word == "JULIAN"      ? Calendar::Julian
                           : word == "FRENCH_R"    ? Calendar::French
                           : word == "HEBREW"      ? Calendar::Hebrew
                           : word.starts_with('_') ? Calendar::Other
                                                   : std::optional<Calendar>();
        if (named) {
            calendar = *named;
            parts.erase(parts.begin());
        }
    }
    // The false keeps notUnderstood from taking the year over: a Hebrew 5760 must not be stored as
    // the Gregorian year 5760.
    if (calendar == Calendar::Hebrew) {
        return failed("a date of the Hebrew calendar, which is not turned into a Gregorian one",
                      false);
    }
    if (calendar == Calendar::Other) {
        return failed("a calendar this system does not know", false);
    }
    if (!parts.empty()) {
        const auto& last = parts.back();
        if (last == "B.C." || last == "BC" || last == "BCE" || last == "B.C") {
            return failed("a year before Christ, which the files cannot hold", false);
        }
    }
    // An ISO date, 1850-03-15, is not GEDCOM but cannot be misread.
    if (parts.size() == 1 && parts[0].size() == 10 && parts[0][4] == '-' && parts[0][7] == '-') {
        const std::string iso = parts[0];
        // Rearranged as day, month and year, so that 1850-03-15 passes through the same checks as
        // 15 MAR 1850. The first month only holds the place until the month number has been
        // checked.
        parts = {iso.substr(8, 2), std::string(Months[0]), iso.substr(0, 4)};
        const auto month = number(std::string_view(iso).substr(5, 2), 2);
        if (!month || *month < 1 || *month > 12) {
            return failed("not a date");
        }
        parts[1] = std::string(Months[static_cast<std::size_t>(*month - 1)]);
    }
    if (parts.empty() || parts.size() > 3) {
        return failed("not a date");
    }
    auto monthOf = [&](const std::string& word) {
        const auto plain = withoutPeriod(word);
        if (calendar == Calendar::French) {
            return indexIn(FrenchMonths, plain);
        }
        // A Hebrew month gives itself away even without a calendar escape. The -1 sets it apart
        // from an unknown word, because the year beside it, as in 13 CSH 5760, must not be kept.
        if (indexIn(HebrewMonths, plain) > 0 && indexIn(Months, plain) == 0) {
            return -1;
        }
        const int month = indexIn(Months, plain);
        return month > 0 ? month : indexIn(MonthNames, plain);
    };
    int day = 0;
    int month = 0;
    std::optional<int> year;
    std::size_t next = 0;
    if (parts.size() == 3) {
        const auto d = number(parts[0], 2);
        if (!d) {
            return failed("not a date");
        }
        day = *d;
        next = 1;
    }
    if (parts.size() >= 2) {
        month = monthOf(parts[next]);
        if (month < 0) {
            return failed("a month of the Hebrew calendar", false);
        }
        if (month == 0) {
            // "15 MAR": day and month, no year.
            const auto d = number(parts[0], 2);
            // Of two words the first was tried as the month. In MAR 1850 that succeeds; in 15 MAR
            // it gives 0, so the words are tried as day and month, and setting next to 2 leaves no
            // word to be read as a year.
            if (parts.size() == 2 && d && monthOf(parts[1]) > 0) {
                day = *d;
                month = monthOf(parts[1]);
                next = 2;
            } else {
                return failed("no month of that name");
            }
        } else {
            ++next;
        }
    }
    int laterYear = 0;
    if (next < parts.size()) {
        year = yearOf(parts[next], laterYear);
        if (!year) {
            return failed("not a year");
        }
    }
    // Has to come before the Gregorian checks, since the day and month still count in the
    // republican calendar; its year is needed to find the new year's day to count from.
    if (calendar == Calendar::French) {
        if (!year) {
            return failed("a French republican date without a year");
        }
        if (day > 30 || (day > 0 && month == 0)) {
            return failed("no such day in the French republican calendar");
        }
        return french(day, month, *year);
    }
    if (year && (*year < 1 || *year > 9998)) {
        return failed("a year the files cannot hold");
    }
    // A day above 0 has a month of 1 to 12 by this point, as the table in daysInMonth requires.
    if (day > 0 && (day > daysInMonth(month, year.value_or(0), calendar))) {
        return failed("no such day in that month");
    }
    // A day of 0 in the result means that no day is known, so a written 0 is refused and does not
    // pass for a month without a day.
    if (day == 0 && parts.size() == 3) {
        return failed("no such day in that month");
    }
    Simple simple;
    simple.ok = true;
    simple.date.year = static_cast<std::int16_t>(year.value_or(0));
    // Parts that were not given stay 0: 15 MAR 1850 is stored as 315, MAR 1850 as 300 and 1850
    // alone as 0.
    simple.date.monthDay = static_cast<std::int16_t>(month * 100 + day);
    if (laterYear > 0 && laterYear <= 9998) {
        simple.laterYear = laterYear;
        simple.note = "two years a slash apart, read as between the two";
    }
    return simple;
}

std::vector<std::string> slice(const std::vector<std::string>& all, std::size_t from,
                               std::size_t to) {
    return {all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to)};
}

// The one year of 3 or 4 digits in a text not understood, if there is exactly one.
std::optional<int> onlyYear(std::string_view text) {
    std::optional<int> found;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ++j;
        }
        // Shorter runs may be days, and longer ones are no year, so both are passed over. A second
        // candidate leaves no way to choose, and nothing is returned even when the two are equal.
        if (j - i >= 3 && j - i <= 4) {
            if (found) {
                return std::nullopt;
            }
            found = std::stoi(std::string(text.substr(i, j - i)));
        }
        i = j;
    }
    return found;
}

GedcomDate notUnderstood(std::string_view text, std::string why, bool yearMeant = true) {
    GedcomDate result;
    result.understood = false;
    result.note = std::move(why);
    // EASTER 1850 fails for want of a month of that name, yet still yields 1850, marked as about.
    if (const auto year = onlyYear(text); yearMeant && year && *year >= 1 && *year <= 9998) {
        result.date.year = static_cast<std::int16_t>(*year);
        result.mark = DateMark::About;
        result.note += "; the year " + std::to_string(*year) + " is kept, marked as about";
    }
    return result;
}

GedcomDate fromSimple(const Simple& simple, DateMark mark) {
    GedcomDate result;
    result.date = simple.date;
    // A keyword's mark wins over what the date itself suggests. 1056/1060 alone becomes a range
    // ending in 1060, while ABT 1056/1060 stays 1056, marked as about, with no end set.
    result.mark = simple.approximate && mark == DateMark::None ? DateMark::About : mark;
    if (simple.laterYear > 0 && mark == DateMark::None) {
        result.mark = DateMark::Range;
        result.end.year = static_cast<std::int16_t>(simple.laterYear);
    }
    result.note = simple.note;
    return result;
}

} // namespace

GedcomDate parseDate(std::string_view text) {
    auto all = words(text);
    if (all.empty()) {
        return {};
    }
    // A text that opens with a phrase is returned at once, without a search for a year in it.
    if (all.front().starts_with("(")) {
        GedcomDate phrase;
        phrase.understood = false;
        phrase.note = "a date phrase, not a date";
        return phrase;
    }
    // An interpreted date carries its phrase after it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].starts_with("(")) {
            // A leading phrase has already returned, so i is at least 1 and a first word remains
            // to serve as the keyword.
            all.resize(i);
            break;
        }
    }
    const auto keyword = withoutPeriod(all.front());
    auto rest = [&](std::size_t from) { return slice(all, from, all.size()); };
    auto single = [&](std::vector<std::string> parts, DateMark mark) {
        const auto simple = simpleDate(std::move(parts));
        return simple.ok ? fromSimple(simple, mark)
                         : notUnderstood(text, simple.note, simple.yearMeant);
    };
    auto findWord = [&](std::string_view word) {
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (all[i] == word) {
                return i;
            }
        }
        // The search starts after the keyword at index 0, so 0 can mean not found.
        return std::size_t{0};
    };
    auto range = [&](std::size_t split) {
        // In FROM 1850 TO 1860 the split is 2, so the first date is word 1 and the second starts
        // at word 3. Both must be understood. With nothing before the split, as in BET AND 1860,
        // the first half is empty and fails as not a date.
        const auto first = simpleDate(slice(all, 1, split));
        const auto second = simpleDate(rest(split + 1));
        if (!first.ok) {
            return notUnderstood(text, first.note, first.yearMeant);
        }
        if (!second.ok) {
            return notUnderstood(text, second.note, second.yearMeant);
        }
        auto result = fromSimple(first, DateMark::Range);
        result.end = second.date;
        return result;
    };
    if (keyword == "ABT" || keyword == "ABOUT" || keyword == "CIRCA" || keyword == "CA" ||
        keyword == "C" || keyword == "CAL" || keyword == "EST" || keyword == "INT" ||
        keyword == "APPROX") {
        return single(rest(1), DateMark::About);
    }
    if (keyword == "BEF" || keyword == "BEFORE" || keyword == "AFT" || keyword == "AFTER" ||
        keyword == "TO") {
        return single(rest(1), DateMark::Bound);
    }
    if (keyword == "BET" || keyword == "BETWEEN") {
        const auto split = findWord("AND");
        if (split == 0) {
            return notUnderstood(text, "BET without AND");
        }
        return range(split);
    }
    if (keyword == "FROM") {
        const auto split = findWord("TO");
        // Without a TO just one end of the period is known, so the date is a bound, as with BEF
        // and AFT.
        return split == 0 ? single(rest(1), DateMark::Bound) : range(split);
    }
    return single(all, DateMark::None);
}

std::uint8_t qualifierBits(DateMark mark, bool deathDate) {
    // Each date has two bits, 6 and 7 for the death date and 4 and 5 otherwise, so the results for
    // both can be combined in one byte. A range is 3 << 4 = 48 or 3 << 6 = 192, and no mark leaves
    // the bits clear.
    const int shift = deathDate ? 6 : 4;
    switch (mark) {
    case DateMark::About:
        return static_cast<std::uint8_t>(1 << shift);
    case DateMark::Bound:
        return static_cast<std::uint8_t>(2 << shift);
    case DateMark::Range:
        return static_cast<std::uint8_t>(3 << shift);
    case DateMark::None:
        break;
    }
    return 0;
}

} // namespace gedcom
