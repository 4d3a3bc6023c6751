/*
 * Settles which character set a file's text is read in, trying the signs in a fixed order and
 * stopping at the first that decides. What the prepared text already establishes comes first, then
 * the version in the header, then the declared name; the bytes themselves are examined last.
 * Header lookups start from index 0, so the list must begin with the HEAD line and must not be
 * empty.
 */
#include "gedcom/file_charset.hpp"

#include "platform/utf8.hpp"

namespace gedcom {
namespace {

// Steps from one direct child to the next, since a line's end is the index just past everything
// beneath it; a VERS nested under another child is therefore not found. Index 0 is the record's
// own line and never a child, so 0 can mean not found.
std::size_t headerChild(const std::vector<Line>& lines, std::size_t parent, std::string_view tag) {
    for (std::size_t at = parent + 1; at < lines[parent].end; at = lines[at].end) {
        if (lines[at].tag == tag) {
            return at;
        }
    }
    return 0;
}

} // namespace

int gedcomMajorVersion(const std::vector<Line>& lines) {
    const auto gedc = headerChild(lines, 0, "GEDC");
    const auto vers = gedc == 0 ? 0 : headerChild(lines, gedc, "VERS");
    if (vers == 0) {
        return 5;
    }
    // Reading stops at the first non-digit, so 5.5.1 gives 5; stopping past 99 keeps a long run of
    // digits from overflowing.
    int major = 0;
    for (const char c : lines[vers].value) {
        if (c < '0' || c > '9') {
            break;
        }
        major = major * 10 + (c - '0');
        if (major > 99) {
            break;
        }
    }
    return major == 0 ? 5 : major;
}

bool looksLikeUtf8(std::string_view text) {
    bool beyondAscii = false;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const auto found = platform::decodeUtf8(text.substr(at));
        if (found.length == 0) {
            return false;
        }
        beyondAscii = true;
        at += found.length;
    }
    return beyondAscii;
}

FileCharset chooseCharset(const std::vector<Line>& lines, const PreparedText& prepared,
                          ImportLog& log) {
    const auto charLine = headerChild(lines, 0, "CHAR");
    const std::string_view said = charLine == 0 ? std::string_view() : lines[charLine].value;
    const auto declared = charLine == 0 ? std::nullopt : charsetNamed(said);
    const int where = charLine == 0 ? lines.front().number : lines[charLine].number;
    if (prepared.charset) {
        // A header without a CHAR leaves declared empty, which also counts as different and is
        // noted.
        if (declared != prepared.charset) {
            log.add(0, LogKind::Note,
                    "the file is " + std::string(prepared.encoding) + " and read as such");
        }
        return {*prepared.charset, std::string(prepared.encoding)};
    }
    if (gedcomMajorVersion(lines) >= 7) {
        if (charLine != 0 && declared != Charset::Utf8) {
            log.add(where, LogKind::Note,
                    "a GEDCOM 7 file is UTF-8 whatever its CHAR says; it is read as UTF-8");
        }
        return {Charset::Utf8, std::string(charsetName(Charset::Utf8))};
    }
    if (declared && *declared != Charset::Ansel) {
        return {*declared, std::string(charsetName(*declared))};
    }
    const std::string saying =
        charLine == 0 ? "the header names no character set (CHAR)"
        : declared    ? std::string("the header says ANSEL")
                      : "the character set \"" + std::string(said) + "\" is not known here";
    if (looksLikeUtf8(prepared.text())) {
        log.add(where, LogKind::Note, saying + ", but the text is UTF-8 and read as such");
        return {Charset::Utf8,
                "UTF-8, though " + std::string(charLine == 0 ? "the header names no character set"
                                               : declared
                                                   ? "the header says ANSEL"
                                                   : "the header names an unknown character set")};
    }
    // A header that says ANSEL gets what it asked for, so no note is needed then.
    if (!declared) {
        log.add(where, LogKind::Note, saying + "; the file is read as ANSEL");
    }
    return {Charset::Ansel, std::string(charsetName(Charset::Ansel))};
}

} // namespace gedcom
