#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using platform::Key;
namespace scan = platform::scan;
using testing_support::ProgramFixture;

// Copies rows 1 to 25, so that a test can compare the whole screen before and after some keys.
std::vector<std::string> rows(const ProgramFixture& fixture) {
    std::vector<std::string> all;
    for (int row = 1; row <= 25; ++row) {
        all.push_back(fixture.row(row));
    }
    return all;
}

TEST(MainMenu, RefusedKeysSoundTheToneAndChangeNothing) {
    // The characters matter as much as the function keys: on a PC keyboard F1 and F9 have the scan
    // codes 59 and 67, which are also the character codes of ';' and 'C'. A menu that looked at
    // the number alone would take them for commands.
    const Key refused[] = {Key::scanCode(scan::F7),   Key::scanCode(scan::F8),
                           Key::scanCode(scan::F10),  Key::scanCode(scan::Up),
                           Key::scanCode(scan::Left), Key::character('A'),
                           Key::character('C'),       Key::character(';'),
                           Key::character(27),        Key::character(13)};
    ProgramFixture fixture;
    fixture.start();
    // With no keys scripted, this brings the menu to its first key wait, so the picture below is
    // of a finished screen.
    fixture.runMenu();
    const auto before = rows(fixture);
    for (const auto key : refused) {
        fixture.keys.press(key);
    }
    EXPECT_FALSE(fixture.runMenu());
    EXPECT_EQ(fixture.tone.count(), std::size(refused));
    for (const auto& tone : fixture.tone.tones) {
        EXPECT_EQ(tone, (testing_support::Tone{800, 2}));
    }
    EXPECT_EQ(rows(fixture), before);
}

TEST(MainMenu, AFunctionKeyLabelIsHighlightedWhileItsCommandRunsAndNormalAfterwards) {
    ProgramFixture fixture;
    fixture.keys.scan(scan::F5).type(" "); // nothing selected: one message, then the menu
    EXPECT_FALSE(fixture.run());
    // The label was restored at the top of the next pass, before the key wait.
    EXPECT_EQ(fixture.text(18, 8, 2), "F5");
    EXPECT_EQ(fixture.elementAt(18, 8), 1);
    // The last key stays F5 after a command that only showed a message, whereas F9 answered with N
    // sets it back to 0.
    EXPECT_EQ(fixture.program->work.lastMenuKey, scan::F5);

    ProgramFixture escaped;
    escaped.keys.scan(scan::F2).escape();
    EXPECT_FALSE(escaped.run());
    EXPECT_EQ(escaped.elementAt(15, 8), 1);
    EXPECT_EQ(escaped.elementAt(15, 9), 1);
}

TEST(MainMenu, F9WithNothingUnsavedHandsOverAtOnce) {
    ProgramFixture fixture;
    fixture.start();
    // The outer frame is drawn again, in the colour of the area in use, before the hand-over.
    fixture.screen.put(1, 40, 'x', fixture.attribute(session::element::Normal));
    fixture.keys.scan(scan::F9);
    EXPECT_TRUE(fixture.runMenu());
    // 0xCD is the double horizontal line of code page 437, so the x put there has been painted
    // over.
    EXPECT_EQ(fixture.screen.characterAt(1, 40), 0xCD);
    EXPECT_EQ(fixture.elementAt(1, 40), 11);
    EXPECT_EQ(fixture.handover.attempts, 1);
    EXPECT_EQ(fixture.handover.handedOver, fixture.program->block);
    EXPECT_EQ(fixture.status(), "");
    EXPECT_EQ(fixture.elementAt(1, 1), 11);
}

TEST(MainMenu, F9WithUnsavedResultsAsksFirst) {
    ProgramFixture fixture;
    fixture.program->selection.resultsSaved = false;
    // The x is no answer: it sounds the tone and the question stays. The n then goes back to the
    // menu without an attempt.
    fixture.keys.scan(scan::F9).type("xn");
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.handover.attempts, 0);
    EXPECT_EQ(fixture.tone.count(), 1u); // for the x
    EXPECT_EQ(fixture.program->work.lastMenuKey, 0);
    EXPECT_EQ(fixture.text(21, 8, 2), "F9");
    EXPECT_EQ(fixture.elementAt(21, 8), 1);
    EXPECT_EQ(fixture.status(), "");

    // Answering N did not mark the results as saved, so the question comes again and needs its y.
    fixture.keys.scan(scan::F9);
    fixture.keys.type("y");
    EXPECT_TRUE(fixture.runMenu());
    EXPECT_EQ(fixture.handover.attempts, 1);
}

