#pragma once

#include "options/report_options.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace report {

struct ReportRun;

inline constexpr int LongestCommentLine = 217;

// Breaks one comment list into lines of at most `width` characters, record by record: a "\"
// forces a break, a run of three blanks ends a record's text, a line is cut at its last blank
// or comma, and bracketed parts are shown, shown without braces or removed. A line is handed
// on as soon as it is complete.
class CommentBreaker {
  public:
    using LineOut = std::function<void(std::string_view)>;

    CommentBreaker(int width, options::BracketedComments brackets, LineOut out);

    // The next 38-character record of the list.
    void add(std::string_view record);
    // The rest of the text after the last record.
    void finish();

  private:
    void handleBraces(bool& skipBreaking);
    void breakLines(std::string_view record);
    void emitFront(int length, int dropped);

    int width_;
    options::BracketedComments brackets_;
    LineOut out_;
    std::string text_;
    int fillPos_ = 1;
    bool braceOpen_ = false;
};

// The comments of the line just emitted: the line's own list, unless a spouse line's spouse is
// listed in his or her own right, and on a spouse line the marriage's list. Each line is
// emitted under the name.
void printCommentBlock(ReportRun& run);

} // namespace report
