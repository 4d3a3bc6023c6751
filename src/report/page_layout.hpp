#pragma once

namespace report {

struct ReportRun;

// The page-range answers: asked at each run, kept from run to run until the program ends.
struct PageRange {
    int firstPageToPrint = 0; // 0: from the beginning
    bool onlyOddPages = false;
    bool onlyEvenPages = false;
};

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

// The odd/even and first-page questions; Escape ends them with the earlier answers kept.
void askPageRange(ReportRun& run);
// The margin and whether the page is sent, at the top of every page.
void pageParity(ReportRun& run);
// The top blank lines, the product line with today's date, the centred title and the heading.
void startFirstPage(ReportRun& run);
// The column heading with its blank lines, produced whenever a new page is due.
void pageHeading(ReportRun& run);
// Sends the report line with all page handling: page tops, margins, the cut to the device, the
// page end when full, and a pause when a key was pressed. Clears the line.
void emitLine(ReportRun& run);
// Fills the page, prints its number, sends the form feed.
void endPage(ReportRun& run);
// The last page's end and "END of REPORT...".
void endReport(ReportRun& run);
// Waits on the status line for a key; Escape abandons the report, PgDn runs on to the next
// page's top.
void pauseReport(ReportRun& run);

} // namespace report
