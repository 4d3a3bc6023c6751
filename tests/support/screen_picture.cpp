/*
 * Converts a full screen row to UTF-8 and cuts its trailing spaces, so a blank row becomes an
 * empty string.
 */
#include "support/screen_picture.hpp"

#include "platform/code_page_437.hpp"

namespace testing_support {

std::string pictureRow(const platform::ScreenBuffer& screen, int row) {
    auto text = platform::codePage437ToUtf8(screen.text(row, 1, platform::ScreenBuffer::Columns));
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace testing_support
