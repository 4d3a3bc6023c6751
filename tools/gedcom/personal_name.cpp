/*
 * Takes a NAME line apart at its slashes and fills the gaps from its substructures. The pieces are
 * cleaned of underscores and extra blanks before they are compared or tested for being empty. A
 * substructure is read only when its value is needed, because reading one also logs the characters
 * changed in it.
 */
#include "gedcom/personal_name.hpp"

#include <cctype>

namespace gedcom {
namespace {

// Some programs join the words of one name part with underscores (Edward_VII); they are
// blanks to the reader.
std::string collapsed(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '_') {
            // A blank is added only after a word, so leading blanks vanish and at most one is left
            // at the end to remove: "_Edward__VII_" gives "Edward VII".
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string withoutCommas(std::string text) {
    for (auto& c : text) {
        if (c == ',') {
            c = ' ';
        }
    }
    return collapsed(text);
}

} // namespace

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::toupper is undefined for negative values, which a plain char
        // above 0x7F may have.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

PersonalName readPersonalName(RecordText& text, std::size_t nameLine) {
    const std::string value = text.value(nameLine, "name");
    std::string before = value;
    std::string between;
    std::string after;
    // "John /Smith/ Jr." gives John, Smith and Jr. Without a slash the whole value is given names;
    // without a second slash the rest is the surname.
    if (const auto open = value.find('/'); open != std::string::npos) {
        before = value.substr(0, open);
        const auto close = value.find('/', open + 1);
        between = value.substr(open + 1,
                               close == std::string::npos ? std::string::npos : close - open - 1);
        if (close != std::string::npos) {
            after = value.substr(close + 1);
        }
    }
    before = collapsed(before);
    between = collapsed(between);
    after = collapsed(after);

    PersonalName name;
    const auto surn = collapsed(text.childValue(nameLine, "SURN", "surname"));
    if (!surn.empty()) {
        const auto prefix = collapsed(text.childValue(nameLine, "SPFX", "surname prefix"));
        const auto full = prefix.empty() ? surn : prefix + ' ' + surn;
        // With SURN "SMITH" and "/Smith/" on the line, the line's spelling is kept. With SPFX
        // "van" and SURN "Berg", "van Berg" is compared as a whole.
        name.surname = sameWord(full, between) ? between : full;
    } else {
        name.surname = between;
    }
    name.given =
        before.empty() ? withoutCommas(text.childValue(nameLine, "GIVN", "given names")) : before;
    const auto suffix =
        after.empty() ? collapsed(text.childValue(nameLine, "NSFX", "name suffix")) : after;
    if (!suffix.empty()) {
        name.given += name.given.empty() ? suffix : ' ' + suffix;
    }
    return name;
}

} // namespace gedcom
