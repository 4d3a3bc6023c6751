/*
 * Runs the editing of the report options page by page. A key that ends the editing of a page first
 * has its fields read into the working copy and is then acted on; Escape skips that reading. The
 * working copy is kept apart from the stored options, so edits survive a page turn and can still
 * be dropped. On the way out the working copy is loaded again from the stored options.
 */
#include "screens/options/options_editor.hpp"

#include "forms/field_editor.hpp"
#include "forms/field_value.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/report_options_layouts.hpp"
#include "options/option_file.hpp"
#include "screens/options/option_file_prompt.hpp"
#include "screens/options/options_panel.hpp"

namespace options {
namespace {

// F2 within F4. A save or load that succeeds commits the working copy at once.
void filePrompt(forms::Console& console, OptionsEditor& editor,
                platform::FixedText& storedOptions) {
    // A failed save or load, like a key that is neither choice, goes round again and puts the
    // prompt back; only Escape or a success leaves.
    for (;;) {
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 27, "Select    1) Save   2) Load");
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            forms::clearStatusLine(console);
            return;
        }
        bool done = false;
        if (key.isChar('1')) {
            done = saveOptionFile(console, editor);
        } else if (key.isChar('2')) {
            done = loadOptionFile(console, editor);
            if (done) {
                // The fields still show the values from before the load, and the next
                // storeOptionPage would read them back over the loaded ones.
                showOptionValues(console, editor);
            }
        }
        if (done) {
            storedOptions = editor.workingOptions.view();
            forms::clearStatusLine(console);
            return;
        }
    }
}

// Pages count from 1, so the 1 is added after the remainder: with three pages, 1 gives 2 and 3
// wraps to 1.
int nextPage(int page) {
    return page % layouts::OptionPageCount + 1;
}

// Adding the page count first keeps the remainder from going negative: with three pages, page 1
// gives (1 + 3 - 2) % 3 + 1 = 3.
int previousPage(int page) {
    return (page + layouts::OptionPageCount - 2) % layouts::OptionPageCount + 1;
}

} // namespace

void storeOptionPage(forms::Console& console, OptionsEditor& editor) {
    auto walk = forms::LayoutWalk::whole(layouts::optionPage(editor.optionPage).layout);
    while (const auto named = forms::readNamedField(console, walk)) {
        const auto* field = optionNamed(named->item->name);
        if (field == nullptr) {
            continue;
        }
        if (field->kind == OptionKind::Character) {
            // Option positions count from 1 and the working string from 0; an emptied field stores
            // a blank.
            editor.workingOptions.set(static_cast<std::size_t>(field->position - 1),
                                      named->text.empty() ? ' ' : named->text.front());
            continue;
        }
        const int width = static_cast<int>(named->text.size());
        // An untouched field is recognised by formatting the stored value again to the width of
        // the text read. Converting that text back without the test could replace the stored value
        // with a cut one.
        if (named->text != optionFieldText(editor.workingOptions, *field, width)) {
            setOptionValue(editor.workingOptions, *field, forms::roundedFieldNumber(named->text));
        }
    }
}

void editReportOptions(forms::Console& console, OptionsEditor& editor,
                       platform::FixedText& storedOptions) {
    namespace scan = platform::scan;
    layouts::drawFrames(console, layouts::FrameInUse::InnerPanel);
    for (;;) {
        const auto& page = layouts::optionPage(editor.optionPage);
        const auto key = forms::editRegion(console, page.region, page.startRow, page.startColumn);
        if (key == platform::EscapeChar) {
            break;
        }
        // This has to come before the key is acted on: a page turn repaints from the working copy,
        // and F1 and F2 commit or save it.
        storeOptionPage(console, editor);
        if (key == scan::PgDn) {
            showOptionPage(console, editor, nextPage(editor.optionPage));
        } else if (key == scan::PgUp) {
            showOptionPage(console, editor, previousPage(editor.optionPage));
        } else if (key == scan::F2) {
            filePrompt(console, editor, storedOptions);
        } else if (key == scan::F1) {
            storedOptions = editor.workingOptions.view();
            break;
        } else {
            forms::errorTone(console);
        }
    }
    if (editor.optionPage != 1) {
        showOptionPage(console, editor, 1);
    }
    // After Escape this brings back the last commit, which may be one made through F2 during this
    // same edit.
    editor.workingOptions = platform::FixedText::of(storedOptions.view());
    showOptionValues(console, editor);
    layouts::drawFrames(console, layouts::FrameInUse::MainScreen);
}

} // namespace options
