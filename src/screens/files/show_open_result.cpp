/*
 * Shows on the status line how opening a file or building the relative index went, and turns it
 * into one answer: true when the caller may go on. The other functions here do their work in the
 * given Database or index and pass the result through showOpenResult.
 */
#include "screens/files/show_open_result.hpp"

#include "database/index_file.hpp"
#include "database/name_file.hpp"
#include "forms/status_line.hpp"
#include "kinship/build_relative_index.hpp"

namespace database {

bool showOpenResult(forms::Console& console, const OpenResult& result) {
    if (result.opened()) {
        return true;
    }
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, result.column, result.message);
    // Only Y or y goes on; any other key, Escape included, counts as no.
    if (result.mustAsk()) {
        const auto key = console.keys.wait();
        return key.isChar('Y') || key.isChar('y');
    }
    if (result.after == AfterKey::ClearStatus) {
        forms::waitAnyKey(console);
    } else {
        console.keys.wait();
    }
    return false;
}

bool openNameFileShowing(forms::Console& console, Database& db) {
    return showOpenResult(console,
                          openNameFile(console.block.fileNames[session::names::NameFile], db));
}

bool openIndexFileAsking(forms::Console& console, const platform::FixedText& storedName,
                         Database& db) {
    const auto result = openIndexFile(storedName, db);
    const bool shown = showOpenResult(console, result);
    // A yes to the question opens nothing by itself: the file is opened again with
    // WhenIncomplete::Continue, and that second result decides and may show a message of its own.
    if (!result.mustAsk()) {
        return shown;
    }
    return shown &&
           showOpenResult(console, openIndexFile(storedName, db, WhenIncomplete::Continue));
}

bool buildRelativeIndexShowing(forms::Console& console, const platform::FixedText& workFileName,
                               Database& db, kinship::RelativeIndex& index) {
    forms::showStatus(console, 28, "Creating RELATIVE Index");
    return showOpenResult(console, kinship::buildRelativeIndex(workFileName, db, index));
}

} // namespace database
