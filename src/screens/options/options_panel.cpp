/*
 * Draws an option page in two layers, the fixed layout and then the working copy's values in its
 * named fields, so that the values can also be redrawn alone.
 */
#include "screens/options/options_panel.hpp"

#include "forms/layout.hpp"
#include "layouts/report_options_layouts.hpp"

namespace options {

void showOptionPage(forms::Console& console, OptionsEditor& editor, int page) {
    // Page 0 means that no page is up yet, so there is nothing to clear.
    if (editor.optionPage != 0 && editor.optionPage != page) {
        forms::clearInsideFrame(console, layouts::OptionsBox);
    }
    forms::paintLayout(console, layouts::optionPage(page).layout);
    editor.optionPage = page;
    showOptionValues(console, editor);
}

void showOptionValues(forms::Console& console, const OptionsEditor& editor) {
    auto walk = forms::LayoutWalk::whole(layouts::optionPage(editor.optionPage).layout);
    while (const auto* item = forms::nextNamedItem(console, walk)) {
        // Every field of the pages is named after its option.
        if (const auto* field = optionNamed(item->name)) {
            // The write relies on the walk having put the cursor at the field, so nothing may move
            // it in between.
            console.screen.writeAtCursor(optionFieldText(editor.workingOptions, *field,
                                                         static_cast<int>(item->text.size())));
        }
    }
}

} // namespace options
