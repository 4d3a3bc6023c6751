#include "support/screen_picture.hpp"

#include "platform/code_page_437.hpp"

namespace testing_support {
namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string pictureRow(const platform::ScreenBuffer& screen, int row) {
    std::string text;
    for (int column = 1; column <= platform::ScreenBuffer::Columns; ++column) {
        appendUtf8(text, platform::codePage437Glyph(screen.characterAt(row, column)));
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace testing_support
