/*
 * Moves selection rules between the rule screen and the slots of a RuleSet, and runs the key loop
 * that edits them. Slot currentRule is the one on screen; showRule writes it out and storeRule
 * reads it back, both walking the same layout and matching fields by name. Typed text lives on the
 * screen until a key stores it, so the movement keys store before they change currentRule. Slot
 * EmptyRule supplies the blank rule and HoldSlot a copy buffer.
 */
#include "screens/selection/rule_editor.hpp"

#include "forms/field_editor.hpp"
#include "forms/field_value.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/rule_screen_layout.hpp"
#include "platform/keys.hpp"
#include "platform/text_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace selection {
namespace {

namespace scan = platform::scan;

constexpr std::size_t IdWidth = 5;

struct StatusLetter {
    char letter;
    std::int16_t bit;
};
constexpr StatusLetter MarriedLetters[] = {
    {'Y', status::MarriedYes}, {'N', status::MarriedNo}, {'C', status::MarriedCurrent}};
constexpr StatusLetter ChildrenLetters[] = {{'Y', status::ChildrenYes}, {'N', status::ChildrenNo}};
constexpr StatusLetter ResidenceLetters[] = {
    {'Y', status::ResidenceYes}, {'N', status::ResidenceNo}, {'C', status::ResidenceCurrent}};

// Gives the letter of the first entry whose bit is set, so table order decides if several are.
// With none set it returns a blank, which wipes the letter left on screen by the rule shown
// before.
template <std::size_t N>
std::string statusLetter(std::int16_t codes, const StatusLetter (&letters)[N]) {
    for (const auto& l : letters) {
        if ((codes & l.bit) != 0) {
            return std::string(1, l.letter);
        }
    }
    return " ";
}

// The reverse of statusLetter, looking at the first character only. The match is case-sensitive,
// and empty, blank or unlisted text gives 0, so no bit is set.
template <std::size_t N>
std::int16_t statusBit(std::string_view text, const StatusLetter (&letters)[N]) {
    const char first = text.empty() ? ' ' : text.front();
    for (const auto& l : letters) {
        if (first == l.letter) {
            return l.bit;
        }
    }
    return 0;
}

void writeDate(forms::Console& console, database::DateValue date, kinship::DateFormat format) {
    console.screen.writeAtCursor(kinship::formatNumericDate(date, format).view());
}

void writePlace(forms::Console& console, const platform::FixedText& place) {
    console.screen.writeAtCursor(place.view().substr(0, PlaceShownWidth));
}

// A rule slot that has just been emptied is no longer the last rule in force.
void uncountIfEmptied(RuleSet& rules) {
    // Only the last counted rule can be dropped here: an emptied rule 2 of 3 stays counted, so
    // that rule 3 stays in force until closeUpRules moves it up.
    if (rules.ruleCount == rules.currentRule && rules[rules.currentRule].isEmpty()) {
        --rules.ruleCount;
    }
}

// An ID as its 5-place field can hold it. IDs count from 1, so every value below -9999 (which
// only a damaged or hand-made SELECT work file can hold) selects as -9999 does and is shown so,
// rather than spilling into the next cell and coming back cut to another number.
std::string idFieldText(std::int16_t id) {
    constexpr std::int16_t LowestShown = -9999;
    return platform::rightAligned(std::max(id, LowestShown), IdWidth);
}

} // namespace

std::int16_t ruleIdNumber(std::string_view text) {
    // The clamp comes before the rounding so that the cast to 16 bits cannot overflow: 40000
    // becomes 32767 and -40000 becomes -32768.
    const double value = std::clamp(forms::fieldNumber(text), -32768.0, 32767.0);
    return static_cast<std::int16_t>(std::lround(value));
}

