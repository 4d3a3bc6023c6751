#include "startup/main_screen.hpp"

#include "forms/layout.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/report_options_layouts.hpp"
#include "platform/text_helpers.hpp"
#include "screens/options/options_panel.hpp"
#include "screens/selection/selection_summary.hpp"

namespace startup {
namespace {

// A stored name shown in a field of another width: cut or padded, so no cell of an earlier
// edit survives and nothing spills past the field.
void writeFitted(forms::Console& console, const forms::LayoutItem& field, std::string_view value) {
    console.screen.writeAtCursor(platform::FixedText(field.text.size(), value).view());
}

} // namespace

void paintMainScreen(Program& program) {
    auto& console = program.console;
    forms::useElement(console, session::element::FrameActive);
    forms::drawFrame(console, layouts::OuterFrame);
    forms::paintLayout(console, layouts::mainMenuLayout());
    forms::useElement(console, session::element::FrameIdle);
    forms::drawFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::optionPage(1).layout);
    forms::paintLayout(console, layouts::optionsFooterLayout());
    program.options.optionPage = 1;
    showFileNames(program);
    showPrinterSettings(program);
    selection::showSelectionSummary(console, program.selection, selection::Base::None);
    options::showOptionValues(console, program.options);
}

void showFileNames(Program& program) {
    program.console.screen.showCursor(false);
    auto walk = layouts::fileNameFields();
    for (int entry : layouts::FileNameFieldEntries) {
        writeFitted(program.console, *forms::nextNamedItem(program.console, walk),
                    program.block.fileNames[entry].view());
    }
}

void showPrinterSettings(Program& program) {
    auto& console = program.console;
    const auto& work = program.work;
    auto walk = layouts::printerFields();
    writeFitted(console, *forms::nextNamedItem(console, walk),
                program.block.fileNames[session::names::PrinterDestination].view());
    // SETUP # is one digit; a byte that is none shows blank, so accepting it loads nothing.
    forms::nextNamedItem(console, walk);
    console.screen.writeAtCursor(work.setupNumber >= 0 && work.setupNumber <= 9
                                     ? platform::numberText(work.setupNumber)
                                     : " ");
    for (int value : {work.formsWidth, work.formsLength, work.formsOffset}) {
        forms::nextNamedItem(console, walk);
        console.screen.writeAtCursor(platform::rightAligned(value, 3));
    }
}

bool storeEditedName(platform::FixedText& entry, std::string_view fieldText) {
    // What the field showed: the stored name cut or padded to the field.
    if (platform::FixedText(fieldText.size(), entry.view()).view() == fieldText) {
        return false;
    }
    entry = fieldText;
    return true;
}

} // namespace startup
