/*
 * Checks the message line at the bottom of the screen: showing and clearing a message, sounding
 * the error tone, and waiting for a key or for a yes or no. Keys are queued in the fixture
 * beforehand and tones are recorded there, so a test can count the keys taken and the tones
 * sounded. The line covers columns 1 to 78 of row 25; columns 79 and 80 are never written.
 */
#include "forms/status_line.hpp"
#include "support/console_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::Key;
using testing_support::Tone;
namespace element = session::element;

class StatusLine : public ::testing::Test {
  protected:
    // The x in all 80 columns make visible both what the functions blank and the two cells they
    // must leave.
    StatusLine() { f.screen.write(forms::StatusRow, 1, std::string(80, 'x')); }
    testing_support::ConsoleFixture f;
};

// showStatus uses the current colour and rewrites the whole line: for column 10, 9 blanks, the 5
// letters and 64 blanks make 78 cells.
TEST_F(StatusLine, AMessageStandsAloneFromItsColumnToColumn78) {
    forms::useElement(f.console, element::Highlight);
    f.screen.showCursor(true);
    forms::showStatus(f.console, 10, "Hello");
    EXPECT_EQ(f.row(25), std::string(9, ' ') + "Hello" + std::string(64, ' ') + "xx");
    for (int column = 1; column <= 78; ++column) {
        EXPECT_EQ(f.screen.attributeAt(25, column), f.attribute(element::Highlight)) << column;
    }
    EXPECT_FALSE(f.screen.cursorVisible());

    // Nothing of "Hello" in column 10 may remain beside the new message.
    forms::showStatus(f.console, 1, "Bye");
    EXPECT_EQ(f.status(), "Bye");
}

// Clearing ignores the current colour, here the heading's, and leaves the normal one current.
TEST_F(StatusLine, ClearingBlanksColumnsOneTo78InNormalColour) {
    forms::useElement(f.console, element::Heading);
    f.screen.showCursor(true);
    forms::clearStatusLine(f.console);
    EXPECT_EQ(f.row(25), std::string(78, ' ') + "xx");
    EXPECT_EQ(f.screen.attributeAt(25, 1), f.attribute(element::Normal));
    EXPECT_EQ(f.screen.attribute(), f.attribute(element::Normal));
    EXPECT_FALSE(f.screen.cursorVisible());
}

TEST_F(StatusLine, TheErrorToneIsTheBlocksTone) {
    f.block.toneFrequency = 440;
    f.block.toneDuration = 5;
    forms::errorTone(f.console);
    EXPECT_EQ(f.tone.tones, (std::vector<Tone>{{440, 5}}));
}

TEST_F(StatusLine, WaitingForAnyKeyTakesOneKeyAndClears) {
    forms::showStatus(f.console, 20, "Press any key");
    // Two keys are queued: the first ends the wait, and the second must still be there for the
    // next reader.
    f.keys.scan(platform::scan::F7).type("n");
    EXPECT_EQ(forms::waitAnyKey(f.console), Key::scanCode(platform::scan::F7));
    EXPECT_EQ(f.status(), "");
    EXPECT_EQ(f.keys.left(), 1u);
    EXPECT_EQ(f.tone.count(), 0u);
}

// A key that is no answer sounds the tone once and the wait goes on, so the expected tones equal
// the rejected keys. A scan code with the same number as the letter Y is a different key and is
// rejected.
TEST_F(StatusLine, YesNoAcceptsOnlyYOrNInEitherCase) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool answer;
        std::size_t tones;
    };
    const Key escape = Key::character(platform::EscapeChar);
    const auto ch = [](char c) { return Key::character(c); };
    const std::vector<Case> cases = {
        {"y", {ch('y')}, true, 0},
        {"Y", {ch('Y')}, true, 0},
        {"n", {ch('n')}, false, 0},
        {"N", {ch('N')}, false, 0},
        {"Escape then y", {escape, ch('y')}, true, 1},
        {"Enter, x, F1, Y-scan then n",
         {Key::character(platform::EnterChar), ch('x'), Key::scanCode(platform::scan::F1),
          Key::scanCode('Y'), ch('n')},
         false,
         4},
    };
    const std::string question = "Continue? (Y/N)";
    for (const auto& c : cases) {
        // Recorded tones and queued keys would otherwise carry over into the next case.
        testing_support::ConsoleFixture fresh;
        for (const auto& key : c.keys) {
            fresh.keys.press(key);
        }
        EXPECT_EQ(forms::askYesNo(fresh.console, 13, question), c.answer) << c.what;
        EXPECT_EQ(fresh.keys.left(), 0u) << c.what;
        EXPECT_EQ(fresh.tone.tones, std::vector<Tone>(c.tones, Tone{800, 2})) << c.what;
        // The question stays until the caller clears it.
        EXPECT_EQ(fresh.status(), std::string(12, ' ') + question) << c.what;
    }
}

} // namespace
