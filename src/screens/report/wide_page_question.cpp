/*
 * Tries the strict column layout first and asks the user only when it does not fit, so a report
 * that fits goes on without a question.
 */
#include "screens/report/wide_page_question.hpp"

#include "forms/status_line.hpp"
#include "platform/text_helpers.hpp"
#include "report/set_up_columns.hpp"

#include <string>

namespace report {

std::optional<WidePage> setUpColumnsAsking(forms::Console& console, options::ReportOptions& options,
                                           ListOrder order, const database::IndexState& index,
                                           ColumnLayout& layout) {
    const auto fit = setUpColumns(options, order, index, WidePage::Refuse, layout);
    if (fit.fitted) {
        // Refuse is no answer from the user here: the columns fit, so the request can keep the
        // strict setting.
        return WidePage::Refuse;
    }
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 15,
                      "Page Width is" + platform::messageNumber(fit.pageWidth) + "but" +
                          platform::messageNumber(fit.neededWidth) +
                          "is required...Continue (Y/N)");
    const auto answer = console.keys.wait();
    // Only a plain Y or y goes on. An extended key is turned down before its code is looked at,
    // since that could match a letter's, and Escape counts as no.
    if (answer.extended ||
        platform::upperFirst(std::string(1, static_cast<char>(answer.code))) != "Y") {
        return std::nullopt;
    }
    // Set up again from the start: the refused layout stopped half fitted.
    (void)setUpColumns(options, order, index, WidePage::GoOn, layout); // fits: it goes on
    return WidePage::GoOn;
}

} // namespace report
