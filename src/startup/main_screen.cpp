#include "startup/main_screen.hpp"

#include "forms/layout.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/report_options_layouts.hpp"
#include "report/options_panel.hpp"
#include "selection/selection_summary.hpp"
#include "startup/text_helpers.hpp"

namespace startup {
namespace {

// The file name fields in walk order, with the table entries they show.
constexpr int FileNameEntries[] = {
    names::NameFile,  names::AddressFile,          names::MiscFile,
    names::IndexFile, names::RelationshipWorkFile, names::SelectWorkFile};

// A stored name shown in a field of another width: cut or padded, so no cell of an earlier
// edit survives and nothing spills past the field.
void writeFitted(forms::Console& console, const forms::LayoutItem& field, std::string_view value) {
    console.screen.writeAtCursor(platform::FixedText(field.text.size(), value).view());
}

} // namespace

void paintMainScreen(Program& program) {
    auto& console = program.console;
    forms::useElement(console, element::FrameActive);
    forms::drawFrame(console, layouts::OuterFrame);
    forms::paintLayout(console, layouts::mainMenuLayout());
    forms::useElement(console, element::FrameIdle);
    forms::drawFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::optionPage(1).layout);
    forms::paintLayout(console, layouts::optionsFooterLayout());
    program.options.optionPage = 1;
    showFileNames(program);
    showPrinterSettings(program);
    selection::showSelectionSummary(console, program.selection, selection::Base::None);
    report::showOptionValues(console, program.options);
}

void showFileNames(Program& program) {
    program.console.screen.showCursor(false);
    auto walk = forms::LayoutWalk::whole(layouts::mainMenuLayout());
    for (int entry : FileNameEntries) {
        writeFitted(program.console, *forms::nextNamedItem(program.console, walk),
                    program.block.fileNames[entry].view());
    }
}

void showPrinterSettings(Program& program) {
    auto& console = program.console;
    const auto& work = program.work;
    auto walk = forms::LayoutWalk::from(layouts::mainMenuLayout(), "Printer DEST:");
    writeFitted(console, *forms::nextNamedItem(console, walk),
                program.block.fileNames[names::PrinterDestination].view());
    forms::nextNamedItem(console, walk);
    console.screen.writeAtCursor(rightAligned(work.setupNumber, 1).substr(0, 1));
    for (int value : {work.formsWidth, work.formsLength, work.formsOffset}) {
        forms::nextNamedItem(console, walk);
        console.screen.writeAtCursor(rightAligned(value, 3));
    }
}

} // namespace startup
