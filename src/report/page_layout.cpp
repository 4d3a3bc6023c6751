/*
 * Lays report lines out on pages and sends them, counting every line in lineOnPage whether or not
 * its page is sent. Text is put into the shared run.line, and emitLine then sends and clears it,
 * producing a due heading before it and the page end after it. The heading and the page end emit
 * their own lines through emitLine too, so insidePageTop and insidePageEnd keep one page end from
 * starting another. startFirstPage comes before the content lines and endReport after them.
 */
#include "report/page_layout.hpp"

#include "forms/field_editor.hpp"
#include "forms/field_value.hpp"
#include "forms/status_line.hpp"
#include "forms/text_helpers.hpp"
#include "report/output_channel.hpp"
#include "report/run_state.hpp"
#include "report/status_messages.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace report {
namespace {

constexpr std::string_view ProductName = "Vorelind";
constexpr int DateWidth = 11;
constexpr int ScreenLineLimit = 79;
constexpr char WaitAtTopMarker = static_cast<char>(254);
constexpr int FirstPageColumn = 51;
constexpr int FirstPageWidth = 4;
constexpr int PageNumberWidth = 4;

// A text whose column would fall before the line starts at column 1.
int onLine(int column) {
    return std::max(column, 1);
}

void emitBlankLine(ReportRun& run) {
    run.line.clear();
    emitLine(run);
}

void emitBlankLines(ReportRun& run, int count) {
    for (int i = 0; i < count; ++i) {
        emitBlankLine(run);
    }
}

// Blank lines until the page has reached line `last`.
void fillPageTo(ReportRun& run, int last) {
    while (run.page.lineOnPage < last) {
        emitBlankLine(run);
    }
}

bool pageIsFull(const ReportRun& run) {
    const auto& o = run.options;
    const int lastContent = run.printer().formsLength - o.BB - 2 - (o.PPG ? o.BF : 0);
    return run.page.lineOnPage > lastContent;
}

// Rounds down for negative numbers too: -3 gives -2, where plain division would give -1.
int floorHalf(int n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

// The line as it goes out: the page margin's blanks and the line, less the first characters
// that the forms offset skips, cut at the device's width (79 on the screen), and its line end.
void sendMarginAndLine(ReportRun& run) {
    const int margin = std::max(run.page.pageMargin, 0);
    const int offset = std::max(run.printer().formsOffset, 0);
    // Margin and offset cancel each other. Margin 8 and offset 5 leave 3 blanks; margin 5 and
    // offset 8 leave none and skip 3 characters of the text, so a line ending at 40 sends 37.
    int n = std::min(margin + run.line.end() - offset, run.channel.deviceWidth);
    if (run.channel.teletype) {
        n = std::min(n, ScreenLineLimit);
    }
    const int blanks = std::clamp(margin - offset, 0, std::max(n, 0));
    const auto skipped = static_cast<std::size_t>(std::max(offset - margin, 0));
    const auto text = n > blanks
                          ? run.line.text().substr(skipped, static_cast<std::size_t>(n - blanks))
                          : std::string_view();
    sendLine(run, blanks, text, run.channel.toScreen() ? " \r\n" : run.channel.lineEnd);
}

bool isKey(platform::Key key, char c) {
    return !key.extended && key.code == static_cast<unsigned char>(c);
}

} // namespace

void askPageRange(ReportRun& run) {
    auto& console = run.console;
    auto& range = run.context.pageRange;
    const auto& o = run.options;
    forms::useElement(console, session::element::Normal);
    if (o.OMG == 0) {
        range.onlyOddPages = false;
        range.onlyEvenPages = false;
    } else {
        forms::showStatus(console, 9,
                          "Print:   1) Full Report  2) Only ODD Pages  3) Only EVEN Pages");
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return;
        }
        range.onlyEvenPages = isKey(key, '3');
        range.onlyOddPages = isKey(key, '2');
    }
    // Only raises the number kept from an earlier run; the result is what the last question offers
    // for editing.
    if (o.FPG > range.firstPageToPrint) {
        range.firstPageToPrint = o.FPG;
    }
    forms::showStatus(console, 23, "Start at Beginning of Report? (Y/N)");
    const auto key = console.keys.wait();
    if (key.isEscape()) {
        return;
    }
    // Any key but N, an extended key included, means yes.
    const bool no =
        !key.extended && forms::upperFirst(std::string(1, static_cast<char>(key.code))) == "N";
    if (!no) {
        range.firstPageToPrint = 0;
        return;
    }
    forms::showStatus(console, 25, "Enter First Page to Print=");
    forms::useElement(console, session::element::NumberField);
    console.screen.write(
        forms::StatusRow, FirstPageColumn,
        forms::rightAligned(range.firstPageToPrint, FirstPageWidth).substr(0, FirstPageWidth));
    const auto end = forms::editField(console, forms::StatusRow, FirstPageColumn,
                                      FirstPageColumn + FirstPageWidth - 1);
    const auto typed = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    if (end == platform::EscapeChar) {
        return;
    }
    // Clamped to the 16-bit range before the cast, so an overlong entry cannot overflow.
    range.firstPageToPrint = static_cast<int>(
        std::clamp<long>(forms::roundedFieldNumber(typed), std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max()));
}

