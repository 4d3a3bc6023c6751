#include "selection/apply_rules.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/show_open_result.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "forms/text_helpers.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/rule_screen_layout.hpp"
#include "selection/mark_relatives.hpp"
#include "selection/rule_editor.hpp"
#include "selection/rule_match.hpp"
#include "selection/selection_summary.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace selection {
namespace {

// Asking the keyboard costs the terminal system calls, too many to spend on every ID of a
// pass that otherwise runs from memory. Keys that are waiting are taken one per ID as they
// come; once the keyboard is found empty, the next IDs take that answer without asking again,
// which a person at the keyboard cannot tell from being asked every time.
class KeyboardLook {
  public:
    static constexpr int IdsTakingAnEmptyAnswer = 255;

    explicit KeyboardLook(platform::KeySource& keys) : keys_(keys) {}

    std::optional<platform::Key> look() {
        if (stillEmpty_ > 0) {
            --stillEmpty_;
            return std::nullopt;
        }
        auto key = keys_.poll();
        if (!key) {
            stillEmpty_ = IdsTakingAnEmptyAnswer;
        }
        return key;
    }

  private:
    platform::KeySource& keys_;
    int stillEmpty_ = 0;
};

void showMessage(forms::Console& console, int column, std::string_view message) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, column, message);
}

// The rule screen comes back in the inner panel after the secondary options screen.
void showRuleScreenAgain(RuleApplication& run) {
    auto& console = run.console;
    forms::useElement(console, session::element::Normal);
    forms::clearInsideFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::ruleScreenLayout());
    run.rules.currentRule = 1;
    showSelectionSummary(console, run.selection, Base::None);
    showRule(console, run.rules, run.dateFormat);
    layouts::drawFrames(console, layouts::FrameInUse::MainScreen);
}

// Opens the three files the pass reads; false, with the message shown, when one fails.
bool openFiles(RuleApplication& run) {
    auto& console = run.console;
    const auto& names = console.block.fileNames;
    if (!database::openNameFileShowing(console, run.db)) {
        return false;
    }
    if (run.db.individualCount == 0) {
        showMessage(console, 27, "No Individuals to Select...");
        forms::waitAnyKey(console);
        return false;
    }
    return database::showOpenResult(
               console, database::openAddressFile(names[session::names::AddressFile], run.db)) &&
           database::showOpenResult(
               console, database::openMiscFile(names[session::names::MiscFile], run.db));
}

// Asks for the secondary options; false when the application ends here.
bool chooseSecondaryOptions(RuleApplication& run) {
    auto& console = run.console;
    const SecondaryOptions kept = run.secondaryOptions;
    run.secondaryOptions = {};
    showMessage(console, 24, "Mark Secondary Selections? (Y/N)");
    const auto key = console.keys.wait();
    if (key.isEscape()) {
        return false;
    }
    if (!key.isChar('Y') && !key.isChar('y')) {
        return true;
    }
    const bool accepted = editSecondaryOptions(console, run.secondaryOptions);
    showRuleScreenAgain(run);
    if (!accepted) {
        run.secondaryOptions = kept;
    }
    return accepted;
}

struct ScanRange {
    int low = 1;
    int high = 0;
};

// The IDs no rule's range reaches need no test. A rule that does not use its ID range accepts
// every ID, so it covers the whole file whatever its range fields hold.
ScanRange narrowedRange(const RuleSet& rules, int ruleCount, int fileCount, int tableCount) {
    ScanRange range{1, tableCount};
    if (ruleCount == 0) {
        return range;
    }
    int smallestLow = fileCount;
    int largestHigh = 0;
    for (int r = 1; r <= ruleCount; ++r) {
        const auto& rule = rules[r];
        const bool ranged = (rule.fieldMask & field::IdRange) != 0;
        smallestLow = std::min(smallestLow, ranged ? int{rule.lowid} : 1);
        largestHigh = std::max(largestHigh, ranged ? int{rule.hiid} : tableCount);
    }
    range.low = std::max(range.low, smallestLow);
    range.high = std::min(range.high, largestHigh);
    return range;
}

// Every candidate inside the range becomes a plain selection again; everything outside goes.
void keepCandidatesIn(SelectionState& state, ScanRange range) {
    state.selectedCount = 0;
    for (int id = 1; id <= state.individualCount; ++id) {
        auto& entry = state.table[static_cast<std::size_t>(id)];
        if (id < range.low || id > range.high || entry == 0) {
            entry = 0;
        } else {
            entry = mark::Selected;
            ++state.selectedCount;
        }
    }
}

