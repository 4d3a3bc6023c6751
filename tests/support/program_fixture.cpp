/*
 * Runs a complete program on the fixture's own devices. Construction only builds it, so a test can
 * still set the clock, write files or queue keys before start(), which has to come before
 * runMenu().
 */
#include "support/program_fixture.hpp"

#include "dbkit/session_defaults.hpp"
#include "forms/console.hpp"
#include "startup/main_menu.hpp"
#include "startup/start_up.hpp"

namespace testing_support {

ProgramFixture::ProgramFixture() : ProgramFixture(dbkit::defaultSessionBlock()) {}

ProgramFixture::ProgramFixture(session::SessionBlock block)
    : program(std::make_unique<startup::Program>(
          std::move(block), startup::Devices{screen, keys, tone, clock, handover})) {}

void ProgramFixture::start() {
    startup::startProgram(*program);
}

bool ProgramFixture::runMenu() {
    try {
        startup::runMainMenu(*program);
        return true;
    } catch (const KeyScriptExhausted&) {
        // The exception is the usual way out of the menu loop when the script has no more keys.
        return false;
    }
}

bool ProgramFixture::run() {
    start();
    return runMenu();
}

std::string ProgramFixture::status() const {
    auto text = screen.text(25, 1, 78);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::uint8_t ProgramFixture::attribute(int element) const {
    return forms::elementAttribute(program->block, element);
}

int ProgramFixture::elementAt(int row, int column) const {
    const auto cell = screen.attributeAt(row, column);
    // Elements 2 and 3 are not tried, so a cell with only their colour gives 0. When several
    // elements share an attribute, the lowest number listed is returned.
    for (int element : {1, 4, 5, 6, 7, 8, 9, 10, 11}) {
        if (attribute(element) == cell) {
            return element;
        }
    }
    return 0;
}

} // namespace testing_support
