#include "export/html_text.hpp"

#include "platform/code_page_437.hpp"
#include "platform/utf8.hpp"

#include <algorithm>
#include <cstdint>

namespace exports {
namespace {

constexpr char32_t ControlPictures = 0x2400;
constexpr char32_t DeletePicture = 0x2421;
constexpr char32_t Replacement = 0xFFFD;

const char* referenceFor(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

// A byte the page takes as it is: printable ASCII that is no markup.
bool passesAsIs(char c) {
    return c >= 0x20 && c < 0x7F && referenceFor(c) == nullptr;
}

// Most of a text is plain: it goes in as one piece up to the first byte that is not, and is
// dropped from `text`. False when nothing is left.
bool appendPlainRun(std::string& out, std::string_view& text) {
    const auto plain = static_cast<std::size_t>(
        std::find_if_not(text.begin(), text.end(), passesAsIs) - text.begin());
    out.append(text.substr(0, plain));
    text.remove_prefix(plain);
    return !text.empty();
}

} // namespace

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendHtmlEscaped(out, text);
    return out;
}

void appendHtmlEscapedPc(std::string& out, std::string_view pcText) {
    // Printable ASCII reads the same in both: it is escaped as it stands, and only from the
    // first other byte on is the text made UTF-8, a byte at a time, as the rest is.
    while (appendPlainRun(out, pcText)) {
        const char* reference = referenceFor(pcText.front());
        if (reference == nullptr) {
            appendHtmlEscaped(out, platform::codePage437ToUtf8(pcText));
            return;
        }
        out += reference;
        pcText.remove_prefix(1);
    }
}

void appendHtmlEscaped(std::string& out, std::string_view text) {
    while (appendPlainRun(out, text)) {
        const auto byte = static_cast<std::uint8_t>(text.front());
        std::size_t taken = 1;
        if (byte < 0x20) {
            platform::appendUtf8(out, ControlPictures + byte);
        } else if (byte == 0x7F) {
            platform::appendUtf8(out, DeletePicture);
        } else if (byte < 0x80) {
            out += referenceFor(text.front()); // the plain ones went in above
        } else if (const auto found = platform::decodeUtf8(text);
                   found.length > 0 && found.character > 0x9F) {
            taken = found.length;
            out.append(text.substr(0, taken));
        } else {
            taken = found.length > 0 ? found.length : 1;
            platform::appendUtf8(out, Replacement);
        }
        text.remove_prefix(taken);
    }
}

} // namespace exports
