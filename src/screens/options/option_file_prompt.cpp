/*
 * Moves the editor's working options to and from the option file, turning each failure into a
 * message with an error tone, a wait for a key and a false result, so that the caller only has to
 * commit or ask again.
 */
#include "screens/options/option_file_prompt.hpp"

#include "forms/status_line.hpp"
#include "options/option_file.hpp"

namespace options {
namespace {

void showFailure(forms::Console& console, int column, std::string_view message) {
    forms::useElement(console, session::element::Normal);
    forms::errorTone(console);
    forms::showStatus(console, column, message);
}

} // namespace

bool saveOptionFile(forms::Console& console, const OptionsEditor& editor) {
    if (writeOptionFile(optionFilePath(), editor.workingOptions)) {
        return true;
    }
    showFailure(console, 25, "Unable to Open QUORVINE.OPT...");
    forms::waitAnyKey(console);
    return false;
}

bool loadOptionFile(forms::Console& console, OptionsEditor& editor) {
    const auto read = readOptionFile(optionFilePath());
    switch (read.status) {
    case OptionFileRead::Status::Read:
        // Only this case assigns the working copy; both failures leave the values being edited
        // untouched.
        editor.workingOptions = read.options;
        return true;
    case OptionFileRead::Status::Invalid:
        showFailure(console, 23, "Invalid Option File QUORVINE.OPT...");
        console.keys.wait();
        return false;
    case OptionFileRead::Status::Unreadable:
        // Goes on to the message below, the same one a failed save shows.
        break;
    }
    showFailure(console, 25, "Unable to Open QUORVINE.OPT...");
    forms::waitAnyKey(console);
    return false;
}

} // namespace options
