#pragma once

#include "report/channel_writer.hpp"
#include "report/output_channel.hpp"
#include "report/report_line.hpp"
#include "report/report_sink.hpp"

#include <optional>
#include <string>

namespace report {

struct PageState {
    // The last line produced on the page (1 the first); 0 while a page top is produced; -1
    // when a new page is due and its top has not been produced yet.
    int lineOnPage = 0;
    int pageNumber = 0;
    bool skipPage = false; // laid out and counted, but nothing of it is sent
    int pageMargin = 0;
    bool atPageTop = true; // nothing emitted since the last page end or the first header
    bool waitAtNextTop = false;
    bool insidePageEnd = false;
    // While a page's top lines and heading are produced no page end is due, so a page always
    // gets at least one line of content, however short the forms.
    bool insidePageTop = false;
};

// How the lines of the current page go out, worked out when its margin is set: the margin less
// the forms offset (the blanks in front, or when negative the characters of the line skipped),
// the most characters sent, and the line end.
struct LineCut {
    int shift = 0;
    int limit = 0;
    std::string_view lineEnd;
};

// The report as paged text on an opened output channel: the top lines with the product line,
// today and the title, the column heading on every page, the margins, the page numbers and the
// page ends (a form feed, or blank lines to the forms length), the pages outside the page range
// laid out but not sent, and each line cut to the device's width. Pauses when the control asks
// for one after a line, and at the next page's top when the page-end control code holds byte
// 254 for a printer. A write error is retried or given up as the control says; a file that lost
// bytes to one is not put in place.
class PagedTextSink final : public ReportSink {
  public:
    // `pageEnd` is printer control code 4: what ends a page, up to a byte 254.
    PagedTextSink(OutputChannel& channel, std::string pageEnd)
        : channel_(channel), pageEnd_(std::move(pageEnd)) {}

    void begin(const ReportStart& start) override;
    void line(const SinkLine& line) override;
    void end() override;
    bool abandoned() const override { return writer_ && writer_->abandoned(); }

    const PageState& page() const { return page_; }

  private:
    void pageParity();
    void startFirstPage();
    void pageHeading();
    void emit(std::string_view text);
    void emitOwn();
    void emitBlankLines(int count);
    void fillPageTo(int last);
    bool pageIsFull() const;
    void endPage();
    void pause();
    void sendMarginAndLine(std::string_view line);

    OutputChannel& channel_;
    std::string pageEnd_;
    std::optional<ReportStart> start_;
    PageState page_;
    LineCut cut_;
    int lastContentLine_ = 0; // a page holding more lines is full
    std::optional<ChannelWriter> writer_;
    ReportLine line_; // the sink's own lines: blanks, tops, headings, page numbers
};

} // namespace report