bool anyRuleHolds(database::Database& db, const std::vector<RuleTest>& tests, std::int16_t id) {
    if (tests.empty()) {
        return true;
    }
    // One read of the candidate serves every rule tried: the rules read no NAME record.
    std::optional<database::NameView> person;
    for (const auto& test : tests) {
        if (!test.acceptsId(id)) {
            continue;
        }
        if (!person) {
            person = database::nameRecordOf(db, id);
        }
        if (test.holdsFor(db, *person)) {
            return true;
        }
    }
    return false;
}

void scan(RuleApplication& run, int ruleCount, ScanRange range) {
    auto& console = run.console;
    auto& state = run.selection;
    std::vector<RuleTest> tests;
    for (int r = 1; r <= ruleCount; ++r) {
        tests.emplace_back(run.rules[r]);
    }
    KeyboardLook keyboard(console.keys);
    for (int i = range.low; i <= range.high; ++i) {
        const auto id = static_cast<std::int16_t>(i);
        auto& entry = state.table[static_cast<std::size_t>(i)];
        if ((entry & mark::Selected) != 0) {
            if (!anyRuleHolds(run.db, tests, id)) {
                entry = static_cast<std::int16_t>(entry & ~mark::Selected);
                if (entry != 0) {
                    ++state.secondaryCount; // marked as a relative of an earlier candidate
                }
                --state.selectedCount;
            } else if (run.secondaryOptions.any()) {
                markRelatives(run.db, state, run.secondaryOptions, id);
            }
        }
        if (const auto key = keyboard.look()) {
            if (key->isEscape()) {
                return; // the candidates not yet tested stay selected
            }
            showMessage(console, 25,
                        "Processing ID#" + forms::messageNumber(i) + "at " +
                            forms::timeOfDayText(run.clock.now()));
        }
    }
}

// The range of the marked entries as the SELECT work file's header keeps it. It is taken from
// the table, so it also covers relatives marked outside the scanned range and the candidates
// an Escape left untested.
void markedRange(SelectionState& state) {
    state.lowMarkedId = 1;
    state.highMarkedId = 0;
    for (int id = 1; id <= state.individualCount; ++id) {
        if (state.table[static_cast<std::size_t>(id)] != 0) {
            state.lowMarkedId = static_cast<std::int16_t>(id);
            break;
        }
    }
    for (int id = state.individualCount; id >= 1; --id) {
        if (state.table[static_cast<std::size_t>(id)] != 0) {
            state.highMarkedId = static_cast<std::int16_t>(id);
            break;
        }
    }
}

} // namespace

void applyRules(RuleApplication& run) {
    auto& console = run.console;
    auto& state = run.selection;
    auto& db = run.db;
    if (state.selectionBase == Base::None) {
        showMessage(console, 25, "First Choose Selection BASE...");
        forms::waitAnyKey(console);
        db.files.closeAll();
        return;
    }
    if (!openFiles(run) || !chooseSecondaryOptions(run)) {
        db.files.closeAll();
        return;
    }
    const int ruleCount = std::clamp(run.rules.ruleCount, 0, MaxRules);
    const auto range =
        narrowedRange(run.rules, ruleCount, db.individualCount, state.individualCount);
    keepCandidatesIn(state, range);
    // The range stands as the marked range when there is nothing to scan.
    state.lowMarkedId = static_cast<std::int16_t>(range.low);
    state.highMarkedId = static_cast<std::int16_t>(range.high);
    state.secondaryCount = 0;
    showSelectionSummary(console, state, Base::None);
    showMessage(console, 28, "Applying Selection RULEs");

    const bool scanned = ruleCount > 0 || run.secondaryOptions.any();
    if (scanned) {
        scan(run, ruleCount, range);
        markedRange(state);
    }
    showSelectionSummary(console, state, Base::None);
    if (state.selectedCount == 0) {
        db.files.closeAll();
        return;
    }
    state.resultsSaved = false;
    showMessage(console, 11,
                "Selection table has" + forms::messageNumber(state.selectedCount) + "selected and" +
                    forms::messageNumber(state.secondaryCount) + "secondary entries...");
    forms::waitAnyKey(console);
    db.files.closeAll();
}

} // namespace selection
