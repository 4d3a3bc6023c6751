/*
 * Turns the raw values of a record's lines into code page 437 and shortens them to their fields. A
 * value has its doubled @ signs undone, is joined with its continuation lines if it is a long
 * text, and only then is decoded and converted; cutting comes last, when one byte is one
 * character. Whatever is lost on the way goes to the shared log under the number of the line asked
 * for. The shared reading settles the character set and the @ rule, and noteText also counts HTML
 * notes in it.
 */
#include "gedcom/record_text.hpp"

#include "gedcom/html_text.hpp"
#include "gedcom/transliteration.hpp"
#include "platform/code_page_437.hpp"
#include "platform/utf8.hpp"

#include <algorithm>

namespace gedcom {
namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Empty parts are kept, so "a,,b" gives three; an empty text gives one empty part.
std::vector<std::string> splitPlace(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(trimmed(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

} // namespace

// Expects code page 437: text that is still Unicode has to go through platform::utf8Of instead, as
// in logChanges.
std::string quotedForLog(std::string_view pcText) {
    return '"' + platform::codePage437ToUtf8(pcText) + '"';
}

void RecordText::logUndecodable(int undecodable, std::size_t line, std::string_view what) {
    if (undecodable > 0) {
        log_.add(lineNumber(line), LogKind::Transliterated,
                 std::string(what) + ": " + std::to_string(undecodable) + " bytes are not " +
                     std::string(charsetName(reading_.charset)) +
                     (reading_.charset == Charset::Utf8 || reading_.charset == Charset::Ascii
                          ? " and were read as ANSI"
                          : " characters and became ?"),
                 undecodable);
    }
}

void RecordText::logChanges(const std::vector<Transliteration>& changes, std::size_t line,
                            std::string_view what) {
    if (changes.empty()) {
        return;
    }
    std::string list;
    // Only the first 12 changes are spelled out, but all are counted: 15 changes list 12 and ",
    // ..." and add 15 to the total.
    for (std::size_t i = 0; i < changes.size() && i < 12; ++i) {
        list += (i == 0 ? "" : ", ") + platform::utf8Of(changes[i].from) + " as " +
                (changes[i].to.empty() ? std::string("nothing") : quotedForLog(changes[i].to));
    }
    if (changes.size() > 12) {
        list += ", ...";
    }
    log_.add(lineNumber(line), LogKind::Transliterated, std::string(what) + ": " + list,
             static_cast<int>(changes.size()));
}

std::string RecordText::fromUnicode(std::u32string_view unicode, std::size_t line,
                                    std::string_view what) {
    std::vector<Transliteration> changes;
    auto text = toCodePage437(unicode, changes);
    logChanges(changes, line, what);
    return text;
}

std::string RecordText::convert(std::string_view raw, std::size_t line, std::string_view what) {
    // Most texts are plain ASCII, the same in every character set here.
    if (std::all_of(raw.begin(), raw.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return std::string(raw);
    }
    // Text already in code page 437 is not sent through Unicode and back.
    if (reading_.charset == Charset::CodePage437) {
        std::vector<Transliteration> changes;
        auto text = keepCodePage437(raw, changes);
        logChanges(changes, line, what);
        return text;
    }
    const auto decoded = decodeText(raw, reading_.charset);
    logUndecodable(decoded.undecodable, line, what);
    return fromUnicode(decoded.text, line, what);
}

std::string RecordText::unescaped(std::string_view raw) const {
    std::string text(raw);
    if (reading_.gedcom7) {
        if (text.starts_with("@@")) {
            text.erase(0, 1);
        }
        return text;
    }
    // In one pass, as a line may hold thousands.
    std::size_t kept = 0;
    // The text is packed in place: `kept` never passes `at`, so nothing is overwritten before it
    // is read. After an @ that has a second one behind it, the second is skipped, so "@@@@"
    // becomes "@@" and not "@".
    for (std::size_t at = 0; at < text.size(); ++at) {
        text[kept++] = text[at];
        if (text[at] == '@' && at + 1 < text.size() && text[at + 1] == '@') {
            ++at;
        }
    }
    text.resize(kept);
    return text;
}

std::string RecordText::value(std::size_t line, std::string_view what) {
    const auto raw = lines_[line].value;
    if (raw.find("@@") == std::string_view::npos) {
        return trimmed(convert(raw, line, what));
    }
    return trimmed(convert(unescaped(raw), line, what));
}

// Each line has its @ signs undone before it is joined on, so an @ that ends one line and an @
// that begins the next are not taken for a pair.
std::string RecordText::joinedRaw(std::size_t line) const {
    // Joined before they are decoded, so that a CONC inside an accented letter does no harm.
    std::string raw = unescaped(lines_[line].value);
    forEachChild(lines_, line, [&](std::size_t i) {
        if (lines_[i].tag == "CONT") {
            raw += '\n';
            raw += unescaped(lines_[i].value);
        } else if (lines_[i].tag == "CONC") {
            raw += unescaped(lines_[i].value);
        }
    });
    return raw;
}

std::string RecordText::convertLines(std::string_view raw, std::size_t line,
                                     std::string_view what) {
    // The line breaks survive the conversion as the one control character it lets through.
    std::string text;
    std::size_t start = 0;
    while (true) {
        // Empty lines are kept: "a", a blank line and "b" come out as three lines. Every line is
        // logged under the same `line`, so one text can make several entries.
        const auto end = raw.find('\n', start);
        text +=
            convert(raw.substr(start, end == std::string::npos ? std::string::npos : end - start),
                    line, what);
        if (end == std::string::npos) {
            break;
        }
        text += '\n';
        start = end + 1;
    }
    return text;
}

std::string RecordText::longText(std::size_t line, std::string_view what) {
    return convertLines(joinedRaw(line), line, what);
}

std::string RecordText::noteText(std::size_t line, std::string_view what) {
    const auto raw = joinedRaw(line);
    // A cheap look at the bytes spares most notes the decoding of the whole text.
    if (!mightBeHtml(raw)) {
        return convertLines(raw, line, what);
    }
    const auto decoded = decodeText(raw, reading_.charset);
    const auto html = htmlToText(decoded.text);
    // A lone & or < that is no reference or tag ends up here, and the raw text is converted as any
    // other long text.
    if (!html.html) {
        return convertLines(raw, line, what);
    }
    // The counter is raised after the comparison, so only the first HTML note sets firstHtmlLine.
    if (reading_.htmlNotes++ == 0) {
        reading_.firstHtmlLine = lineNumber(line);
    }
    // Logged only now that the note is known to be HTML: convertLines logs the same bytes itself,
    // and they would be counted twice.
    logUndecodable(decoded.undecodable, line, what);
    std::string text;
    const std::u32string_view plain = html.text;
    std::size_t start = 0;
    while (true) {
        const auto end = plain.find(U'\n', start);
        text += fromUnicode(
            plain.substr(start, end == std::u32string_view::npos ? end : end - start), line, what);
        if (end == std::u32string_view::npos) {
            return text;
        }
        // A note with only inline tags or references keeps the '\n' of its CONT lines.
        text += html.tagBreaks ? HardBreak : '\n';
        start = end + 1;
    }
}

std::size_t RecordText::child(std::size_t line, std::string_view tag) const {
    // Going on from a child's `end` passes over its own substructures, so only direct children are
    // compared. A child's index is at least line + 1, which leaves 0 free to mean none.
    for (std::size_t i = line + 1; i < lines_[line].end; i = lines_[i].end) {
        if (lines_[i].tag == tag) {
            return i;
        }
    }
    return 0;
}

std::string RecordText::childValue(std::size_t line, std::string_view tag, std::string_view what) {
    const auto at = child(line, tag);
    return at == 0 ? std::string() : value(at, what);
}

std::string RecordText::fit(std::string text, std::size_t width, std::size_t line,
                            std::string_view what) {
    if (text.size() <= width) {
        return text;
    }
    std::string kept = text.substr(0, width);
    // The search includes the position just past the width, so a word that ends exactly there is
    // kept whole. With width 12 the blank must be at 8 or later: "Christian Frederik" has it at 9
    // and becomes "Christian". With width 16 the limit is 10, so the text is cut to "Christian
    // Freder".
    const auto blank = text.rfind(' ', width);
    if (blank != std::string::npos && blank >= width * 2 / 3) {
        kept = trimmed(text.substr(0, blank));
    }
    log_.add(lineNumber(line), LogKind::TextCut,
             std::string(what) + " " + quotedForLog(text) + " cut to " + std::to_string(width) +
                 " characters: " + quotedForLog(kept));
    return kept;
}

std::string RecordText::fitPlace(std::string text, std::size_t width, std::size_t line) {
    if (text.size() <= width) {
        return text;
    }
    auto parts = splitPlace(text);
    // Joined again as the text joined them, with or without a blank after the comma.
    const std::string comma = text.find(", ") != std::string::npos ? ", " : ",";
    auto joined = [&] {
        std::string place;
        for (const auto& part : parts) {
            place += (place.empty() ? "" : comma) + part;
        }
        return place;
    };
    // Empty parts must go before the joining and before parts are counted, or they would be taken
    // for the first or the last part.
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    std::string place = joined();
    // The second part goes each time, so the first and the last stay. "Lunde, Sunds, Fyn, Denmark"
    // in 20 characters loses Sunds and fits with 19; in 15 it loses Fyn as well.
    while (place.size() > width && parts.size() > 2) {
        parts.erase(parts.begin() + 1);
        place = joined();
    }
    // A country cut in the middle says nothing: the first part alone stands instead.
    if (place.size() > width && parts.size() == 2) {
        parts.pop_back();
        place = joined();
    }
    // Here a single part is still too long. fit logs the cut itself, hence the return before the
    // entry below.
    if (place.size() > width) {
        place = fit(place, width, line, "place");
        return place;
    }
    log_.add(lineNumber(line), LogKind::TextCut,
             "place " + quotedForLog(text) + " shortened to " + std::to_string(width) +
                 " characters: " + quotedForLog(place));
    return place;
}

} // namespace gedcom