void showRule(forms::Console& console, const RuleSet& rules, kinship::DateFormat format) {
    const SelectionRule& rule = rules[rules.currentRule];
    auto walk = forms::LayoutWalk::whole(layouts::ruleScreenLayout());
    while (const auto* item = forms::nextNamedItem(console, walk)) {
        const std::string_view name = item->name;
        auto& screen = console.screen;
        if (name == "rulenum") {
            // One digit is shown, so a rule 10 would appear as 0; the count below is cut the same
            // way.
            screen.writeAtCursor(platform::numberText(rules.currentRule % 10));
        } else if (name == "numrules") {
            screen.writeAtCursor(platform::numberText(rules.ruleCount % 10));
        } else if (name == "lowid") {
            screen.writeAtCursor(idFieldText(rule.lowid));
        } else if (name == "hiid") {
            screen.writeAtCursor(idFieldText(rule.hiid));
        } else if (name == "sex") {
            screen.writeAtCursor(rule.sex.view());
        } else if (name == "surname") {
            screen.writeAtCursor(rule.surname.view());
        } else if (name == "given") {
            screen.writeAtCursor(rule.given.view());
        } else if (name == "lowbirth") {
            writeDate(console, rule.lowbirth, format);
        } else if (name == "hibirth") {
            writeDate(console, rule.hibirth, format);
        } else if (name == "bplace") {
            writePlace(console, rule.bplace);
        } else if (name == "lowdeath") {
            writeDate(console, rule.lowdeath, format);
        } else if (name == "hideath") {
            writeDate(console, rule.hideath, format);
        } else if (name == "dplace") {
            writePlace(console, rule.dplace);
        } else if (name == "married") {
            screen.writeAtCursor(statusLetter(rule.statusCodes, MarriedLetters));
        } else if (name == "children") {
            screen.writeAtCursor(statusLetter(rule.statusCodes, ChildrenLetters));
        } else if (name == "residence") {
            screen.writeAtCursor(statusLetter(rule.statusCodes, ResidenceLetters));
        }
    }
}

void storeRule(forms::Console& console, RuleSet& rules, kinship::DateFormat format) {
    SelectionRule& rule = rules[rules.currentRule];
    // Built afresh from the screen, so a letter the user has blanked loses its bit.
    int codes = 0;
    auto walk = forms::LayoutWalk::whole(layouts::ruleScreenLayout());
    while (const auto field = forms::readNamedField(console, walk)) {
        const std::string_view name = field->item->name;
        const std::string_view text = field->text;
        if (name == "lowid") {
            rule.lowid = ruleIdNumber(text);
        } else if (name == "hiid") {
            rule.hiid = ruleIdNumber(text);
        } else if (name == "sex") {
            rule.sex = text;
        } else if (name == "surname") {
            rule.surname = text;
        } else if (name == "given") {
            rule.given = text;
        } else if (name == "lowbirth") {
            rule.lowbirth = kinship::parseNumericDate(text, format);
        } else if (name == "hibirth") {
            rule.hibirth = kinship::parseNumericDate(text, format);
        } else if (name == "bplace") {
            rule.bplace = text;
        } else if (name == "lowdeath") {
            rule.lowdeath = kinship::parseNumericDate(text, format);
        } else if (name == "hideath") {
            rule.hideath = kinship::parseNumericDate(text, format);
        } else if (name == "dplace") {
            rule.dplace = text;
        } else if (name == "married") {
            codes += statusBit(text, MarriedLetters);
        } else if (name == "children") {
            codes += statusBit(text, ChildrenLetters);
        } else if (name == "residence") {
            codes += statusBit(text, ResidenceLetters);
        }
    }
    rule.statusCodes = static_cast<std::int16_t>(codes);
    // Has to follow the field loop and the status codes, because the mask is worked out from the
    // finished rule and the blank one.
    rule.fieldMask = fieldMaskOf(rule, rules[EmptyRule]);
    uncountIfEmptied(rules);
}

void storeRuleWithExtension(forms::Console& console, RuleSet& rules, kinship::DateFormat format) {
    storeRule(console, rules, format);
    // With ruleCount 2 and rule 3 just filled in, ruleCount becomes 3 and slot 4 is blanked.
    // Storing the last rule again also blanks the slot after it, which may still hold a rule
    // dropped from the count. An empty rule changes nothing here.
    if (rules.ruleCount <= rules.currentRule && !rules[rules.currentRule].isEmpty()) {
        rules.ruleCount = rules.currentRule;
        if (rules.currentRule < MaxRules) {
            rules.copyRule(EmptyRule, rules.currentRule + 1);
        }
    }
}

