#include "report/paged_text_sink.hpp"

#include "platform/text_output.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace report {
namespace {

constexpr std::string_view ProductName = "Vorelind";
constexpr int DateWidth = 11;
constexpr int ScreenLineLimit = 79;
constexpr char WaitAtTopMarker = static_cast<char>(254);
constexpr int PageNumberWidth = 4;

// A text whose column would fall before the line starts at column 1.
int onLine(int column) {
    return std::max(column, 1);
}

int floorHalf(int n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

} // namespace

void PagedTextSink::begin(const ReportStart& start) {
    start_.emplace(start);
    writer_.emplace(channel_, start.control);
    page_ = PageState{};
    page_.pageNumber = start.options.FPG;
    const auto& o = start.options;
    lastContentLine_ = start.request.printer.formsLength - o.BB - 2 - (o.PPG ? o.BF : 0);
    startFirstPage();
}

void PagedTextSink::line(const SinkLine& line) {
    // No blank line between two individuals at the top of a page.
    if (line.kind() == LineKind::Separator && page_.atPageTop) {
        return;
    }
    emit(line.text());
}

void PagedTextSink::end() {
    if (page_.lineOnPage > 0) {
        endPage();
    }
    writer_->close();
}

void PagedTextSink::pageParity() {
    const auto& o = start_->options;
    const auto& range = start_->request.pages;
    const bool even = page_.pageNumber % 2 == 0;
    page_.pageMargin = o.OMG == 0 || !even ? o.IMG : o.OMG;
    cut_.shift = std::max(page_.pageMargin, 0) - std::max(start_->request.printer.formsOffset, 0);
    cut_.limit =
        channel_.teletype ? std::min(channel_.deviceWidth, ScreenLineLimit) : channel_.deviceWidth;
    // Both ends as views: a choice between a literal and the string would copy the string for
    // every line.
    cut_.lineEnd =
        channel_.toScreen() ? std::string_view(" \r\n") : std::string_view(channel_.lineEnd);
    // 0 asks for the report from its beginning, even when its first page number is below 1.
    page_.skipPage = (range.firstPageToPrint > 0 && range.firstPageToPrint > page_.pageNumber) ||
                     (range.onlyOddPages && even) || (range.onlyEvenPages && !even);
}

void PagedTextSink::emitOwn() {
    emit(line_.text());
    line_.clear();
}

void PagedTextSink::emitBlankLines(int count) {
    for (int i = 0; i < count; ++i) {
        line_.clear();
        emitOwn();
    }
}

// Blank lines until the page has reached line `last`.
void PagedTextSink::fillPageTo(int last) {
    while (page_.lineOnPage < last) {
        line_.clear();
        emitOwn();
    }
}

bool PagedTextSink::pageIsFull() const {
    return page_.lineOnPage > lastContentLine_;
}

void PagedTextSink::startFirstPage() {
    const int width = start_->layout.lineWidth;
    pageParity();
    line_.clear();
    if (channel_.teletype && channel_.screen != nullptr) {
        channel_.screen->moveCursor(1, 1);
        channel_.output = platform::openScreenOutput(*channel_.screen);
    }
    page_.lineOnPage = 0;
    page_.insidePageTop = true;
    emitBlankLines(start_->options.BT);

    line_.put(onLine((width - static_cast<int>(ProductName.size())) / 2), ProductName);
    line_.put(onLine(width - (DateWidth - 1)), start_->request.today);
    line_.setEnd(width);
    emitOwn();

    const std::string_view title = start_->request.title;
    const auto titleEnd = title.find("  ");
    const int length = titleEnd == std::string_view::npos ? static_cast<int>(title.size())
                                                          : static_cast<int>(titleEnd);
    const int column = onLine((width - length - 2) / 2 + 1);
    line_.put(column, title);
    line_.setEnd(line_.findBlanks(column, 2));
    emitOwn();

    pageHeading();
    page_.insidePageTop = false;
    page_.atPageTop = true;
}

// The column heading with its blank lines, produced whenever a new page is due.
void PagedTextSink::pageHeading() {
    // The sink's own line may be waiting to go out when the page turns under it.
    const auto asideText = line_.whole();
    const int asideEnd = line_.end();
    line_.clear();
    const bool wasInsideTop = page_.insidePageTop;
    page_.insidePageTop = true;
    if (page_.lineOnPage == 0) {
        pageParity();
        emitBlankLines(start_->options.BT);
    } else {
        emitBlankLines(1);
    }
    const auto& layout = start_->layout;
    line_.put(1, layout.headingLine.view());
    line_.setEnd(layout.headingLength);
    emitOwn();
    emitBlankLines(start_->options.BH);
    page_.insidePageTop = wasInsideTop;
    if (asideEnd > 0) {
        line_.restore(asideText, asideEnd);
    }
}

// Sends a line with all page handling: the page top when one is due, the margin, the cut to
// the device, a pause when the control asks for one, and the page end when the page is full.
void PagedTextSink::emit(std::string_view text) {
    if (++page_.lineOnPage == 0) {
        pageHeading();
        ++page_.lineOnPage;
    }
    if (writer_->abandoned()) {
        return;
    }
    if (!page_.skipPage) {
        sendMarginAndLine(text);
    }
    if (start_->control.wantsPause()) {
        pause();
        if (writer_->abandoned()) {
            return;
        }
    }
    page_.atPageTop = false;
    if (!page_.insidePageEnd && !page_.insidePageTop && pageIsFull()) {
        endPage();
    }
}

// Fills the page, prints its number, sends the page end.
void PagedTextSink::endPage() {
    const auto& o = start_->options;
    const int formsLength = start_->request.printer.formsLength;
    page_.insidePageEnd = true;
    if (!page_.skipPage) {
        line_.clear();
        if (channel_.toScreen()) {
            page_.lineOnPage = formsLength - o.BB - 2; // the screen is not filled
        }
        fillPageTo(o.PPG ? formsLength - o.BB - o.BF - 1 : formsLength - o.BB);
        if (o.PPG) {
            fillPageTo(formsLength - o.BB - 1);
            const int column = onLine(floorHalf(start_->layout.lineWidth - 9));
            line_.put(column, "Page");
            line_.put(column + 5, std::to_string(page_.pageNumber).substr(0, PageNumberWidth));
            line_.setEnd(column + 9);
            emitOwn();
        }
        if (!channel_.toScreen() && !writer_->abandoned()) {
            const auto marker = pageEnd_.find(WaitAtTopMarker);
            const auto formFeed = std::string_view(pageEnd_).substr(0, marker);
            if (marker != std::string::npos && channel_.destination == ReportDestination::Printer) {
                page_.waitAtNextTop = true;
            }
            if (page_.lineOnPage < formsLength) {
                if (!formFeed.empty()) {
                    writer_->sendControl(formFeed);
                } else {
                    fillPageTo(formsLength);
                }
            }
        }
    }
    page_.lineOnPage = -1;
    ++page_.pageNumber;
    page_.atPageTop = true;
    if (page_.waitAtNextTop) {
        page_.waitAtNextTop = false;
        pause();
    }
    page_.insidePageEnd = false;
}

void PagedTextSink::pause() {
    if (writer_->abandoned()) {
        return;
    }
    switch (start_->control.pause({page_.pageNumber, page_.lineOnPage})) {
    case PauseAnswer::GoOn:
        break;
    case PauseAnswer::GoOnAndWaitAtNextTop:
        page_.waitAtNextTop = true;
        break;
    case PauseAnswer::Abandon:
        writer_->abandon();
        break;
    }
}

// The line as it goes out: the page margin's blanks and the line, less the first characters
// that the forms offset skips, cut at the device's width (79 on the screen), and its line end.
void PagedTextSink::sendMarginAndLine(std::string_view line) {
    const int n = std::min(cut_.shift + static_cast<int>(line.size()), cut_.limit);
    const int blanks = std::clamp(cut_.shift, 0, std::max(n, 0));
    const auto skipped = static_cast<std::size_t>(std::max(-cut_.shift, 0));
    const auto text = n > blanks ? line.substr(skipped, static_cast<std::size_t>(n - blanks))
                                 : std::string_view();
    writer_->sendLine(blanks, text, cut_.lineEnd);
}

} // namespace report
