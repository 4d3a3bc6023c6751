/*
 * Tests the check that a session block holds what the program needs. One member of a default block
 * is damaged at a time, and missingSessionMember must name the table or text concerned.
 */
#include "dbkit/session_defaults.hpp"
#include "session/session_block.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using session::SessionBlock;

TEST(SessionBlock, ABlockLackingWhatTheProgramUsesIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(SessionBlock&)> damage;
        const char* reason;
    };
    // Resizing to n keeps entries 0 to n-1: five printer settings end at entry 4, so control
    // sequence 5 is gone.
    const Case cases[] = {
        {"short frames", [](SessionBlock& b) { b.frameChars = platform::FixedText::of("+-+"); },
         "frame characters"},
        {"ten colours", [](SessionBlock& b) { b.foregroundColours.entries.resize(11); },
         "colour table"},
        {"colours from 2", [](SessionBlock& b) { b.backgroundColours.lower = 2; }, "colour table"},
        {"short printer bytes",
         [](SessionBlock& b) { b.printerSettings[0] = platform::FixedText::of("\x01\x00"); },
         "printer settings"},
        {"no control sequence 5", [](SessionBlock& b) { b.printerSettings.entries.resize(5); },
         "printer settings"},
        {"names to 13", [](SessionBlock& b) { b.fileNames.entries.resize(14); }, "file name table"},
        {"no options entry", [](SessionBlock& b) { b.programSettings.entries.resize(5); },
         "program settings"},
        {"empty date format", [](SessionBlock& b) { b.programSettings[0] = platform::FixedText(); },
         "program settings"},
    };
    // An undamaged block gives an empty text, so a reason found below comes from the damage alone.
    EXPECT_EQ(std::string(session::missingSessionMember(dbkit::defaultSessionBlock())), "");
    for (const auto& c : cases) {
        // A fresh block for each case keeps one damage from hiding the next.
        auto block = dbkit::defaultSessionBlock();
        c.damage(block);
        // Looks for the reason as a part of the text, so the wording around it is free.
        EXPECT_NE(std::string(session::missingSessionMember(block)).find(c.reason),
                  std::string::npos)
            << c.what;
    }
}

} // namespace
