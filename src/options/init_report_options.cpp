/*
 * Settles the report options at start-up, leaving the editor's copy and the block's entry equal.
 */
#include "options/init_report_options.hpp"

#include "options/option_file.hpp"

namespace options {

void initReportOptions(session::SessionBlock& block, OptionsEditor& editor, int formsWidth) {
    auto& entry = block.programSettings[session::ReportOptionsEntry];
    if (entry.width() == OptionStringLength) {
        editor.workingOptions = entry;
        return;
    }
    // A valid file replaces the whole string, so its page width wins over `formsWidth`.
    editor.workingOptions = defaultOptionString(formsWidth);
    const auto file = readOptionFile(optionFilePath());
    if (file.status == OptionFileRead::Status::Read) {
        editor.workingOptions = file.options;
    }
    entry = editor.workingOptions;
}

} // namespace options
