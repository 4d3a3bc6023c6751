/*
 * Plays scripted keystrokes into the program and checks the selection rules it ends up with and
 * what its screen shows. RuleEditor queues the keys that open the editor, its chained methods add
 * more to the same script, and run() plays it. The checks then read the rule set, screen cells and
 * tone count left behind, so keys must be queued before run(), and what is seen is the state at
 * the end of the script. Two tests go around this helper: one uses the program fixture directly,
 * another calls the ID number conversion.
 */
#include "dbkit/session_defaults.hpp"
#include "platform/keys.hpp"
#include "screens/selection/rule_editor.hpp"
#include "support/program_fixture.hpp"
#include "support/rule_fields.hpp"
#include "support/rule_screen_picture.hpp"
#include "support/screen_picture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace scan = platform::scan;
using testing_support::ProgramFixture;

using testing_support::RuleField;
using enum testing_support::RuleField;

// The setting is the raw byte 1, 2 or 3, not a digit character, so format 1 becomes a
// one-character string holding that byte.
session::SessionBlock blockWithDateFormat(char format) {
    auto block = dbkit::defaultSessionBlock();
    block.programSettings[session::DateFormatEntry] =
        platform::FixedText::of(std::string(1, format));
    return block;
}

// The rule editor reached from the main menu with F3 and option 2; a run ends where the
// script does.
struct RuleEditor {
    RuleEditor() : RuleEditor(dbkit::defaultSessionBlock()) {}
    // The opening keys go into the script at construction, so whatever a test queues later reaches
    // the editor. Nothing plays until run().
    explicit RuleEditor(session::SessionBlock block) : f(std::move(block)) {
        f.keys.scan(scan::F3).type("2");
    }

    // Types `text` from the start of a field of the rule on screen.
    RuleEditor& type(RuleField field, std::string_view text) {
        testing_support::typeRuleField(f.keys, field, text);
        return *this;
    }
    RuleEditor& press(int scanCode) {
        f.keys.scan(scanCode);
        return *this;
    }
    RuleEditor& escape() {
        f.keys.escape();
        return *this;
    }
    // Rules with these surnames, one after another from rule 1, ending on the last.
    RuleEditor& surnames(std::initializer_list<const char*> names) {
        // PgDn goes between names, not before the first or after the last. The list thus starts on
        // whichever rule is on screen, and the last name is still an unstored edit when the next
        // key arrives.
        bool first = true;
        for (const char* name : names) {
            if (!first) {
                press(scan::PgDn);
            }
            first = false;
            type(Surname, name);
        }
        return *this;
    }
    void run() { EXPECT_FALSE(f.run()); }

    const selection::RuleSet& rules() const { return f.program->rules; }
    // Slots count from 1. A slot past ruleCount can be read too, which the tests use to look at
    // leftovers.
    std::string surname(int slot) const { return std::string(rules()[slot].surname.trimmed()); }
    std::vector<std::string> surnamesInForce() const {
        std::vector<std::string> names;
        for (int slot = 1; slot <= rules().ruleCount; ++slot) {
            names.push_back(surname(slot));
        }
        return names;
    }
    // "n of m" as the heading shows it.
    std::string heading() const { return f.text(13, 59, 6); }
    // Returns all fifteen cells with their padding, so a one-letter surname comes back as that
    // letter and 14 blanks.
    std::string shownSurname() const { return f.text(15, 52, 15); }

    ProgramFixture f;
};

using Names = std::vector<std::string>;

// F3 alone already paints the rule area, before option 2 opens it for editing.
TEST(RuleScreen, F3PaintsTheEmptyFirstRuleCellForCell) {
    ProgramFixture fixture;
    fixture.keys.scan(scan::F3);
    EXPECT_FALSE(fixture.run());
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(testing_support::pictureRow(fixture.screen, row),
                  testing_support::RuleScreenWithoutData[row - 1])
            << "row " << row;
        std::string elements;
        for (int column = 1; column <= 80; ++column) {
            // Each element number becomes one character, 0 to 9, then A for 10 and B for 11, so a
            // row of 80 cells compares as one string and a mismatch shows its column.
            elements += "0123456789AB"[fixture.elementAt(row, column)];
        }
        EXPECT_EQ(elements, testing_support::RuleScreenElements[row - 1]) << "row " << row;
    }
}

