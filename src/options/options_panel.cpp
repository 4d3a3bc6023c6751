/*
 * Draws a page of the report options and then the values in its fields, remembering in the editor
 * which page is up.
 */
#include "options/options_panel.hpp"

#include "forms/layout.hpp"
#include "layouts/report_options_layouts.hpp"

namespace options {

void showOptionPage(forms::Console& console, OptionsEditor& editor, int page) {
    // Pages differ in length, so another page's rows must go first: page 2 ends at row 20 and
    // would leave page 1's rows 21 and 22 showing.
    if (editor.optionPage != 0 && editor.optionPage != page) {
        forms::clearInsideFrame(console, layouts::OptionsBox);
    }
    forms::paintLayout(console, layouts::optionPage(page).layout);
    // Set before the values are shown, since `showOptionValues` finds its layout through
    // `optionPage`.
    editor.optionPage = page;
    showOptionValues(console, editor);
}

void showOptionValues(forms::Console& console, const OptionsEditor& editor) {
    const auto& page = layouts::optionPage(editor.optionPage);
    auto walk = forms::LayoutWalk::whole(page.layout);
    int position = page.firstPosition;
    while (const auto* item = forms::nextNamedItem(console, walk)) {
        ++position;
        console.screen.writeAtCursor(
            optionFieldText(editor.workingOptions, position, static_cast<int>(item->text.size())));
        if (optionKind(position) == OptionKind::Int16) {
            ++position;
        }
    }
}

} // namespace options
