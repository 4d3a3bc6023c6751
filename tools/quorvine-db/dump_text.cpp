/*
 * Turns stored bytes, texts and dates into printable strings for the dumps. There are two
 * families: escaped and quoted show bytes outside printable ASCII as hex, while escapedText and
 * quotedText turn bytes from 128 up into UTF-8 glyphs. Each quoting function wraps its escaping
 * partner, so the escape rules are in one place per family.
 */
#include "dump_text.hpp"

#include "kinship/long_date.hpp"
#include "platform/code_page_437.hpp"

#include <cstdio>

namespace qdb {
namespace {

constexpr char Digits[] = "0123456789ABCDEF";

// High half first: 0x1B gives 1 and then B.
void appendHex(std::string& text, std::uint8_t byte) {
    text += Digits[byte >> 4];
    text += Digits[byte & 0x0F];
}

} // namespace

std::string escaped(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            appendHex(text, byte);
        }
    }
    return text;
}

std::string quoted(std::span<const std::uint8_t> bytes) {
    return '"' + escaped(bytes) + '"';
}

std::string escaped(std::string_view bytes) {
    // The characters are viewed as unsigned bytes, so both overloads share one set of rules.
    return escaped(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string quoted(std::string_view bytes) {
    return quoted(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string escapedText(std::string_view pcText) {
    std::string text;
    for (const char c : pcText) {
        // char may be signed; without the cast a byte such as 0x82 could be negative, pass the
        // test for control bytes and show as hex instead of its glyph.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            text += "\\x";
            appendHex(text, byte);
        } else if (byte < 0x80) {
            text += c;
        } else {
            text += platform::codePage437ToUtf8(std::string_view(&c, 1));
        }
    }
    return text;
}

std::string quotedText(std::string_view pcText) {
    return '"' + escapedText(pcText) + '"';
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        appendHex(text, byte);
    }
    return text;
}

std::string dateText(database::DateValue date) {
    if (date.isEmpty()) {
        return "0/0";
    }
    char stored[16];
    // The month and day are one number, so 315 is padded to 0315. A negative value prints
    // unpadded, because %04d would turn -5 into -005.
    std::snprintf(stored, sizeof stored, date.monthDay >= 0 ? "%d/%04d" : "%d/%d", date.year,
                  date.monthDay);
    return std::string(stored) + ' ' + quoted(kinship::formatLongDate(date).view());
}

} // namespace qdb