// F1 stores the rule from the screen, so untouched defaults such as 32000 and 99-99-9999 must turn
// back into a rule equal to an empty one. If they were taken as conditions, ruleCount would be 1
// and not 0.
TEST(RuleEditor, AFreshRuleShowsItsDefaultsInTheDateFormatAndStoresEmpty) {
    struct Case {
        char format;
        const char* low;
        const char* high;
    };
    for (const auto& c : {Case{1, "00-00-0000", "99-99-9999"}, Case{2, "00.00.0000", "99.99.9999"},
                          Case{3, "0000.00.00", "9999.99.99"}}) {
        RuleEditor editor(blockWithDateFormat(c.format));
        editor.press(scan::F1);
        editor.run();
        const auto& f = editor.f;
        EXPECT_EQ(f.text(14, 44, 5), "    0");
        EXPECT_EQ(f.text(14, 56, 5), "32000");
        for (int row : {17, 19}) {
            // The cast makes a failure print 1, 2 or 3 instead of a control character.
            EXPECT_EQ(f.text(row, 44, 10), c.low) << int(c.format);
            EXPECT_EQ(f.text(row, 68, 10), c.high) << int(c.format);
        }
        EXPECT_EQ(editor.rules().ruleCount, 0);
        EXPECT_EQ(editor.rules()[1], selection::SelectionRule{});
        EXPECT_EQ(f.tone.count(), 0u);
    }
}

