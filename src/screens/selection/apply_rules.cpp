#include "screens/selection/apply_rules.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/rule_screen_layout.hpp"
#include "platform/text_helpers.hpp"
#include "screens/files/show_open_result.hpp"
#include "screens/selection/rule_editor.hpp"
#include "screens/selection/secondary_options_screen.hpp"
#include "screens/selection/selection_summary.hpp"
#include "selection/rule_pass.hpp"
#include "selection/selection_counts_text.hpp"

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

// The pass as the screen watches it: the candidates' counts and "Applying Selection RULEs"
// shown before the scan, a key pressed during it answered with where the pass is, and
// Escape ending it.
class KeyboardPassControl final : public PassControl {
  public:
    KeyboardPassControl(forms::Console& console, const platform::Clock& clock)
        : console_(console), clock_(clock), keyboard_(console.keys) {}

    void started(const SelectionState& candidates) override {
        showSelectionSummary(console_, candidates, Base::None);
        showMessage(console_, 28, "Applying Selection RULEs");
    }
    bool stopAfter(int id) override {
        const auto key = keyboard_.look();
        if (!key) {
            return false;
        }
        if (key->isEscape()) {
            return true;
        }
        showMessage(console_, 25,
                    "Processing ID#" + platform::messageNumber(id) + "at " +
                        platform::timeOfDayText(clock_.now()));
        return false;
    }

  private:
    forms::Console& console_;
    const platform::Clock& clock_;
    KeyboardLook keyboard_;
};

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
    KeyboardPassControl control(console, run.clock);
    auto pass = applyRulePass(db, run.rules, std::move(state), run.secondaryOptions, control);
    state = std::move(pass.selection);
    showSelectionSummary(console, state, Base::None);
    if (state.selectedCount == 0) {
        db.files.closeAll();
        return;
    }
    showMessage(console, 11, selectionCountsText(state));
    forms::waitAnyKey(console);
    db.files.closeAll();
}

} // namespace selection
