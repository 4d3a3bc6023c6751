/*
 * Builds a console over the fixture's own devices; the session block is moved into its member
 * first, because the console and the Normal colour both use the member, not the emptied parameter.
 */
#include "support/console_fixture.hpp"

#include "dbkit/session_defaults.hpp"

namespace testing_support {

ConsoleFixture::ConsoleFixture() : ConsoleFixture(dbkit::defaultSessionBlock()) {}

ConsoleFixture::ConsoleFixture(session::SessionBlock sessionBlock)
    : block(std::move(sessionBlock)), console{screen, keys, tone, block} {
    console.screen.setAttribute(forms::elementAttribute(block, session::element::Normal));
    screen.clear();
}

std::string ConsoleFixture::status() const {
    auto text = screen.text(25, 1, 78);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace testing_support