TEST(RuleEditor, EachFieldIsStoredAsTheScreenShowsItWithItsMaskBit) {
    using selection::SelectionRule;
    // The mask holds the bit that marks the field as in use, and check looks at the stored value
    // itself.
    struct Case {
        RuleField field;
        const char* typed;
        std::int16_t mask;
        void (*check)(const SelectionRule&);
        int stepsIn = 0; // cursor steps into the field before typing
    };
    // Typing overwrites cell by cell and leaves the rest of the field, so the ID cases fill all
    // five cells: 12.5 and a blank replace the default 0 in the last cell, and the number is then
    // rounded to 13.
    const Case cases[] = {
        {HiId, "40000", selection::field::IdRange,
         [](const SelectionRule& r) { EXPECT_EQ(r.hiid, 32767); }},
        {LowId, "12.5 ", selection::field::IdRange,
         [](const SelectionRule& r) { EXPECT_EQ(r.lowid, 13); }},
        {LowId, " -7  ", selection::field::IdRange,
         [](const SelectionRule& r) { EXPECT_EQ(r.lowid, -7); }},
        {Sex, "m", selection::field::Sex,
         [](const SelectionRule& r) { EXPECT_EQ(r.sex.str(), "M"); }},
        {Given, "Ann Mary", selection::field::Given,
         [](const SelectionRule& r) { EXPECT_EQ(r.given.str(), "Ann Mary            "); }},
        {BirthPlace, "York", selection::field::BirthPlace,
         [](const SelectionRule& r) { EXPECT_EQ(r.bplace.str(), "York" + std::string(20, ' ')); }},
        // Only the year typed over 99-99: any month and day still pass.
        {HiBirth, "1850", selection::field::BirthDates,
         [](const SelectionRule& r) {
             // Six steps right pass over 99-99- with its separators, so 1850 replaces just the
             // year. The field reads 99-99-1850 and is stored as year 1850 with month and day
             // 9999.
             EXPECT_EQ(r.hibirth, (database::DateValue{1850, 9999}));
         },
         6},
        // 1850 with month and day 00: only birth dates without month and day pass.
        {HiBirth, "00-00-1850", selection::field::BirthDates,
         [](const SelectionRule& r) {
             EXPECT_EQ(r.hibirth, (database::DateValue{1850, 0}));
         }},
        {LowDeath, "03-15-1901", selection::field::DeathDates,
         [](const SelectionRule& r) {
             // Month and day share one number, month times 100 plus day, so 03-15 is 315.
             EXPECT_EQ(r.lowdeath, (database::DateValue{1901, 315}));
         }},
        {DeathPlace, "^^~Leeds", selection::field::DeathPlace,
         [](const SelectionRule& r) { EXPECT_EQ(r.dplace.trimmed(), "^^~Leeds"); }},
        {Married, "y", selection::field::StatusCodes,
         [](const SelectionRule& r) { EXPECT_EQ(r.statusCodes, selection::status::MarriedYes); }},
        {Children, "N", selection::field::StatusCodes,
         [](const SelectionRule& r) { EXPECT_EQ(r.statusCodes, selection::status::ChildrenNo); }},
        {Residence, "c", selection::field::StatusCodes,
         [](const SelectionRule& r) {
             EXPECT_EQ(r.statusCodes, selection::status::ResidenceCurrent);
         }},
        // A letter that is none of the codes adds nothing.
        {Married, "x", 0, [](const SelectionRule& r) { EXPECT_EQ(r.statusCodes, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RuleEditor editor;
        // Typing nothing just puts the cursor at the start of the field, which lets the steps come
        // before the text.
        editor.type(c.field, "");
        for (int i = 0; i < c.stepsIn; ++i) {
            editor.press(scan::Right);
        }
        editor.f.keys.type(c.typed);
        editor.press(scan::F1);
        editor.run();
        const auto& rule = editor.rules()[1];
        EXPECT_EQ(rule.fieldMask, c.mask);
        // A rule with mask 0 is not counted, as with the letter x, which leaves no condition
        // behind.
        EXPECT_EQ(editor.rules().ruleCount, c.mask != 0 ? 1 : 0);
        c.check(rule);
    }
}

TEST(RuleEditor, TheStoredValuesAreShownAgain) {
    RuleEditor editor;
    // F1 shows the rule as stored: 40000 comes back as 32767, m as a capital, and the x that was
    // not taken as a blank.
    editor.type(HiId, "40000").type(Sex, "m").type(Married, "x").press(scan::F1);
    editor.run();
    EXPECT_EQ(editor.f.text(14, 56, 5), "32767");
    EXPECT_EQ(editor.f.text(14, 67, 1), "M");
    EXPECT_EQ(editor.f.text(21, 52, 1), " ");
    EXPECT_EQ(editor.heading(), "1 of 1");
}

TEST(RuleEditor, AnIdNumberIsHeldToASixteenBitWordBeforeItIsRounded) {
    // The fields are five wide, so nothing below -9999 can be typed; stored rules and other
    // callers still get the mirror of the upper bound.
    struct Case {
        const char* text;
        std::int16_t value;
    };
    for (const auto& c : {Case{"40000", 32767}, Case{"32767.6", 32767}, Case{"-40000", -32768},
                          Case{"-32768.6", -32768}, Case{"2.5", 3}, Case{"-2.5", -3},
                          Case{"1 2", 12}, Case{"8/", 8}, Case{"     ", 0}}) {
        // Halves round away from zero, blanks inside the number are skipped and the slash in 8/ is
        // ignored. 32767.6 must stop at 32767, as rounding alone would give 32768, which a 16-bit
        // word cannot hold.
        EXPECT_EQ(selection::ruleIdNumber(c.text), c.value) << c.text;
    }
}

TEST(RuleEditor, PgDnOnAnEmptySetIsRefusedAndStaysOnRuleOne) {
    RuleEditor editor;
    // Rule 1 is still empty, so there is no going on from it: one tone, and both the rule number
    // and the count stay put.
    editor.press(scan::PgDn);
    editor.run();
    EXPECT_EQ(editor.f.tone.count(), 1u);
    EXPECT_EQ(editor.heading(), "1 of 0");
    EXPECT_EQ(editor.rules().currentRule, 1);
    EXPECT_EQ(editor.rules().ruleCount, 0);
}

TEST(RuleEditor, RefusedKeysSoundTheTone) {
    RuleEditor editor;
    editor.surnames({"A", "B"});
    // On rule 2 of 2: no rule after it to jump to; F5 and Up are no editor keys.
    editor.press(scan::CtrlPgDn).press(scan::F5).press(scan::Up);
    editor.press(scan::CtrlPgUp).press(scan::PgUp); // to rule 1, then nothing before it
    editor.run();
    // CtrlPgDn, F5, Up and the final PgUp give one tone each; CtrlPgUp succeeds and gives none.
    EXPECT_EQ(editor.f.tone.count(), 4u);
    EXPECT_EQ(editor.heading(), "1 of 2");
}

TEST(RuleEditor, ClearingTheLastRulesAndEndingLeavesTheFirst) {
    RuleEditor editor;
    editor.surnames({"A", "B", "C"});
    // Goes from rule 3 back to 2, clears it, then goes on to 3 and clears that. The empty rule 2
    // must not stay counted once nothing follows it, so the count falls from 3 to 1.
    editor.press(scan::PgUp).press(scan::F2).press(scan::PgDn).press(scan::F2).press(scan::F1);
    editor.run();
    EXPECT_EQ(editor.surnamesInForce(), Names{"A"});
    EXPECT_EQ(editor.heading(), "1 of 1");
    EXPECT_EQ(editor.shownSurname(), "A" + std::string(14, ' '));
}

TEST(RuleEditor, EndClosesUpTheEmptyRulesInTheMiddle) {
    RuleEditor editor;
    editor.surnames({"A", "X", "Y", "B", "C"});
    // Clears X in slot 2 and Y in slot 3 while B and C still follow them.
    editor.press(scan::CtrlPgUp)
        .press(scan::PgDn)
        .press(scan::F2)
        .press(scan::PgDn)
        .press(scan::F2);
    // F1 closes the gap: B is copied from slot 4 to 2 and C from 5 to 3, and the count drops from
    // 5 to 3.
    editor.press(scan::F1);
    editor.run();
    EXPECT_EQ(editor.surnamesInForce(), (Names{"A", "B", "C"}));
    // Slots past the rules in force keep what they held.
    EXPECT_EQ(editor.surname(4), "B");
    EXPECT_EQ(editor.surname(5), "C");
    EXPECT_EQ(editor.heading(), "1 of 3");
}

TEST(RuleEditor, ClearingTheOnlyRuleGivesRuleOneOfNone) {
    RuleEditor editor;
    // Going to rule 2 and back stores A first, so F2 has a counted rule to clear and not just an
    // edit on screen.
    editor.surnames({"A"}).press(scan::PgDn).press(scan::PgUp);
    editor.press(scan::F2).press(scan::F1);
    editor.run();
    EXPECT_EQ(editor.rules().ruleCount, 0);
    EXPECT_EQ(editor.heading(), "1 of 0");
    EXPECT_EQ(editor.shownSurname(), std::string(15, ' '));
}

TEST(RuleEditor, HoldTakesTheScreenAndRestorePutsItIntoAnotherRule) {
    RuleEditor editor;
    editor.surnames({"A", "B"}).type(Given, "Held");
    // Inside the editor F3 takes the hold, unlike F3 on the main menu. PgUp then stores rule 2 and
    // shows rule 1, where F4 puts the held rule over A. No F1 follows, so F4 itself must store it.
    editor.press(scan::F3).press(scan::PgUp).press(scan::F4);
    editor.run();
    EXPECT_EQ(editor.heading(), "1 of 2");
    EXPECT_EQ(editor.shownSurname(), "B" + std::string(14, ' '));
    EXPECT_EQ(editor.rules()[1], editor.rules()[2]);
    EXPECT_EQ(editor.rules()[1].given.trimmed(), "Held");
    EXPECT_EQ(editor.f.tone.count(), 0u);
}

TEST(RuleEditor, HoldLeavesTheRuleItselfAsItWas) {
    // Held while typed and never stored: Escape shows rule 2 empty, yet the hold has it.
    RuleEditor editor;
    editor.surnames({"A", "B"}).press(scan::F3).escape().press(scan::PgUp).press(scan::F4);
    editor.run();
    EXPECT_EQ(editor.surname(1), "B");
    EXPECT_EQ(editor.surname(2), "");
    // One rule is counted: the B in slot 1 came from the hold, and slot 2 was never stored.
    EXPECT_EQ(editor.heading(), "1 of 1");
}

TEST(RuleEditor, RestoringAnEmptyHoldIntoTheLastRuleUncountsIt) {
    RuleEditor editor;
    // PgUp and PgDn store B, making two rules, before F4 is pressed. Nothing has been held, so F4
    // puts an empty rule into slot 2 and the count drops to 1 while the editor stays on rule 2.
    editor.surnames({"A", "B"}).press(scan::PgUp).press(scan::PgDn).press(scan::F4);
    editor.press(scan::PgDn); // refused: rule 2 is past the last rule now
    editor.run();
    EXPECT_EQ(editor.heading(), "2 of 1");
    EXPECT_EQ(editor.f.tone.count(), 1u);
}

TEST(RuleEditor, AltF2EmptiesTheSetAndLeftoversAreClearedOneByOne) {
    RuleEditor editor;
    editor.surnames({"A", "B", "C"}).press(scan::PgUp).press(scan::AltF2);
    editor.run();
    EXPECT_EQ(editor.heading(), "1 of 0");
    EXPECT_EQ(editor.shownSurname(), std::string(15, ' '));
    EXPECT_EQ(editor.rules().ruleCount, 0);
    // AltF2 resets the count but leaves the later slots alone, so B and C are still there,
    // uncounted.
    EXPECT_EQ(editor.surname(2), "B");
    EXPECT_EQ(editor.surname(3), "C");

    RuleEditor forward;
    // After X in rule 1, PgDn steps into slot 2 and blanks the leftover B, so an old rule does not
    // reappear as the set grows. Slot 3 is not reached and keeps C.
    forward.surnames({"A", "B", "C"}).press(scan::PgUp).press(scan::AltF2).surnames({"X", ""});
    forward.run();
    EXPECT_EQ(forward.heading(), "2 of 1");
    EXPECT_EQ(forward.shownSurname(), std::string(15, ' '));
    EXPECT_EQ(forward.surname(2), "");
    EXPECT_EQ(forward.surname(3), "C");
}

TEST(RuleEditor, EscapeDropsTheEditsOnScreen) {
    RuleEditor editor;
    // No key has moved off rule 1, so the stored rule is still empty, and Escape shows that again.
    editor.surnames({"A"}).type(Surname, "Z").type(HiId, "5").escape();
    editor.run();
    EXPECT_EQ(editor.shownSurname(), std::string(15, ' '));
    EXPECT_EQ(editor.f.text(14, 56, 5), "32000");
    EXPECT_EQ(editor.rules().ruleCount, 0);
}

TEST(RuleEditor, CtrlPgDnGoesToTheLastRuleAndCtrlPgUpToTheFirst) {
    RuleEditor editor;
    editor.surnames({"A", "B", "C"}).press(scan::CtrlPgUp);
    editor.run();
    // The count of 3 shows that CtrlPgUp stored C, still an edit when the key was pressed, before
    // leaving rule 3.
    EXPECT_EQ(editor.heading(), "1 of 3");
    EXPECT_EQ(editor.shownSurname().substr(0, 1), "A");

    RuleEditor last;
    last.surnames({"A", "B", "C"}).press(scan::CtrlPgUp).press(scan::CtrlPgDn);
    last.run();
    EXPECT_EQ(last.heading(), "3 of 3");
    EXPECT_EQ(last.shownSurname().substr(0, 1), "C");
}

TEST(RuleEditor, TheFramesShowWhichAreaIsInUse) {
    RuleEditor editing;
    editing.run();
    EXPECT_EQ(editing.f.elementAt(1, 40), session::element::FrameIdle);
    EXPECT_EQ(editing.f.elementAt(12, 60), session::element::FrameActive);
    EXPECT_EQ(editing.f.elementAt(24, 79), session::element::FrameActive);

    RuleEditor ended;
    // F1 ends editing, so the frames change roles, the top one becoming active, and the status
    // line offers the Select choices.
    ended.press(scan::F1);
    ended.run();
    EXPECT_EQ(ended.f.elementAt(1, 40), session::element::FrameActive);
    EXPECT_EQ(ended.f.elementAt(12, 60), session::element::FrameIdle);
    EXPECT_EQ(ended.f.status(),
              "         Select   1) Choose BASE    2) Change RULEs   3) Apply RULEs");
}

} // namespace
