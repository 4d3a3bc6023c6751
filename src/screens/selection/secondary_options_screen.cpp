/*
 * Paints the secondary options screen and flips one bit of options.bits for each letter from A to
 * E that is typed. A toggle reaches the caller's options at once, so Enter and Escape differ only
 * in the value returned.
 */
#include "screens/selection/secondary_options_screen.hpp"

#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/secondary_options_layout.hpp"

#include <string>

namespace selection {
namespace {

constexpr int PromptColumn = 23;

} // namespace

bool editSecondaryOptions(forms::Console& console, SecondaryOptions& options) {
    layouts::drawFrames(console, layouts::FrameInUse::InnerPanel);
    forms::useElement(console, session::element::Normal);
    forms::clearInsideFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::secondaryOptionsLayout());
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, PromptColumn, "Enter A-E to toggle secondary select");
    for (;;) {
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return false;
        }
        if (key.isChar(platform::EnterChar)) {
            return true;
        }
        // Small letters count as capitals: 'c' is 99, and 99 - 32 gives 67, which is 'C'. An
        // extended key keeps its code and is refused below, even where that code matches a letter.
        const int letter =
            !key.extended && key.code >= 'a' && key.code <= 'z' ? key.code - 32 : key.code;
        if (key.extended || letter < 'A' || letter > 'E') {
            forms::errorTone(console);
            continue;
        }
        const auto bit = SecondaryOptions::bitOf(static_cast<char>(letter));
        options.bits = static_cast<std::int16_t>(options.bits ^ bit);
        forms::useElement(console,
                          options.has(bit) ? session::element::Heading : session::element::Normal);
        // A lies one row below SecondaryLetterRowBefore and C three; the letter is rewritten in
        // the element chosen above to show its new state.
        forms::hideCursorAt(console, layouts::SecondaryLetterRowBefore + (letter - 'A' + 1),
                            layouts::SecondaryLetterColumn);
        console.screen.writeAtCursor(std::string(1, static_cast<char>(letter)));
    }
}

} // namespace selection