void pageParity(ReportRun& run) {
    auto& page = run.page;
    const auto& o = run.options;
    const auto& range = run.context.pageRange;
    const bool even = page.pageNumber % 2 == 0;
    // Even pages take OMG and odd pages IMG; an OMG of 0 gives both IMG.
    page.pageMargin = o.OMG == 0 || !even ? o.IMG : o.OMG;
    // 0 asks for the report from its beginning, even when its first page number is below 1.
    page.skipPage = (range.firstPageToPrint > 0 && range.firstPageToPrint > page.pageNumber) ||
                    (range.onlyOddPages && even) || (range.onlyEvenPages && !even);
}

void startFirstPage(ReportRun& run) {
    auto& page = run.page;
    auto& line = run.line;
    const int width = run.layout.lineWidth;
    pageParity(run);
    line.clear();
    if (run.channel.teletype) {
        auto& screen = run.console.screen;
        screen.moveCursor(1, 1);
        run.channel.output = platform::openScreenOutput(screen);
    }
    page.lineOnPage = 0;
    page.insidePageTop = true;
    emitBlankLines(run, run.options.BT);

    line.put(onLine((width - static_cast<int>(ProductName.size())) / 2), ProductName);
    line.put(onLine(width - (DateWidth - 1)), run.context.todayText.view());
    line.setEnd(width);
    emitLine(run);

    const auto title = run.context.reportTitle.view();
    // The title counts only up to its first pair of blanks, so padding does not shift it: 20
    // characters on a width of 80 start at column 30.
    const auto titleEnd = title.find("  ");
    const int length = titleEnd == std::string_view::npos ? static_cast<int>(title.size())
                                                          : static_cast<int>(titleEnd);
    const int column = onLine((width - length - 2) / 2 + 1);
    line.put(column, title);
    line.setEnd(line.findBlanks(column, 2));
    emitLine(run);

    pageHeading(run);
    page.insidePageTop = false;
    // Set again here because emitLine cleared it with the lines of the page top.
    page.atPageTop = true;
}

void pageHeading(ReportRun& run) {
    auto& page = run.page;
    auto& line = run.line;
    // emitLine may call this with the caller's line already waiting in run.line, which the heading
    // needs for its own text. The waiting line is set aside and put back at the end; an empty one
    // needs no restoring.
    const auto asideText = line.whole();
    const int asideEnd = line.end();
    line.clear();
    const bool wasInsideTop = page.insidePageTop;
    page.insidePageTop = true;
    // At 0 a new page begins and needs its parity, margin and top lines. On the first page
    // startFirstPage has done that and the count is above 0, so one blank line parts the heading
    // from the title.
    if (page.lineOnPage == 0) {
        pageParity(run);
        emitBlankLines(run, run.options.BT);
    } else {
        emitBlankLine(run);
    }
    line.put(1, run.layout.headingLine.view());
    line.setEnd(run.layout.headingLength);
    emitLine(run);
    emitBlankLines(run, run.options.BH);
    page.insidePageTop = wasInsideTop;
    if (asideEnd > 0) {
        line.restore(asideText, asideEnd);
    }
}