TEST(MainMenu, TheQuestionStandsAtItsColumn) {
    ProgramFixture fixture;
    fixture.program->selection.resultsSaved = false;
    fixture.keys.scan(scan::F9);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(),
              std::string(12, ' ') + "Selection Results have not been Saved...continue? (Y/N)");
    EXPECT_EQ(fixture.elementAt(21, 8), 6); // F9 highlighted while it asks
}

TEST(MainMenu, AFailedHandOverShowsTheReasonAndIsRetriedAfterAnyKeyButEscape) {
    ProgramFixture retried;
    retried.handover.failures = 3;
    retried.handover.reason = "Permission denied";
    retried.keys.scan(scan::F9);
    EXPECT_FALSE(retried.run());
    EXPECT_EQ(retried.status(), std::string(6, ' ') +
                                    "Put PROGRAM disk in default drive... Permission denied"
                                    " Esc: back to menu");
    // Column 7 holds the first letter of the message, after six blanks.
    EXPECT_EQ(retried.elementAt(25, 7), 1);

    ProgramFixture retrying;
    retrying.handover.failures = 3;
    // F9 makes the first attempt, then the blank, the second F9 and Enter make one each. Three
    // fail and the fourth succeeds, which shows that F9 counts as any other key here.
    retrying.keys.scan(scan::F9).type(" ").scan(scan::F9).type("\r");
    EXPECT_TRUE(retrying.run());
    EXPECT_EQ(retrying.handover.attempts, 4);
    EXPECT_EQ(retrying.status(), "");

    // A reason that does not fit after the message moves the whole to the left, never past
    // the end of the status line; the way back to the menu is said only where it fits whole.
    struct Case {
        std::string reason;
        std::string shown;
    };
    const std::string longReason(60, 'r');
    // The line holds 78 characters. The message with its blank takes 37 and the way back 18, so a
    // reason of 23 just fits at the left edge. One of 24 would make 79: the way back is dropped,
    // and the remaining 61 characters move left to stand after 17 blanks. A reason of 60 is cut at
    // 78. With no reason the message keeps its usual 21 blanks.
    for (const auto& c :
         {Case{"No space left on device",
               "Put PROGRAM disk in default drive... No space left on device Esc: back to menu"},
          Case{"No space left on device!",
               std::string(17, ' ') +
                   "Put PROGRAM disk in default drive... No space left on device!"},
          Case{"TELVARO: Exec format error", std::string(15, ' ') +
                                                 "Put PROGRAM disk in default drive... TELVARO: "
                                                 "Exec format error"},
          Case{longReason, ("Put PROGRAM disk in default drive... " + longReason).substr(0, 78)},
          Case{"",
               std::string(21, ' ') + "Put PROGRAM disk in default drive... Esc: back to menu"}}) {
        ProgramFixture waiting;
        waiting.handover.failures = 1;
        waiting.handover.reason = c.reason;
        waiting.keys.scan(scan::F9);
        EXPECT_FALSE(waiting.run());
        EXPECT_EQ(waiting.status(), c.shown);
        // Even a message cut at 78 characters leaves the last two columns blank.
        EXPECT_EQ(waiting.screen.text(25, 79, 2), "  ");
    }
}

TEST(MainMenu, EscapeAtAFailedHandOverReturnsToTheMenuWithNothingLost) {
    ProgramFixture fixture;
    fixture.program->selection.resultsSaved = false;
    fixture.program->block.fileNames[session::names::NameFile] = "EDITED.DAT";
    fixture.handover.failures = 2;
    fixture.start();
    fixture.runMenu();
    const auto before = rows(fixture);
    // The y answers the question and starts the first attempt, the blank starts the second, and
    // Escape gives up before a third.
    fixture.keys.scan(scan::F9).type("y").type(" ").escape();
    EXPECT_FALSE(fixture.runMenu());
    EXPECT_EQ(fixture.handover.attempts, 2);
    EXPECT_EQ(rows(fixture), before);
    EXPECT_EQ(fixture.elementAt(21, 8), 1);
    EXPECT_EQ(fixture.program->work.lastMenuKey, 0);
    EXPECT_FALSE(fixture.program->selection.resultsSaved);
    // Neither the answer nor the keys at the failed hand-over count as refused.
    EXPECT_EQ(fixture.tone.count(), 0u);

    // The menu answers as before: the question comes again, and the block handed over at last
    // is the one with the edits.
    fixture.keys.scan(scan::F9).type("y");
    EXPECT_TRUE(fixture.runMenu());
    // The two failures set above are used up, so this third attempt succeeds.
    EXPECT_EQ(fixture.handover.attempts, 3);
    EXPECT_EQ(fixture.handover.handedOver.fileNames[session::names::NameFile].str(),
              "EDITED.DAT    ");
    EXPECT_EQ(fixture.handover.handedOver, fixture.program->block);
}

} // namespace