// Works in place from the front. The value of kept cannot pass slot, so a copy lands on a slot
// already read. With rules 1 and 3 filled and 2 empty, slot 3 is copied to 2 and ruleCount becomes
// 2; slot 3 keeps its old contents but is out of force.
void closeUpRules(RuleSet& rules) {
    int kept = 0;
    for (int slot = 1; slot <= rules.ruleCount; ++slot) {
        if (!rules[slot].isEmpty()) {
            ++kept;
            if (kept != slot) {
                rules.copyRule(slot, kept);
            }
        }
    }
    rules.ruleCount = kept;
}

// Acts on the key that ended the field editing. An accepted key falls through to showRule, which
// repaints from the slot; a refused one sounds the tone and leaves the typed text on screen.
void editRules(forms::Console& console, RuleSet& rules, kinship::DateFormat format) {
    layouts::drawFrames(console, layouts::FrameInUse::InnerPanel);
    rules.currentRule = 1;
    for (;;) {
        const forms::EndKey key =
            forms::editRegion(console, layouts::RuleEditRegion, layouts::RuleEditStartRow,
                              layouts::RuleEditStartColumn);
        bool refused = false;
        switch (key) {
        // Nothing is stored, so the redraw below puts the slot's values back over what was typed.
        case platform::EscapeChar:
            break;
        case scan::F4:
            // Replaces both the slot and, through the redraw, the typed text. Past the last rule
            // the copy is not counted until a later key stores the screen.
            rules.copyRule(HoldSlot, rules.currentRule);
            uncountIfEmptied(rules);
            break;
        case scan::F2:
            rules.copyRule(EmptyRule, rules.currentRule);
            uncountIfEmptied(rules);
            break;
        case scan::AltF2:
            // Only slot 1 is blanked. The others may hold old rules, but ruleCount 0 puts them out
            // of force, and storing a filled last rule blanks the next slot before PgDn reaches
            // it.
            rules.currentRule = 1;
            rules.ruleCount = 0;
            rules.copyRule(EmptyRule, 1);
            break;
        case scan::F3: {
            // storeRule writes to slot currentRule, so pointing that at HoldSlot for one call
            // copies the screen there. The shown rule's own slot is not updated, and its number
            // must be put back before editing goes on.
            const int shown = rules.currentRule;
            rules.currentRule = HoldSlot;
            storeRule(console, rules, format);
            rules.currentRule = shown;
            continue; // the screen stays as typed
        }
        case scan::PgUp:
            refused = rules.currentRule <= 1;
            if (!refused) {
                storeRuleWithExtension(console, rules, format);
                --rules.currentRule;
            }
            break;
        case scan::PgDn:
            refused = rules.currentRule >= MaxRules;
            if (!refused) {
                storeRuleWithExtension(console, rules, format);
                // Tested after the store, which may have changed ruleCount. From a filled rule 3
                // of 3 the user goes on to a blank rule 4; from there, if it is left blank, 3 is
                // less than 4 and the move is refused.
                refused = rules.ruleCount < rules.currentRule;
                if (!refused) {
                    ++rules.currentRule;
                }
            }
            break;
        case scan::CtrlPgUp:
            refused = rules.currentRule <= 1;
            if (!refused) {
                storeRuleWithExtension(console, rules, format);
                rules.currentRule = 1;
            }
            break;
        case scan::CtrlPgDn:
            refused = rules.ruleCount <= rules.currentRule;
            if (!refused) {
                storeRuleWithExtension(console, rules, format);
                rules.currentRule = rules.ruleCount;
            }
            break;
        case scan::F1:
            // The store must come first, so that closeUpRules sees the last edits.
            storeRuleWithExtension(console, rules, format);
            closeUpRules(rules);
            rules.currentRule = 1;
            showRule(console, rules, format);
            layouts::drawFrames(console, layouts::FrameInUse::MainScreen);
            return;
        default:
            refused = true;
            break;
        }
        if (refused) {
            forms::errorTone(console);
            continue;
        }
        showRule(console, rules, format);
    }
}

} // namespace selection