void emitLine(ReportRun& run) {
    auto& page = run.page;
    auto& line = run.line;
    // endPage left -1, so the first line of the next page arrives here at 0. The heading's own
    // lines count from 1 and do not come back into this branch; the second increment then counts
    // the waiting line itself.
    if (++page.lineOnPage == 0) {
        pageHeading(run);
        ++page.lineOnPage;
    }
    // Checked after the count has gone up, so the loops that emit blank lines up to a given line
    // still finish once the run is abandoned.
    if (run.abandoned()) {
        line.clear();
        return;
    }
    if (!page.skipPage) {
        sendMarginAndLine(run);
    }
    if (run.console.keys.poll()) {
        pauseReport(run);
        if (run.abandoned()) {
            line.clear();
            return;
        }
    }
    line.clear();
    page.atPageTop = false;
    if (!page.insidePageEnd && !page.insidePageTop && pageIsFull(run)) {
        endPage(run);
    }
}

void endPage(ReportRun& run) {
    auto& page = run.page;
    auto& line = run.line;
    const auto& o = run.options;
    const int formsLength = run.printer().formsLength;
    page.insidePageEnd = true;
    // A skipped page gets no filling, number or form feed; only the counters below move on.
    if (!page.skipPage) {
        line.clear();
        if (run.channel.toScreen()) {
            // Leaves room for just two more lines: two blank ones, or with PPG one blank and the
            // page number.
            page.lineOnPage = formsLength - o.BB - 2; // the screen is not filled
        }
        fillPageTo(run, o.PPG ? formsLength - o.BB - o.BF - 1 : formsLength - o.BB);
        if (o.PPG) {
            fillPageTo(run, formsLength - o.BB - 1);
            // A line width of 80 puts "Page" at column 35 and the number, cut to 4 digits, at
            // column 40.
            const int column = onLine(floorHalf(run.layout.lineWidth - 9));
            line.put(column, "Page");
            line.put(column + 5, forms::numberText(page.pageNumber).substr(0, PageNumberWidth));
            line.setEnd(column + 9);
            emitLine(run);
        }
        if (!run.channel.toScreen() && !run.abandoned()) {
            // Only the part before the marker is sent. Without a marker, find gives npos and
            // substr takes the whole code.
            const auto control = run.printerControl(4);
            const auto marker = control.find(WaitAtTopMarker);
            const auto formFeed = control.substr(0, marker);
            if (marker != std::string::npos &&
                run.channel.destination == ReportDestination::Printer) {
                page.waitAtNextTop = true;
            }
            // A page already filled to its last line stands at the next top, where a form feed
            // would throw out an empty sheet. When the code is empty, blank lines do the feeding.
            if (page.lineOnPage < formsLength) {
                if (!formFeed.empty()) {
                    sendControl(run, formFeed);
                } else {
                    fillPageTo(run, formsLength);
                }
            }
        }
    }
    // Set before the pause below, which tells by the negative count that it waits at a page top
    // and shows the number of the new page.
    page.lineOnPage = -1;
    ++page.pageNumber;
    page.atPageTop = true;
    if (page.waitAtNextTop) {
        // Cleared before the pause, so that PgDn pressed there can set it again for the following
        // page.
        page.waitAtNextTop = false;
        pauseReport(run);
    }
    page.insidePageEnd = false;
}

void endReport(ReportRun& run) {
    auto& console = run.console;
    // The count is -1 when the last line has just filled its page; ending that page again would
    // produce an extra one.
    if (run.page.lineOnPage > 0) {
        endPage(run);
    }
    // Closed before the end is shown, so that a spooler's failure is reported first.
    closeOutputChannel(run);
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 32, "END of REPORT...");
    console.keys.wait();
    console.screen.write(forms::StatusRow, 32, std::string(18, ' '));
    if (run.channel.toScreen()) {
        console.screen.clear();
    }
}

void pauseReport(ReportRun& run) {
    auto& console = run.console;
    auto& screen = console.screen;
    auto& page = run.page;
    // The teletype may be writing on this same screen, so the cursor goes back where it was once
    // the status line has been used.
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    if (!run.abandoned()) {
        if (page.lineOnPage < 0) {
            showShortStatus(console, 27,
                            "Waiting at Top of page" + forms::messageNumber(page.pageNumber) +
                                "...");
        } else {
            showShortStatus(console, 25,
                            "Waiting at page" + forms::messageNumber(page.pageNumber) + "line" +
                                forms::messageNumber(page.lineOnPage) + "...");
        }
        const auto key = console.keys.wait();
        run.abortKey = key;
        if (!page.waitAtNextTop && key.isScan(platform::scan::PgDn)) {
            page.waitAtNextTop = true;
        }
        if (key.isEscape()) {
            forms::clearStatusLine(console);
        } else {
            showPrinting(console);
        }
    }
    screen.moveCursor(row, column);
}

} // namespace report
